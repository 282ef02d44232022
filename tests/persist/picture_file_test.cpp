// Pictures read back from the files other programs write: bitmaps of every depth and layout an image
// editor saves uncompressed, PNGs of every colour type, and files that are none of them or lie.

#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "persist/picture_file.h"

namespace {

// Stores the low byte first, as bitmap fields are laid out: 24 in two bytes becomes 24, 0. The
// index is not checked, so the vector must already reach at + bytes.
void put(std::vector<uint8_t>& f, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        f[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// A bitmap of `width` x `height` with `bits` a pixel, rows as `rows` gives them (top row first), the
// pixels packed as the format packs them; `palette` for 8 bits and fewer. A negative height stores the
// rows top-down.
std::vector<uint8_t> bitmap(int width, int height, int bits, const std::vector<std::vector<uint32_t>>& rows,
                            const std::vector<uint32_t>& palette = {}, uint32_t compression = 0,
                            int headerSize = 40) {
    const int lines = height < 0 ? -height : height;
    // Rows are padded to a multiple of four bytes. Three pixels of 24 bits are 72 bits: (72 + 31)
    // / 32 is 3, times 4 gives 12 bytes, nine of pixels and three of padding.
    const size_t stride = (size_t(width) * size_t(bits) + 31) / 32 * 4;
    // With a 40-byte header the three colour masks follow it and push the pixels 12 bytes further
    // on. A longer header has room for them inside, so nothing is added.
    const size_t offset =
        14 + size_t(headerSize) + palette.size() * 4 + (compression == 3 && headerSize == 40 ? 12 : 0);
    std::vector<uint8_t> f(offset + stride * size_t(lines), 0);
    f[0] = 'B';
    f[1] = 'M';
    put(f, 2, uint32_t(f.size()), 4);
    put(f, 10, uint32_t(offset), 4);
    put(f, 14, uint32_t(headerSize), 4);
    put(f, 18, uint32_t(width), 4);
    // The cast keeps the sign in two's complement, so -2 is stored as 0xFFFFFFFE and a reader
    // taking the field as signed sees a top-down bitmap.
    put(f, 22, uint32_t(height), 4);
    put(f, 26, 1, 2);
    put(f, 28, uint32_t(bits), 2);
    put(f, 30, compression, 4);
    put(f, 46, uint32_t(palette.size()), 4);
    // Offset 54 is 14 + 40, so the masks fall in the same place whether they follow a short header
    // or are part of a longer one.
    if (compression == 3) {
        put(f, 54, 0xFF0000, 4);
        put(f, 58, 0xFF00, 4);
        put(f, 62, 0xFF, 4);
    }
    for (size_t i = 0; i < palette.size(); ++i)
        put(f, 14 + size_t(headerSize) + 4 * i, palette[i], 4);
    for (int y = 0; y < lines; ++y) {
        // Bottom-up files store the last row first: with two lines, row 0 of the picture goes to
        // stored row 1. Top-down files keep the order given.
        const size_t row = offset + size_t(height < 0 ? y : lines - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const uint32_t v = rows[size_t(y)][size_t(x)];
            if (bits >= 24) {
                // Three bytes are written at 32 bits too, blue first; the fourth keeps the zero
                // the vector was filled with.
                put(f, row + size_t(x) * size_t(bits / 8), v, 3);
            } else {
                const size_t bit = size_t(x) * size_t(bits);
                // The leftmost pixel takes the highest bits of its byte. At 4 bits, x = 0 shifts
                // by 4 into the upper half and x = 1 by 8 - 4 - 4 = 0 into the lower. The OR
                // relies on the bytes starting at zero and on v fitting in the given bits.
                f[row + bit / 8] |= uint8_t(v << (8 - bits - int(bit % 8)));
            }
        }
    }
    return f;
}

// A PNG through libpng's own writer, in another layout than the one this program writes.
std::vector<uint8_t> png(int width, int height, uint32_t format, const std::vector<uint8_t>& samples) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = format;
    // In and out: libpng reads the buffer's capacity here and leaves the length of the file it
    // wrote, to which the vector is then cut. A picture needing more than 64 KB would fail the
    // expectation below.
    png_alloc_size_t size = 1 << 16;
    std::vector<uint8_t> file(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, samples.data(), 0, nullptr));
    file.resize(size);
    return file;
}

const std::vector<std::vector<uint32_t>> rgbRows = {{0xFF0000, 0x00FF00, 0x0000FF},
                                                    {0x123456, 0xFFFFFF, 0x000000}};
// The same six pixels as rgbRows, flattened top row first, which is the order a decoded picture is
// expected to have.
const std::vector<uint32_t> rgbPixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};

