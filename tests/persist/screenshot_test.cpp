/*
 * Gives each pixel of the global framePicture a value that encodes its own position, saves it with
 * saveScreenshot, then reads the BMP back and works out which position each stored pixel must
 * hold. One table takes four values of options.screenshotFormat through the same header and pixel
 * checks. The other tests cover the default format, a path that cannot be created and the
 * replacement of a larger file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "persist/options.h"
#include "persist/screenshot.h"
#include "persist_fixture.h"
#include "video/frame_picture.h"

namespace {

// Little-endian, as BMP stores its numbers. The casts come before the shifts because a byte of
// 0x80 or more shifted by 24 does not fit an int. The index is not checked, so the tests assert
// the file size first.
uint32_t le32(const std::vector<uint8_t>& f, size_t at) {
    return uint32_t(f[at]) | uint32_t(f[at + 1]) << 8 | uint32_t(f[at + 2]) << 16 | uint32_t(f[at + 3]) << 24;
}
int le16(const std::vector<uint8_t>& f, size_t at) {
    return f[at] | f[at + 1] << 8;
}

// Every pixel of the frame picture tells where it is: line in bits 16..23, column in bits 0..9, and a
// fourth byte that must be carried as it is.
uint32_t marker(int line, int column) {
    return 0xA5000000u | uint32_t(line) << 16 | uint32_t(column);
}

class ScreenshotTest : public PersistTest {
  protected:
    void SetUp() override {
        PersistTest::SetUp();
        for (int line = 0; line < framePictureHeight; ++line)
            for (int column = 0; column < framePictureWidth; ++column)
                framePicture[line * framePictureWidth + column] = marker(line, column);
    }
};

// fileSize is 54 header bytes plus four per pixel: 54 + 320 * 200 * 4 = 256054. The top left pixel
// comes from firstLine and firstColumn; columnStep 2 takes every other column, and repeat 2 stores
// each line twice.
struct Format {
    int format;
    size_t fileSize;
    int width, height;
    int firstLine, firstColumn, columnStep, repeat;
};
const Format formats[] = {
    {0, 256054, 320, 200, 8, 16, 2, 1},
    {1, 290358, 336, 216, 0, 0, 2, 1},
    {2, 1024054, 640, 400, 8, 16, 1, 2},
    {3, 1161270, 672, 432, 0, 0, 1, 2},
};

TEST_F(ScreenshotTest, EachFormatHasItsSizeHeadersAndPixelsBottomUp) {
    for (const Format& f : formats) {
        options.screenshotFormat = f.format;
        const std::string path = pathOf("shot" + std::to_string(f.format) + ".bmp");
        ASSERT_TRUE(saveScreenshot(path));
        const std::vector<uint8_t> file = readFile(path);
        ASSERT_EQ(file.size(), f.fileSize) << f.format;
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(le32(file, 2), f.fileSize);
        EXPECT_EQ(le32(file, 6), 0u);
        EXPECT_EQ(le32(file, 10), 54u);
        EXPECT_EQ(le32(file, 14), 40u);
        EXPECT_EQ(le32(file, 18), uint32_t(f.width));
        EXPECT_EQ(le32(file, 22), uint32_t(f.height));
        EXPECT_EQ(le16(file, 26), 1);
        EXPECT_EQ(le16(file, 28), 32);
        for (size_t at = 30; at < 54; ++at)
            EXPECT_EQ(file[at], 0) << "header byte " << at;

        int mismatches = 0;
        for (int row = 0; row < f.height && mismatches < 5; ++row) {
            // Stored row 0 is the bottom of the picture; doubled formats store each line twice in a row.
            const int line = f.firstLine + (f.height - 1 - row) / f.repeat;
            for (int x = 0; x < f.width; ++x) {
                const uint32_t want = marker(line, f.firstColumn + x * f.columnStep);
                const uint32_t got = le32(file, 54 + (size_t(row) * f.width + x) * 4);
                if (got != want && ++mismatches <= 5)
                    ADD_FAILURE() << "format " << f.format << " row " << row << " x " << x << ": " << std::hex
                                  << got << " instead of " << want;
            }
        }
    }
}

TEST_F(ScreenshotTest, TheDefaultFormatEndsWithTheTopBorderLine) {
    ASSERT_TRUE(saveScreenshot(pathOf("default.bmp")));
    const std::vector<uint8_t> file = readFile(pathOf("default.bmp"));
    ASSERT_EQ(file.size(), 290358u);
    // Row 215 is the last of 216 and so the top of the picture; its last pixel, x = 335, comes
    // from column 335 * 2 = 670.
    const size_t lastRow = 54 + size_t(215) * 336 * 4;
    EXPECT_EQ(le32(file, lastRow), marker(0, 0));
    EXPECT_EQ(le32(file, lastRow + 335 * 4), marker(0, 670));
}

TEST_F(ScreenshotTest, AFileThatCannotBeCreatedIsReportedAndNothingIsLeft) {
    const std::string path = pathOf("no/such/folder/shot.bmp");
    EXPECT_FALSE(saveScreenshot(path));
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(fakeHost.boxes[0].text, path);
    EXPECT_EQ(fakeHost.boxes[0].caption, "Erreur d'ouverture du fichier");
    EXPECT_EQ(fakeHost.boxes[0].buttons, BoxButtons::ok);
    EXPECT_TRUE(entries(folder).empty());
}

TEST_F(ScreenshotTest, AnExistingFileIsReplacedWhole) {
    // Far longer than the 256054 bytes that replace it, so a write that did not shorten the file
    // would show in its size.
    writeFile(pathOf("old.bmp"), std::vector<uint8_t>(2000000, 0x77));
    options.screenshotFormat = 0;
    ASSERT_TRUE(saveScreenshot(pathOf("old.bmp")));
    EXPECT_EQ(readFile(pathOf("old.bmp")).size(), 256054u);
    EXPECT_EQ(entries(folder), std::vector<std::string>{"old.bmp"});
}

} // namespace
