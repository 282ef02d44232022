// The built-in monitor's graphics calls: FRM0 and FRM1, PLOT, GETP, DRAW, CHPL and GETS, read back
// from the video memory.

#include <gtest/gtest.h>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "machine/memory.h"
#include "monitor_fixture.h"

namespace {

class GraphicsCalls : public MonitorTest {
  protected:
    void SetUp() override {
        MonitorTest::SetUp();
        call(0x02, {0, 0x0C}); // PUTC 0x0C: a clear screen, white on blue
    }
    static bool pointSet(int x, int y) { return formByte(y * 40 + x / 8) & (0x80 >> (x % 8)); }
    static int groupColours(int x, int y) { return colourByte(y * 40 + x / 8); }
    static Outcome plot(int x, int y) { return call(0x10, {0x11, 0x22, x, y}); }
};

TEST_F(GraphicsCalls, PlotSetsOrClearsAPointAsFormeSays) {
    struct Case {
        int forme, x, y;
        bool set;
        int colours; // of the point's group of 8
    } cases[] = {
        {0x03, 0, 0, true, 0x34},     {0x0E, 319, 199, true, 0xE4},
        {0x07, 161, 100, true, 0x74}, {-16, 161, 100, false, 0x70}, // -16: cleared, the background black
        {-1, 9, 3, false, 0x7F},                                    // -1: background orange
    };
    for (const auto& c : cases) {
        poke(page::forme, {uint8_t(c.forme)});
        const Outcome o = plot(c.x, c.y);
        ASSERT_TRUE(o.returned);
        EXPECT_EQ(pointSet(c.x, c.y), c.set) << c.x << ", " << c.y;
        EXPECT_EQ(groupColours(c.x, c.y), c.colours) << c.x << ", " << c.y;
        EXPECT_EQ(peekWord(page::plotX), c.x);
        EXPECT_EQ(peekWord(page::plotY), c.y);
        EXPECT_EQ(o.out.a, 0x11);
        EXPECT_EQ(o.out.b, 0x22);
        // GETP reads the colour back: the foreground of a set point, the background of a clear one.
        const Outcome back = call(0x14, {0x11, 0x22, c.x, c.y});
        EXPECT_EQ(back.out.b, c.set ? c.colours >> 4 : c.colours & 0x0F);
        EXPECT_EQ(back.out.cc & ccC, 0);
    }
    // Neighbours untouched; off the screen nothing, and GETP sets C.
    EXPECT_FALSE(pointSet(160, 100));
    EXPECT_FALSE(pointSet(162, 100));
    poke(page::forme, {3});
    plot(320, 5);
    plot(5, 200);
    EXPECT_EQ(formByte(5 * 40), 0);
    EXPECT_NE(call(0x14, {0, 0x55, 320, 0}).out.cc & ccC, 0);
    // With STATUS bit 4 the colours stay.
    poke(page::status, {uint8_t(peek(page::status) | 0x10)});
    poke(page::forme, {2});
    plot(100, 150);
    EXPECT_TRUE(pointSet(100, 150));
    EXPECT_EQ(groupColours(100, 150), 0x74);
}

TEST_F(GraphicsCalls, DrawJoinsTheLastPointToXYWithEveryPointBetween) {
    struct Case {
        int x0, y0, x1, y1;
        int points;
    } cases[] = {
        {10, 10, 30, 10, 21},     {50, 80, 50, 20, 61}, {0, 0, 40, 20, 41},
        {200, 150, 190, 190, 41}, {7, 7, 7, 7, 1},
    };
    poke(page::forme, {1});
    for (const auto& c : cases) {
        call(0x02, {0, 0x0C});
        pokeWord(page::plotX, c.x0);
        pokeWord(page::plotY, c.y0);
        const Outcome o = call(0x0E, {0x11, 0x22, c.x1, c.y1});
        ASSERT_TRUE(o.returned);
        EXPECT_TRUE(pointSet(c.x0, c.y0));
        EXPECT_TRUE(pointSet(c.x1, c.y1));
        int count = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                count += pointSet(x, y);
        EXPECT_EQ(count, c.points) << c.x1 << ", " << c.y1;
        EXPECT_EQ(peekWord(page::plotX), c.x1);
        EXPECT_EQ(peekWord(page::plotY), c.y1);
        EXPECT_EQ(o.out.x, c.x1);
        EXPECT_EQ(o.out.y, c.y1);
    }
    // A point of the middle of the diagonal is on it.
    call(0x02, {0, 0x0C});
    pokeWord(page::plotX, 0);
    pokeWord(page::plotY, 0);
    call(0x0E, {0, 0, 100, 100});
    EXPECT_TRUE(pointSet(50, 50));
}

TEST_F(GraphicsCalls, CharactersInCellsAndGetsReadsThemBack) {
    // CHPL writes CHDRAW in the cell X, Y; PLOT does too while CHDRAW is a character.
    poke(page::chdraw, {'M'});
    call(0x12, {0, 0, 5, 3});
    EXPECT_EQ(cellForm(3, 5), glyph('M'));
    poke(page::chdraw, {'K'});
    call(0x10, {0, 0, 39, 24});
    EXPECT_EQ(cellForm(24, 39), glyph('K'));
    EXPECT_EQ(peek(page::row), 0) << "the cursor stays";
    // DRAW with a character: a line of cells.
    pokeWord(page::plotX, 1);
    pokeWord(page::plotY, 10);
    poke(page::chdraw, {'*'});
    call(0x0E, {0, 0, 4, 10});
    for (int column = 1; column <= 4; ++column)
        EXPECT_EQ(cellForm(10, column), glyph('*')) << column;
    // GETS: X the column, A the row.
    call(0x02, {0, 0x1F});
    call(0x02, {0, 0x47});
    call(0x02, {0, 0x48});
    call(0x02, {0, 'q'});
    struct Case {
        int column, row, character;
    } cases[] = {{8, 7, 'q'}, {5, 3, 'M'}, {39, 24, 'K'}, {0, 0, ' '}, {40, 0, 0}, {0, 25, 0}};
    for (const auto& c : cases) {
        const Outcome o = call(0x1A, {c.row, 0x55, c.column, 0x1234});
        EXPECT_EQ(o.out.b, c.character) << c.column << ", " << c.row;
        EXPECT_EQ(o.out.a, c.row);
        EXPECT_EQ(o.out.x, c.column);
    }
    // A cell that shows no character of the font reads 0.
    writeByte(0xA7C0, readByte(0xA7C0) | 1);
    writeByte(12 * 320 + 20, 0x81);
    EXPECT_EQ(call(0x1A, {12, 0, 20}).out.b, 0);
}

TEST_F(GraphicsCalls, Frm0AndFrm1ChooseThePlaneAt0x0000) {
    call(0x06, {1, 2, 3, 4});
    EXPECT_EQ(planeSelect, 1);
    const Outcome o = call(0x04, {1, 2, 3, 4});
    EXPECT_EQ(planeSelect, 0);
    EXPECT_EQ(o.out.a, 1);
    EXPECT_EQ(o.out.y, 4);
}

} // namespace