TEST(PictureFile, BitmapsOfEveryUncompressedKindAreRead) {
    // Looked up through the indices below, this palette gives exactly rgbPixels: 1, 2, 3 are red,
    // green and blue, then 4, 5, 0 give 0x123456, white and black. That lets the direct and the
    // indexed cases share one expected result.
    const std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF};
    const std::vector<std::vector<uint32_t>> indices = {{1, 2, 3}, {4, 5, 0}};
    const struct {
        const char* kind;
        std::vector<uint8_t> file;
    } cases[] = {
        {"24 bits, bottom-up", bitmap(3, 2, 24, rgbRows)},
        {"24 bits, top-down", bitmap(3, -2, 24, rgbRows)},
        {"32 bits", bitmap(3, 2, 32, rgbRows)},
        {"32 bits, bit fields after the header", bitmap(3, 2, 32, rgbRows, {}, 3)},
        {"32 bits, bit fields in a longer header", bitmap(3, 2, 32, rgbRows, {}, 3, 124)},
        {"8 bits", bitmap(3, 2, 8, indices, palette)},
        {"4 bits", bitmap(3, 2, 4, indices, palette)},
        {"this program's own", encodeBmp(RgbPicture{3, 2, rgbPixels})},
    };
    for (const auto& c : cases) {
        RgbPicture picture;
        std::string reason;
        ASSERT_TRUE(decodePicture(c.file, picture, reason)) << c.kind << ": " << reason;
        EXPECT_EQ(picture.width, 3) << c.kind;
        EXPECT_EQ(picture.height, 2) << c.kind;
        EXPECT_EQ(picture.pixels, rgbPixels) << c.kind;
    }
    // One bit a pixel, over more than a byte of a row.
    std::vector<std::vector<uint32_t>> bits = {{1, 0, 1, 1, 0, 0, 1, 0, 1, 1}};
    RgbPicture picture;
    std::string reason;
    ASSERT_TRUE(decodePicture(bitmap(10, 1, 1, bits, {0x000000, 0xFFFFFF}), picture, reason)) << reason;
    // Pixels 8 and 9 lie in the second byte of the row, so a reader that did not move on after
    // eight would fail there.
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(picture.at(x, 0), bits[0][size_t(x)] ? 0xFFFFFFu : 0u) << x;
}

TEST(PictureFile, PngsOfEveryKindAreReadAndThisProgramsOwnComeBackTheSame) {
    const RgbPicture picture{3, 2, rgbPixels};
    const std::vector<uint8_t> written = encodePng(picture);
    EXPECT_EQ(written, encodePng(picture)); // the same bytes every time
    // Reused for the three decodings, so the two-pixel results also show that a decoding replaces
    // the six pixels left by the one before.
    RgbPicture read;
    std::string reason;
    ASSERT_TRUE(decodePicture(written, read, reason)) << reason;
    EXPECT_EQ(read.pixels, rgbPixels);
    // Grey, and colours with transparency: what shows through is black.
    ASSERT_TRUE(decodePicture(png(2, 1, PNG_FORMAT_GRAY, {0x00, 0x80}), read, reason)) << reason;
    EXPECT_EQ(read.pixels, (std::vector<uint32_t>{0x000000, 0x808080}));
    ASSERT_TRUE(decodePicture(png(2, 1, PNG_FORMAT_RGBA, {0x10, 0x20, 0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}),
                              read, reason))
        << reason;
    EXPECT_EQ(read.pixels, (std::vector<uint32_t>{0x102030, 0x000000}));
}

TEST(PictureFile, FilesThatAreNoPictureOrLieAreRefusedWithTheirReason) {
    std::vector<uint8_t> shortBitmap = bitmap(3, 2, 24, rgbRows);
    // The byte lost is padding, since the last stored row has nine bytes of pixels and three of
    // filling. A file must therefore hold its rows in full, padding included, to be accepted.
    shortBitmap.resize(shortBitmap.size() - 1);
    // Pixels that do not compress to nothing, cut off within them.
    RgbPicture varied{64, 64, std::vector<uint32_t>(64 * 64)};
    // The product is cut to its low 32 bits and then to 24, which scatters neighbouring values, so
    // that the encoded file stays long enough for the cut to fall in its pixel data.
    for (size_t i = 0; i < varied.pixels.size(); ++i)
        varied.pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    std::vector<uint8_t> shortPng = encodePng(varied);
    shortPng.resize(shortPng.size() * 2 / 3);
    // Only the compression field says run-length; the rows are stored plainly, so the refusal has
    // to come from the header.
    std::vector<uint8_t> rle = bitmap(3, 2, 8, {{0, 0, 0}, {0, 0, 0}}, {0}, 1);
    std::vector<uint8_t> oldHeader = bitmap(3, 2, 24, rgbRows);
    // Offset 14 holds the header's own length, and offset 28, changed further down, the bits a
    // pixel. Everything else stays a valid 24-bit bitmap, so each refusal has a single cause.
    put(oldHeader, 14, 12, 4);
    std::vector<uint8_t> sixteenBits = bitmap(3, 2, 24, rgbRows);
    put(sixteenBits, 28, 16, 2);
    const struct {
        const char* kind;
        std::vector<uint8_t> file;
        const char* reason;
    } cases[] = {
        {"empty", {}, "neither a PNG nor a bitmap"},
        {"text", std::vector<uint8_t>(64, 'x'), "neither a PNG nor a bitmap"},
        {"a bitmap short of a byte", shortBitmap, "a bitmap shorter than its pixels"},
        {"a bitmap too large", bitmap(5000, 1, 24, {std::vector<uint32_t>(5000, 0)}),
         "5000 x 1 pixels, more than"},
        {"a bitmap of no width", bitmap(0, 2, 24, {{}, {}}), "0 x 2 pixels"},
        {"16 bits", sixteenBits, "a bitmap of 16 bits a pixel"},
        {"run-length", rle, "a compressed bitmap"},
        {"the oldest header", oldHeader, "a bitmap of an older or unknown kind"},
        {"a PNG cut short", shortPng, "a damaged PNG"},
        {"a PNG's signature alone",
         {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A},
         "not a PNG libpng can read"},
    };
    for (const auto& c : cases) {
        RgbPicture picture;
        std::string reason;
        EXPECT_FALSE(decodePicture(c.file, picture, reason)) << c.kind;
        // The expected text need only occur somewhere in the reason, which leaves room for details
        // such as the limit after "more than".
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.kind << ": " << reason;
    }
}

} // namespace
