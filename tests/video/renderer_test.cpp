// Drawing the frame picture in step with the beam: where a byte, a border change or a mid-line change
// shows, the catch-up at its boundary cycles, skipped frames, and drawing the whole frame at once.

#include <algorithm>
#include <cstring>
#include <vector>

#include "machine/clock.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/run_loop.h"
#include "persist/options.h"
#include "tests/support/fake_host.h"
#include "video/frame_picture.h"
#include "video/present.h"
#include "video/renderer.h"
#include "video_fixture.h"

namespace {

using RendererTest = VideoTest;

constexpr int firstPictureRow = 8; // frame row of MO5 line 0

TEST_F(RendererTest, FirstVideoByteShowsItsForegroundAndBackground) {
    colourByte(0, 0) = 0x1F;
    formByte(0, 0) = 0xF0;
    runBeam(cyclesPerFrame);
    EXPECT_TRUE(rowSpanIs(firstPictureRow, 0, 15, colour(0)));   // left border
    EXPECT_TRUE(rowSpanIs(firstPictureRow, 16, 23, colour(1)));  // form bits 7..4: foreground
    EXPECT_TRUE(rowSpanIs(firstPictureRow, 24, 31, colour(15))); // form bits 3..0: background
    EXPECT_TRUE(rowSpanIs(firstPictureRow, 32, 671, colour(0)));
    EXPECT_TRUE(rowSpanIs(firstPictureRow + 1, 0, 671, colour(0)));
    EXPECT_EQ(fakeHost.framesPresented, 1);
}

TEST_F(RendererTest, EveryMo5PixelIsTwoFramePixelsInOrder) {
    // Line 123, byte 39 (the last): alternate form bits, colours 6 on 9.
    colourByte(123, 39) = 0x69;
    formByte(123, 39) = 0xA5;
    runBeam(cyclesPerFrame);
    const int row = firstPictureRow + 123, x0 = 16 + 39 * 16;
    const int bits[8] = {1, 0, 1, 0, 0, 1, 0, 1};
    for (int i = 0; i < 8; ++i) {
        const uint32_t expected = colour(bits[i] ? 6 : 9);
        EXPECT_EQ(pixel(row, x0 + 2 * i), expected) << i;
        EXPECT_EQ(pixel(row, x0 + 2 * i + 1), expected) << i;
    }
    EXPECT_TRUE(rowSpanIs(row, 656, 671, colour(0))); // right border after the last byte
}

TEST_F(RendererTest, BorderChangeMidLineShowsFromTheNextColumn) {
    runBeamTo(100, 30);
    borderColour = 4;
    runBeamTo(101, 0);
    const int row = 100 - 48;
    EXPECT_TRUE(rowSpanIs(row, 0, 15, colour(0)));
    EXPECT_TRUE(rowSpanIs(row, 656, 671, colour(4)));
    EXPECT_TRUE(rowSpanIs(row + 1, 0, 15, colour(0))); // not drawn yet
}

TEST_F(RendererTest, BorderRowsTakeTheBorderColourAtTheirOwnTime) {
    borderColour = 2;
    runBeamTo(52, 40); // top border row 4, columns 1..30 drawn
    borderColour = 5;
    runBeamTo(0, 0);
    EXPECT_TRUE(rowSpanIs(3, 0, 671, colour(2)));
    EXPECT_TRUE(rowSpanIs(4, 0, 30 * 16 - 1, colour(2)));
    EXPECT_TRUE(rowSpanIs(4, 30 * 16, 671, colour(5)));
    EXPECT_TRUE(rowSpanIs(8, 0, 15, colour(5)));
    for (int row = 208; row < 216; ++row)
        EXPECT_TRUE(rowSpanIs(row, 0, 671, colour(5))) << row;
}

TEST_F(RendererTest, VideoByteChangedMidLineShowsOnlyWhereTheBeamHasNotBeen) {
    // At cycle 30 of line 100 (MO5 line 44) the border and video bytes 0..18 are drawn.
    runBeamTo(100, 30);
    colourByte(44, 18) = 0x70;
    formByte(44, 18) = 0xFF;
    colourByte(44, 19) = 0x70;
    formByte(44, 19) = 0xFF;
    runBeamTo(101, 0);
    const int row = firstPictureRow + 44;
    EXPECT_TRUE(rowSpanIs(row, 16 + 18 * 16, 16 + 19 * 16 - 1, colour(0)));
    EXPECT_TRUE(rowSpanIs(row, 16 + 19 * 16, 16 + 20 * 16 - 1, colour(7)));
}

TEST_F(RendererTest, CatchUpDrawsTheColumnsTheBeamHasPassed) {
    struct Case {
        int cycle;   // cycleInLine at the catch-up, starting from an undrawn line
        int columns; // columnsDrawn afterwards
    };
    const Case cases[] = {{0, 0}, {10, 0}, {11, 1}, {12, 2}, {51, 41}, {52, 42}, {63, 42}, {90, 42}};
    for (const Case& c : cases) {
        machineClock.line = 100;
        machineClock.cycleInLine = c.cycle;
        machineClock.columnsDrawn = 0;
        machineClock.videoOffset = 44 * 40;
        machineClock.outputCursor = 52 * framePictureWidth;
        renderUpToBeam(0);
        EXPECT_EQ(machineClock.columnsDrawn, c.columns) << c.cycle;
        EXPECT_EQ(machineClock.outputCursor, 52 * framePictureWidth + 16 * c.columns) << c.cycle;
        EXPECT_EQ(machineClock.videoOffset, 44 * 40 + (c.columns > 41  ? 40
                                                       : c.columns > 1 ? c.columns - 1
                                                                       : 0))
            << c.cycle;
    }
}

TEST_F(RendererTest, CatchUpAtCycle11DrawsOnlyTheLeftBorder) {
    for (uint32_t& p : framePicture)
        p = 0xABCDEF;
    borderColour = 3;
    colourByte(44, 0) = 0x22;
    machineClock.line = 100;
    machineClock.outputCursor = 52 * framePictureWidth;
    machineClock.videoOffset = 44 * 40;
    machineClock.cycleInLine = 10;
    renderUpToBeam(0);
    EXPECT_TRUE(rowSpanIs(52, 0, 671, 0xABCDEF));
    machineClock.cycleInLine = 11;
    renderUpToBeam(0);
    EXPECT_TRUE(rowSpanIs(52, 0, 15, colour(3)));
    EXPECT_TRUE(rowSpanIs(52, 16, 671, 0xABCDEF));
    machineClock.cycleInLine = 12;
    renderUpToBeam(0);
    EXPECT_TRUE(rowSpanIs(52, 16, 31, colour(2)));
}

TEST_F(RendererTest, SkippedFramesAreNotDrawn) {
    for (uint32_t& p : framePicture)
        p = 0xABCDEF;
    const std::vector<uint32_t> before(framePicture, framePicture + framePicturePixels);
    colourByte(10, 10) = 0x77;
    formByte(10, 10) = 0xFF;
    borderColour = 1;
    framesToSkip = 1;
    runBeam(cyclesPerFrame);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), framePicture));
    EXPECT_EQ(fakeHost.framesPresented, 0);
    EXPECT_EQ(framesToSkip, 0);
    runBeam(cyclesPerFrame); // the next frame is drawn and shown
    EXPECT_EQ(fakeHost.framesPresented, 1);
    EXPECT_EQ(pixel(firstPictureRow + 10, 16 + 10 * 16), colour(7));
    EXPECT_EQ(pixel(0, 0), colour(1));
}

