#pragma once
// The tape recorder: a K7 image held in memory, read and written byte by byte by the ROM's patched
// tape routines.

#include <cstdint>
#include <string>
#include <vector>

struct TapeImage {
    std::vector<uint8_t> data; // capacity() is the allocated size; grows by doubling
    int32_t length = 0;        // bytes of image in data
    int32_t position = 0;      // next byte to read or write, 0..length+1
    int32_t mounted = 0;
    int32_t modified = 0;       // data differs from the file
    int32_t writeProtected = 1;
    int32_t bitMask = 0;        // next bit to deliver: 0 (a new byte is needed), then 0x80 ... 1
    int32_t lastByte = 0;       // the byte most recently read by the byte service
    int32_t listingLength = 0;  // size of a BASIC listing being converted
};

extern TapeImage tapeImage;
