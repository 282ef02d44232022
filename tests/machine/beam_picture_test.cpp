// What the picture shows of a change made by the running program, on the real address decoder: a column
// shows memory and border as they are at the end of the step after which the beam had passed it, however
// seldom the run loop actually draws.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "machine/clock.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/run_loop.h"
#include "machine_fixture.h"
#include "persist/options.h"
#include "video/frame_picture.h"
#include "video/present.h"
#include "video/renderer.h"

namespace {

constexpr int codeAddress = 0x3000; // user RAM: ram offset codeAddress + 0x2000
constexpr int mo5Line = 44;         // frame line 100, frame picture row 52
constexpr int frameLine = firstActiveLine + mo5Line;
constexpr int pictureRow = frameLine - firstTopBorderLine;
constexpr int nop = 0x12;

class BeamPictureTest : public MachineTest {
  protected:
    // The program at codeAddress, started at a cycle of a line whose picture is not drawn yet.
    static void startAt(int line, int cycle, const std::vector<uint8_t>& code) {
        for (size_t i = 0; i < code.size(); ++i)
            ram[codeAddress + 0x2000 + i] = code[i];
        cpu.PC = codeAddress;
        cpu.S = 0x9F00;
        cpu.CC = ccI | ccF;
        machineClock.line = line;
        machineClock.cycleInLine = cycle;
        machineClock.columnsDrawn = 0;
        machineClock.outputCursor = (line - firstTopBorderLine) * framePictureWidth;
        machineClock.videoOffset = line >= firstActiveLine ? (line - firstActiveLine) * 40 : 0;
    }
    // A picture that no column drawn from memory can show, so that what was not drawn stays apparent.
    static void markPicture() { std::fill(framePicture, framePicture + framePicturePixels, undrawn); }
    static constexpr uint32_t undrawn = 0xABCDEF;
    static std::vector<uint8_t> nops(int count) { return std::vector<uint8_t>(size_t(count), nop); }
    static std::vector<uint8_t> joined(std::initializer_list<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> all;
        for (const std::vector<uint8_t>& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    }
    // Colour of the 16 pixels of picture column `column` in a row, or 1 when they differ.
    static uint32_t columnColour(int row, int column) {
        const uint32_t* p = framePicture + row * framePictureWidth + column * 16;
        for (int i = 1; i < 16; ++i)
            if (p[i] != p[0]) return 1;
        return p[0];
    }
    // Video byte n of the MO5 line is picture column n + 1.
    static uint32_t byteColour(int n) { return columnColour(pictureRow, n + 1); }
};

TEST_F(BeamPictureTest, StoreShowsInTheColumnsItsStepPassesNotInThoseBefore) {
    markPicture();
    startAt(frameLine, 0,
            joined({{0xCC, 0x77, 0x77}, // LDD #$7777  3 cycles: white on white
                    nops(14),           //             28 cycles: the beam passes byte n at cycle 12 + n
                    {0xFD, 0x06, 0xF3}, // STD $06F3   bytes 19 and 20 of the line, 6 cycles
                    {0x20, 0xFE}}));    // BRA *
    runCycles(cyclesPerLine);
    ASSERT_GT(machineClock.line, frameLine);
    EXPECT_EQ(byteColour(18), currentColours[0]);
    EXPECT_EQ(byteColour(19), currentColours[0]); // drawn before the store
    EXPECT_EQ(byteColour(20), currentColours[7]); // passed while it stored
    EXPECT_EQ(byteColour(21), currentColours[0]);
    EXPECT_EQ(ram[0x06F3], 0x77);
}

TEST_F(BeamPictureTest, BorderChangeShowsFromTheColumnsItsStepPasses) {
    ioDirections[0] = 0xFF; // port A: every bit an output
    ioRegisters[2] = 0x04;  // port A's address reaches the data register
    markPicture();
    const int borderLine = 50, row = borderLine - firstTopBorderLine;
    startAt(borderLine, 0,
            joined({{0x86, 0x0A},       // LDA #$0A    2 cycles: border 5
                    nops(12),           //             24 cycles: 16 columns passed at cycle 26
                    {0xB7, 0xA7, 0xC0}, // STA $A7C0   5 cycles
                    {0x20, 0xFE}}));    // BRA *
    runCycles(2 * cyclesPerLine);
    ASSERT_EQ(borderColour, 5);
    for (int column = 0; column < columnsPerLine; ++column)
        EXPECT_EQ(columnColour(row, column), currentColours[column < 16 ? 0 : 5]) << column;
    EXPECT_EQ(columnColour(row + 1, 0), currentColours[5]);
}

// The step that carries the beam into a line finishes the line before and draws nothing of the new
// one: the columns it passed there show memory as the next step leaves it.
TEST_F(BeamPictureTest, ColumnsPassedByTheStepIntoALineShowTheNextStepsStore) {
    markPicture();
    startAt(frameLine - 1, 60,
            {0x11, 0xFB,       // a service of 32 cycles: the beam ends at cycle 28 of the picture line
             0xFD, 0x06, 0xE5, // STD $06E5    bytes 5 and 6 of the line
             0x20, 0xFE});     // BRA *
    cpu.A = cpu.B = 0x77;
    runCycles(2 * cyclesPerLine);
    ASSERT_GT(machineClock.line, frameLine);
    EXPECT_EQ(byteColour(4), currentColours[0]);
    EXPECT_EQ(byteColour(5), currentColours[7]);
    EXPECT_EQ(byteColour(6), currentColours[7]);
    EXPECT_EQ(byteColour(7), currentColours[0]);
}

// A service finds the picture drawn up to the beam: the light pen sees a byte the beam has just
// passed, which nothing had drawn yet (the picture is black, which the pen does not see).
TEST_F(BeamPictureTest, LightPenSeesTheColumnsTheBeamHasPassed) {
    options.lightPen = 1;
    pictureWidth = framePictureWidth;
    pictureHeight = framePictureHeight;
    ram[colourPlaneOffset + mo5Line * 40 + 3] = 0x77; // byte 3 white, drawn at the first catch-up
    setPointer(16 + 3 * 16 + 4, pictureRow);
    startAt(frameLine, 0,
            joined({nops(8),         // 16 cycles: the beam has passed byte 4
                    {0x11, 0xF7},    // the light-pen service
                    {0x20, 0xFE}})); // BRA *
    runCycles(30);
    EXPECT_EQ(cpu.CC & ccC, 0) << "the pen saw a dark spot";
    EXPECT_EQ(readByte(0x9F00 + 6), 0);         // column high byte
    EXPECT_EQ(readByte(0x9F00 + 7), 3 * 8 + 2); // column low byte
    EXPECT_EQ(readByte(0x9F00 + 9), mo5Line);
}

} // namespace