TEST_F(RendererTest, PictureIgnoresThePlaneSelectedForTheProcessor) {
    colourByte(5, 5) = 0x40;
    formByte(5, 5) = 0xFF;
    planeSelect = 1;
    runBeam(cyclesPerFrame);
    EXPECT_TRUE(rowSpanIs(firstPictureRow + 5, 16 + 5 * 16, 16 + 6 * 16 - 1, colour(4)));
}

TEST_F(RendererTest, WholeFrameDrawsEverythingAndLeavesTheBeamAsItWas) {
    for (int y = 0; y < 200; ++y)
        for (int n = 0; n < 40; ++n) {
            colourByte(y, n) = uint8_t((y + n) % 16 << 4 | (y * 3 + n) % 16);
            formByte(y, n) = uint8_t(y * 7 + n * 13);
        }
    // The reference: the same memory drawn by the beam over a whole frame.
    borderColour = 6;
    runBeam(cyclesPerFrame);
    const std::vector<uint32_t> drawnByTheBeam(framePicture, framePicture + framePicturePixels);

    std::memset(framePicture, 0, sizeof framePicture);
    forgetDrawnPicture();
    runBeamTo(130, 40); // in the middle of a frame
    const MachineClock during = machineClock;
    fakeHost.framesPresented = 0;
    framesToSkip = 3;
    renderWholeFrame();
    EXPECT_TRUE(std::equal(drawnByTheBeam.begin(), drawnByTheBeam.end(), framePicture));
    EXPECT_EQ(fakeHost.framesPresented, 1);
    EXPECT_EQ(machineClock.videoOffset, during.videoOffset);
    EXPECT_EQ(machineClock.outputCursor, during.outputCursor);
    EXPECT_EQ(machineClock.columnsDrawn, during.columnsDrawn);

    // The beam goes on with the interrupted frame: the rest of it comes out as before.
    std::memset(framePicture, 0, sizeof framePicture);
    forgetDrawnPicture();
    runBeamTo(0, 0);
    const int rowNow = 130 - 48;
    EXPECT_TRUE(std::equal(drawnByTheBeam.begin() + rowNow * framePictureWidth + 30 * 16,
                           drawnByTheBeam.end(), framePicture + rowNow * framePictureWidth + 30 * 16));
}

