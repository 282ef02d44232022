// The light-pen and mouse services: the host pointer mapped through the picture area onto the MO5
// screen, the pen's look at the frame picture, and where the results are left.

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine_fixture.h"
#include "persist/options.h"
#include "video/frame_picture.h"
#include "video/present.h"

namespace {

// It sits on a page boundary, so each result address can be read off directly: column high at
// 0x6006, column low at 0x6007, the zero at 0x6008 and the line at 0x6009.
constexpr int stack = 0x6000; // S during the service; the results go to S+6..S+9
// No position expected in these tests contains this byte, so finding it still in place means that
// the service stored nothing there.
constexpr int untouched = 0xEE;

// Each test places the pointer, calls a service directly and checks the carry flag and the four
// result bytes. For both position services a clear carry comes with a position and a set carry
// with untouched results. The pen answers at S+6; the mouse answers there and at 0x207A.
class PointerServicesTest : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        cpu.S = stack;
        for (int a = stack; a < stack + 12; ++a)
            writeByte(a, untouched);
        for (int a = 0x207A; a < 0x207E; ++a)
            writeByte(a, untouched);
        pictureWidth = 1344;
        pictureHeight = 432;
        // A white picture: the pen sees every spot.
        for (uint32_t& pixel : framePicture)
            pixel = 0xFFFFFF;
    }
    // Column high, column low, 0, line at `base`.
    static void expectPosition(int base, int column, int line) {
        // A column can reach 319, which needs two bytes: 319 is 0x013F, stored as 0x01 and 0x3F. A
        // line ends at 199 and fits in one.
        EXPECT_EQ(readByte(base), column >> 8);
        EXPECT_EQ(readByte(base + 1), column & 0xFF);
        EXPECT_EQ(readByte(base + 2), 0);
        EXPECT_EQ(readByte(base + 3), line);
    }
    static bool nothingWritten(int base) {
        for (int a = base; a < base + 4; ++a)
            if (readByte(a) != untouched) return false;
        return true;
    }
};

TEST_F(PointerServicesTest, LightPenReportsTheSpotUnderThePointer) {
    setPointer(672, 216);
    // Carry is set beforehand so that its clearing is seen, and N is set to show that the service
    // leaves the other flags alone.
    cpu.CC = ccC | ccN;
    lightPenReadService();
    EXPECT_EQ(cpu.CC, ccN);
    expectPosition(stack + 6, 160, 100);
}

TEST_F(PointerServicesTest, LightPenLooksAtTheFramePicturePixelItMapsTo) {
    // Pointer (672, 216) in 1344 x 432: frame row 108, pixel 336.
    setPointer(672, 216);
    framePicture[108 * framePictureWidth + 336] = 0x030303; // brightness 9: dark
    lightPenReadService();
    EXPECT_TRUE(cpu.CC & ccC);
    EXPECT_TRUE(nothingWritten(stack + 6));

    // Brightness is the sum of the three colour components: 3 + 3 + 3 = 9 is refused, while 0 + 10
    // + 0 = 10 is accepted. The two values pin the threshold from both sides.
    framePicture[108 * framePictureWidth + 336] = 0x000A00; // brightness 10
    cpu.CC = 0;
    lightPenReadService();
    EXPECT_FALSE(cpu.CC & ccC);
    expectPosition(stack + 6, 160, 100);
}

TEST_F(PointerServicesTest, LightPenBeyondTheSidesReportsTheEdgeColumn) {
    struct Case {
        int x, column, pixel;
    };
    // In a 672 x 216 area: half-column = x / 2, column = half-column - 8.
    const Case cases[] = {{0, 0, 16},  {15, 0, 16},     {16, 0, 16},     {17, 0, 16},
                          {18, 1, 18}, {655, 319, 654}, {656, 319, 654}, {671, 319, 654}};
    pictureWidth = 672;
    pictureHeight = 216;
    for (const Case& c : cases) {
        // The whole frame is blackened again for each case, otherwise the pixel lit for the
        // previous one could satisfy the pen.
        for (uint32_t& pixel : framePicture)
            pixel = 0;
        framePicture[50 * framePictureWidth + c.pixel] = 0xFFFFFF; // only the pixel the pen must look at
        setPointer(c.x, 50);
        cpu.CC = 0;
        lightPenReadService();
        EXPECT_FALSE(cpu.CC & ccC) << "x " << c.x;
        expectPosition(stack + 6, c.column, 42);
    }
}

