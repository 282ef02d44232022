#pragma once
// Pictures as files: the 32-bit bitmaps the screenshots have always been, and PNG through libpng.
// Reading takes either kind, told apart by the file's first bytes, whatever its name says.

#include <cstdint>
#include <string>
#include <vector>

// A picture: `width` x `height` pixels 0x00RRGGBB, rows from the top.
struct RgbPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Pictures larger than this either way are refused when read: no screenshot comes near it, and a file
// that claims more is not worth the memory.
constexpr int largestPictureSide = 4096;

// A 32-bit bitmap (BI_RGB, rows stored bottom-up, the fourth byte of each pixel 0).
std::vector<uint8_t> encodeBmp(const RgbPicture& picture);
// An 8-bit RGB PNG, the same bytes for the same picture every time; empty if libpng fails.
std::vector<uint8_t> encodePng(const RgbPicture& picture);

// Reads a PNG (any kind libpng reads; transparency over black) or an uncompressed bitmap (1, 4 or 8 bits
// with a palette, 24 or 32 bits, rows either way up). False with the reason in English for anything else.
bool decodePicture(const std::vector<uint8_t>& file, RgbPicture& picture, std::string& reason);
