/*
 * Turns bitmap files into an RgbPicture and back, and picks the reader for a file of either kind.
 * decodePicture clears the output, looks at the first eight bytes and hands the file to decodePng
 * or decodeBmp. decodeBmp checks the headers, the dimensions and the data length before it touches
 * the picture, then fetches the pixels through bmpPixel. A refusal travels back as false with its
 * text in `reason`. encodeBmp writes one fixed layout: 54 bytes of headers, then four bytes a
 * pixel.
 */
#include "persist/picture_file.h"

#include <cstring>

#include "persist/png_file.h"

namespace {

constexpr int fileHeaderSize = 14;
constexpr int infoHeaderSize = 40;
constexpr int pixelOffset = fileHeaderSize + infoHeaderSize;
constexpr uint32_t uncompressed = 0, bitFields = 3;

void put16(uint8_t* at, int value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

// Lowest byte first whatever the host's byte order, so a pixel 0x00RRGGBB lands as BB, GG, RR, 00.
void put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

// No bounds check here or in get32: the caller must know that the bytes exist.
uint32_t get16(const std::vector<uint8_t>& f, size_t at) {
    return uint32_t(f[at]) | uint32_t(f[at + 1]) << 8;
}

uint32_t get32(const std::vector<uint8_t>& f, size_t at) {
    return get16(f, at) | get16(f, at + 2) << 16;
}

// The constant false lets a caller set the reason and fail in a single return statement.
bool refuse(std::string& reason, const std::string& why) {
    reason = why;
    return false;
}

} // namespace

bool pictureSizeIsReadable(int64_t width, int64_t height, std::string& reason) {
    if (width > 0 && height > 0 && width <= largestPictureSide && height <= largestPictureSide) return true;
    return refuse(reason, "it claims " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels, more than a picture this program reads");
}

namespace {

// The eight bytes every PNG file starts with.
bool isPng(const std::vector<uint8_t>& file) {
    static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return file.size() >= 8 && std::memcmp(file.data(), signature, 8) == 0;
}

// The bitmap's pixel at column x of the stored row starting at `row`.
uint32_t bmpPixel(const std::vector<uint8_t>& f, size_t row, int x, int bits,
                  const std::vector<uint32_t>& palette) {
    if (bits >= 24) {
        const size_t at = row + size_t(x) * size_t(bits / 8);
        return uint32_t(f[at + 2]) << 16 | uint32_t(f[at + 1]) << 8 | f[at];
    }
    const size_t bit = size_t(x) * size_t(bits);
    // Leftmost pixels sit in the highest bits. With 4 bits, x = 2 starts at bit 8 and shifts byte
    // 1 by 4 (its high half); x = 3 starts at bit 12 and shifts it by 0.
    const int shift = 8 - bits - int(bit % 8);
    const unsigned index = (f[row + bit / 8] >> shift) & ((1u << bits) - 1);
    // An index past the palette gives black, which also covers a palette cut short by the end of
    // the file.
    return index < palette.size() ? palette[index] : 0;
}

bool decodeBmp(const std::vector<uint8_t>& f, RgbPicture& picture, std::string& reason) {
    // With 54 bytes present, the fixed header reads below, the last at offset 46, stay inside the
    // file.
    if (f.size() < pixelOffset || f[0] != 'B' || f[1] != 'M')
        return refuse(reason, "neither a PNG nor a bitmap");
    const uint32_t headerSize = get32(f, 14);
    // Added in 64 bits, since a header size near the 32-bit limit would wrap and pass.
    if (headerSize < infoHeaderSize || fileHeaderSize + uint64_t(headerSize) > f.size())
        return refuse(reason, "a bitmap of an older or unknown kind");
    const int64_t width = int32_t(get32(f, 18));
    // The sign carries the row order. Held in 64 bits, even the lowest 32-bit value can be
    // negated.
    const int64_t storedHeight = int32_t(get32(f, 22));
    const int64_t height = storedHeight < 0 ? -storedHeight : storedHeight;
    const int bits = int(get16(f, 28));
    const uint32_t compression = get32(f, 30);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return refuse(reason,
                      "a bitmap of " + std::to_string(bits) + " bits a pixel (1, 4, 8, 24 or 32 are read)");
    // Bit fields are read only where they give the usual order, as a 32-bit bitmap may state it (the masks
    // follow a 40-byte header, or are part of a longer one, at the same place).
    const bool usualFields = compression == bitFields && bits == 32 && f.size() >= 66 &&
                             get32(f, 54) == 0xFF0000 && get32(f, 58) == 0xFF00 && get32(f, 62) == 0xFF;
    if (compression != uncompressed && !usualFields)
        return refuse(reason, "a compressed bitmap (save it uncompressed, or as a PNG)");
    // Comes before the size arithmetic and the allocation: with both sides at most 4096, the
    // products below stay small.
    if (!pictureSizeIsReadable(width, height, reason)) return false;
    std::vector<uint32_t> palette;
    if (bits <= 8) {
        const uint32_t used = get32(f, 46);
        // Zero, or more entries than the depth can index, means a full palette: 16 for 4 bits, 256
        // for 8.
        const size_t entries = used == 0 || used > (1u << bits) ? size_t(1) << bits : used;
        const size_t at = fileHeaderSize + headerSize;
        for (size_t i = 0; i < entries && at + 4 * i + 3 < f.size(); ++i)
            palette.push_back(uint32_t(f[at + 4 * i + 2]) << 16 | uint32_t(f[at + 4 * i + 1]) << 8 |
                              f[at + 4 * i]);
    }
    // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32
    // = 3 words, so 12 bytes for 9 used.
    const size_t stride = (size_t(width) * size_t(bits) + 31) / 32 * 4;
    const size_t offset = get32(f, 10);
    // The offset is compared first so that the subtraction cannot wrap below zero. Past this
    // check, bmpPixel can read each row without further tests.
    if (offset > f.size() || f.size() - offset < stride * size_t(height))
        return refuse(reason, "a bitmap shorter than its pixels");
    picture.width = int(width);
    picture.height = int(height);
    picture.pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < picture.height; ++y) {
        const int stored = storedHeight < 0 ? y : picture.height - 1 - y; // bottom-up unless negative
        const size_t row = offset + size_t(stored) * stride;
        for (int x = 0; x < picture.width; ++x)
            picture.pixels[size_t(y) * size_t(width) + size_t(x)] = bmpPixel(f, row, x, bits, palette);
    }
    return true;
}

} // namespace

std::vector<uint8_t> encodeBmp(const RgbPicture& picture) {
    // No row padding is counted, because four-byte pixels already end each row on a multiple of
    // four.
    const size_t fileSize = size_t(pixelOffset) + picture.pixels.size() * 4;
    std::vector<uint8_t> file(fileSize, 0);
    uint8_t* h = file.data();
    h[0] = 'B';
    h[1] = 'M';
    put32(h + 2, uint32_t(fileSize));
    put32(h + 10, pixelOffset);
    put32(h + 14, infoHeaderSize);
    put32(h + 18, uint32_t(picture.width));
    put32(h + 22, uint32_t(picture.height)); // positive: the lines are stored bottom-up
    put16(h + 26, 1);                        // one plane
    put16(h + 28, 32);                       // bits per pixel; no compression, the rest stays 0
    uint8_t* out = h + pixelOffset;
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            put32(out, picture.at(x, y)); // blue, green, red, then the unused byte
            out += 4;
        }
    }
    return file;
}

bool decodePicture(const std::vector<uint8_t>& file, RgbPicture& picture, std::string& reason) {
    // Both decoders fill the picture only after their last check, so after a refusal the caller
    // holds an empty one, not the previous content.
    picture = RgbPicture{};
    return isPng(file) ? decodePng(file, picture, reason) : decodeBmp(file, picture, reason);
}