TEST_F(PointerServicesTest, LightPenReportsNothingOutsideTheActiveLinesOrWithoutAPen) {
    struct Case {
        const char* what;
        int x, y, width, height, lightPen;
    };
    // The picture stays white here, so a refusal cannot come from darkness. The border cases are
    // the nearest misses: y 15 halves to row 7 and y 416 to row 208, while the active rows run
    // from 8 to 207.
    const Case cases[] = {
        {"pointer outside the window", -1, -1, 1344, 432, 1},
        {"no light pen", 672, 216, 1344, 432, 0},
        {"no picture width", 672, 216, 0, 432, 1},
        {"no picture height", 672, 216, 1344, 0, 1},
        {"top border", 672, 15, 1344, 432, 1},
        {"bottom border", 672, 416, 1344, 432, 1},
        {"below the window", 672, 5000, 1344, 432, 1},
        {"above the window", 672, -40, 1344, 432, 1},
    };
    for (const Case& c : cases) {
        setPointer(c.x, c.y);
        pictureWidth = c.width;
        pictureHeight = c.height;
        // Set again for each case, because the row without a pen would otherwise switch it off for
        // the rows after it.
        options.lightPen = c.lightPen;
        cpu.CC = 0;
        lightPenReadService();
        EXPECT_EQ(cpu.CC, ccC) << c.what;
        EXPECT_TRUE(nothingWritten(stack + 6)) << c.what;
    }
}

TEST_F(PointerServicesTest, FirstAndLastActiveLines) {
    setPointer(672, 16); // row 8
    lightPenReadService();
    expectPosition(stack + 6, 160, 0);
    setPointer(672, 415); // row 207
    lightPenReadService();
    expectPosition(stack + 6, 160, 199);
}

TEST_F(PointerServicesTest, HugePointerCoordinatesDoNotOverflow) {
    // Scaling by the frame width multiplies 2000000000 by 672, far beyond a 32-bit int. A product
    // that wrapped could land on a valid spot; the services must still see a pointer below the
    // active lines.
    setPointer(2000000000, 2000000000);
    cpu.CC = 0;
    lightPenReadService();
    EXPECT_EQ(cpu.CC, ccC);
    mouseReadService();
    EXPECT_EQ(cpu.CC, ccC);
}

TEST_F(PointerServicesTest, MouseReportsThePositionTwiceAndClampsTheColumn) {
    for (uint32_t& pixel : framePicture)
        pixel = 0;         // the mouse does not look at the picture
    setPointer(1340, 100); // right border
    cpu.CC = ccC;
    mouseReadService();
    EXPECT_FALSE(cpu.CC & ccC);
    expectPosition(stack + 6, 319, 42);
    expectPosition(0x207A, 319, 42);
    // The line is not clamped as the column is: y 430 gives row 215, beyond row 207, so the read
    // is refused and the earlier result stays in memory.
    setPointer(3, 430); // left border, bottom border
    mouseReadService();
    EXPECT_TRUE(cpu.CC & ccC);
    expectPosition(0x207A, 319, 42); // unchanged
    setPointer(3, 300);
    mouseReadService();
    expectPosition(stack + 6, 0, 142);
}

TEST_F(PointerServicesTest, MouseWithoutAPointerReportsNothing) {
    setPointer(-1, -1);
    mouseReadService();
    EXPECT_TRUE(cpu.CC & ccC);
    EXPECT_TRUE(nothingWritten(stack + 6));
    EXPECT_TRUE(nothingWritten(0x207A));
}

TEST_F(PointerServicesTest, MouseSwitchedOffReportsColumn0Line0) {
    // With the mouse off, the missing pointer no longer matters: the service succeeds and writes
    // zeros over the 0xEE marks, unlike the test above, where the same pointer is refused.
    options.mouse = 0;
    setPointer(-1, -1);
    cpu.CC = ccC;
    mouseReadService();
    EXPECT_FALSE(cpu.CC & ccC);
    expectPosition(stack + 6, 0, 0);
    expectPosition(0x207A, 0, 0);
}

TEST_F(PointerServicesTest, MouseButtonsService) {
    setMouseButtons(2);
    cpu.CC = ccN;
    mouseButtonsService();
    EXPECT_EQ(cpu.A, 2);
    EXPECT_EQ(cpu.CC, ccN | ccC | ccZ);

    // The host buttons still stand at 2, so the change to A = 3 with C and Z clear comes from the
    // option alone. N survives both calls.
    options.mouse = 0;
    cpu.CC = ccN;
    mouseButtonsService();
    EXPECT_EQ(cpu.A, 3);
    EXPECT_EQ(cpu.CC, ccN);
}

TEST_F(PointerServicesTest, ResultsWrapAroundTheTopOfMemoryThroughTheDecoder) {
    // 0xFFFC + 6 is 0x10002, which must be cut to 16 bits. The low column byte then falls at
    // 0x0003 and the line at 0x0005, and both are checked in `ram` itself to show where the
    // decoder stored them.
    cpu.S = 0xFFFC; // S+6.. lies at 0x0002..0x0005, in the video plane
    setPointer(672, 216);
    lightPenReadService();
    EXPECT_EQ(ram[0x0003], 160);
    EXPECT_EQ(ram[0x0005], 100);
}

} // namespace
