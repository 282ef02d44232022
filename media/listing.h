#pragma once
// A BASIC program typed on the host as text, turned into a tape holding one MO5 file of that program
// in text form; the MO5's BASIC tokenises it itself when it loads it.

#include <cstdint>
#include <vector>

// The listing file's bytes, filled by mountTape (tapeImage.listingLength of them) and released by
// convertListing.
extern std::vector<uint8_t> listingBuffer;

// Replaces the tape image by header, data and end blocks carrying the listing, and renames the tape
// slot's file from .txt to .k7, so that a later write-back never touches the listing.
void convertListing();
