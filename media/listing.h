#pragma once
// A BASIC program typed on the host as text, turned into a tape holding one MO5 file of that program
// in text form; the MO5's BASIC tokenises it itself when it loads it.

#include <cstdint>
#include <string>
#include <vector>

// The listing file's bytes, filled by mountTape (tapeImage.listingLength of them) and released by
// convertListing.
extern std::vector<uint8_t> listingBuffer;

// Replaces the tape image by header, data and end blocks carrying the listing, and renames the tape
// slot's file from .txt to .k7, so that a later write-back never touches the listing.
void convertListing();

// A file name that holds ".txt" in any case (prog.txt, PROG.TXT, a.txt.bak) names a listing.
bool isListingName(const std::string& fileName);

// Writes the converted tape at once beside the listing, under the first name that nothing has yet
// (prog.k7, then prog-1.k7, ...), and names that file in the tape slot, so that the slot always names
// a file holding this tape and no other file is ever overwritten.
enum class ListingSave {
    saved,
    unsaved, // not written: the slot names the first free name, the image stays modified
    nowhere, // no name is free beside the listing: the slot is left as it was
};
ListingSave saveConvertedListing();