// Columns that come out as they were drawn are not drawn again; whatever changes what a column shows
// (its bytes, its colours, the border colour) must draw it again.
TEST_F(RendererTest, NextFrameShowsEveryChangeOfBytesColoursAndBorder) {
    colourByte(20, 3) = 0x12;
    formByte(20, 3) = 0x0F;
    colourByte(21, 3) = 0x12;
    formByte(21, 3) = 0x0F;
    runBeam(cyclesPerFrame);
    const int x = 16 + 3 * 16;
    ASSERT_TRUE(rowSpanIs(firstPictureRow + 20, x, x + 7, colour(2)));
    ASSERT_TRUE(rowSpanIs(firstPictureRow + 20, x + 8, x + 15, colour(1)));

    formByte(20, 3) = 0xF0;       // another form
    currentColours[2] = 0x123456; // a colour stored directly, as a restored snapshot does
    borderColour = 9;
    runBeam(cyclesPerFrame);
    EXPECT_TRUE(rowSpanIs(firstPictureRow + 20, x, x + 7, colour(1)));
    EXPECT_TRUE(rowSpanIs(firstPictureRow + 20, x + 8, x + 15, 0x123456));
    EXPECT_TRUE(rowSpanIs(firstPictureRow + 21, x, x + 7, 0x123456));
    EXPECT_TRUE(rowSpanIs(firstPictureRow + 21, x + 8, x + 15, colour(1)));
    EXPECT_TRUE(rowSpanIs(0, 0, 671, colour(9)));
    EXPECT_TRUE(rowSpanIs(firstPictureRow + 21, 0, 15, colour(9)));

    options.gamma = 4; // new colours for the same indices
    computePalette();
    runBeam(cyclesPerFrame);
    EXPECT_TRUE(rowSpanIs(firstPictureRow + 21, x, x + 7, paletteColours[2]));
    EXPECT_TRUE(rowSpanIs(firstPictureRow + 21, x + 8, x + 15, paletteColours[1]));
    EXPECT_EQ(paletteColours[1], 0xFF1B1Bu);
}

// Columns are compared in groups, whose ends fall wherever the beam was when the picture was drawn: a
// byte changed anywhere in a group, in either plane, is drawn again, and the rest comes out as before.
TEST_F(RendererTest, ChangedBytesAreDrawnAgainWhereverTheyFallInALine) {
    for (int y = 0; y < 200; ++y)
        for (int n = 0; n < 40; ++n) {
            colourByte(y, n) = uint8_t(y * 11 + n * 3);
            formByte(y, n) = uint8_t(y * 5 + n * 17);
        }
    runBeam(cyclesPerFrame);
    for (int y = 0; y < 200; ++y) { // one byte a line, at every position of a line in turn
        const int n = (y * 7) % 40;
        if (y % 2) {
            colourByte(y, n) ^= 0x5A;
        } else {
            formByte(y, n) ^= 0xA5;
        }
    }
    // Drawn a few cycles at a time, so that the catch-ups fall all over the lines.
    for (int done = 0, i = 0; done < cyclesPerFrame; ++i)
        done += runCycles(std::min(2 + 2 * (i % 29), cyclesPerFrame - done));
    ASSERT_EQ(machineClock.line, 0);
    const std::vector<uint32_t> drawnByTheBeam(framePicture, framePicture + framePicturePixels);
    forgetDrawnPicture();
    renderWholeFrame(); // every column drawn afresh from the same memory
    for (int row = 0; row < framePictureHeight; ++row)
        ASSERT_TRUE(std::equal(framePicture + row * framePictureWidth,
                               framePicture + (row + 1) * framePictureWidth,
                               drawnByTheBeam.begin() + row * framePictureWidth))
            << "row " << row;
}

TEST_F(RendererTest, PictureWrittenByOthersIsDrawnAgainOnceForgotten) {
    colourByte(0, 0) = 0x70;
    formByte(0, 0) = 0xFF;
    runBeam(cyclesPerFrame);
    std::fill(framePicture, framePicture + framePicturePixels, 0u); // the power switch blanks the screen
    forgetDrawnPicture();
    runBeam(cyclesPerFrame);
    EXPECT_TRUE(rowSpanIs(firstPictureRow, 16, 31, colour(7)));
    EXPECT_TRUE(rowSpanIs(firstPictureRow, 0, 15, colour(0)));
}

TEST_F(RendererTest, ColoursAreDrawnWithoutTheirTopByte) {
    currentColours[0] = 0xFF000000 | colour(0);
    currentColours[5] = 0xAB000000 | colour(5);
    colourByte(0, 0) = 0x50;
    formByte(0, 0) = 0xFF;
    runBeam(cyclesPerFrame);
    EXPECT_TRUE(rowSpanIs(firstPictureRow, 16, 31, colour(5)));
    EXPECT_TRUE(rowSpanIs(0, 0, 671, colour(0)));
}

TEST_F(RendererTest, ResetRendererGoesBackToTheTopOfThePicture) {
    runBeamTo(150, 20);
    resetRenderer();
    EXPECT_EQ(machineClock.videoOffset, 0);
    EXPECT_EQ(machineClock.outputCursor, 0);
}

// A line that came out as it was drawn two frames running is taken as unchanged without a look at its
// bytes: a store through the address decoder to any of them, in either plane, draws it again, and so
// does a byte stored directly once the drawn picture is forgotten.
TEST_F(RendererTest, LinesSeenUnchangedAreDrawnAgainWhenTheirBytesAreStored) {
    struct Case {
        int line, byte, plane; // plane 0 colour, 1 form
    } cases[] = {{0, 0, 0}, {0, 39, 1}, {57, 20, 0}, {57, 31, 1}, {57, 32, 0}, {199, 39, 0}, {199, 0, 1}};
    for (int y = 0; y < 200; ++y)
        for (int n = 0; n < 40; ++n) {
            colourByte(y, n) = 0x21; // form bits 0: colour 1 everywhere
            formByte(y, n) = 0x00;
        }
    runBeam(3 * cyclesPerFrame);
    for (const Case& c : cases) {
        const int row = firstPictureRow + c.line, x = 16 + c.byte * 16;
        ASSERT_TRUE(rowSpanIs(row, x, x + 15, colour(1))) << c.line << " " << c.byte;
        planeSelect = c.plane;
        mo5WriteByte(40 * c.line + c.byte, c.plane ? 0xFF : 0x22); // colour 2 either way
        runBeam(cyclesPerFrame);
        EXPECT_TRUE(rowSpanIs(row, x, x + 15, colour(2))) << c.line << " " << c.byte;
        EXPECT_TRUE(rowSpanIs(row, 16, x - 1, colour(1))) << c.line << " " << c.byte;
        // Back as it was, and seen unchanged again.
        mo5WriteByte(40 * c.line + c.byte, c.plane ? 0x00 : 0x21);
        runBeam(2 * cyclesPerFrame);
    }
    colourByte(100, 5) = 0x24;
    forgetDrawnPicture();
    runBeam(cyclesPerFrame);
    EXPECT_TRUE(rowSpanIs(firstPictureRow + 100, 16 + 5 * 16, 16 + 6 * 16 - 1, colour(4)));
}

} // namespace
