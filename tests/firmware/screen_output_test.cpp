// PUTC on the built-in monitor: characters, control codes and sequences, read back from the screen
// memory and the monitor page.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cpu/memory_map.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "monitor_fixture.h"

namespace {

class ScreenOutput : public MonitorTest {
  protected:
    // PUTC for each byte, from a program at 0x3000.
    static Outcome print(const std::vector<uint8_t>& bytes, const Registers& in = {}) {
        // Each byte becomes four bytes of program. The LDB overwrites the caller's B, so `in.b`
        // never reaches PUTC and B comes back unfit for a check against it.
        std::vector<uint8_t> code;
        for (const uint8_t b : bytes)
            code.insert(code.end(), {0xC6, b, 0x3F, 0x02}); // ldb #b; swi; fcb PUTC
        // The cycle limit covers the whole text, not each character, so it is 20 times the
        // default.
        return run(0x3000, code, in, 4000000);
    }
    static Outcome print(const char* text) { return print(bytesOf(text)); }
    // The screen as a start leaves it: the whole-screen window, white on blue, no attributes, cleared.
    static void freshScreen() {
        // The window and colour are set before the 0x0C is printed, because the clear works inside
        // the current window. Settings left by an earlier print stay in the monitor page until
        // this puts them back.
        poke(page::windowTop, {0});
        poke(page::windowBottom, {24});
        poke(page::colour, {0x74});
        poke(page::attributes, {0});
        poke(0x202C, {0}); // PAGFLG
        print("\x0C");
    }
    static std::vector<int> blank() { return std::vector<int>(8, 0); }
    static std::vector<int> colours(int c) { return std::vector<int>(8, c); }
    static std::pair<int, int> cursor() { return {peek(page::row), peek(page::column)}; }
};

struct Cell {
    int row, column;
    char c; // ' ' a blank cell
};

TEST_F(ScreenOutput, CharactersAndControlCodesLandWhereTheyShould) {
    std::string forty(40, 'x');
    struct Case {
        const char* name;
        // A literal is split where a hex digit follows an escape: \x4A directly followed by B
        // would be read as the single escape \x4AB.
        std::string bytes;
        // Only the cells listed are compared, so a case names the blanks that matter to it as well
        // as the letters.
        std::vector<Cell> cells;
        // Row, then column, after the last byte. In moves, 0x40 is added to each: 0x45 0x4A is row
        // 5, column 10, while 0x59 (row 25) and 0x68 (column 40) are just off the screen.
        std::pair<int, int> cursor;
    } cases[] = {
        {"a character", "A", {{0, 0, 'A'}}, {0, 1}},
        {"0x1F positions, row first, from 0x40",
         "\x1F\x45\x4A"
         "B",
         {{5, 10, 'B'}},
         {5, 11}},
        {"0x0D 0x0A ends one line", "X\r\nY", {{0, 0, 'X'}, {1, 0, 'Y'}}, {1, 1}},
        {"0x0D alone ends it too", "X\rY", {{1, 0, 'Y'}}, {1, 1}},
        {"0x0A alone keeps the column", "X\nY", {{1, 1, 'Y'}, {1, 0, ' '}}, {1, 2}},
        {"two 0x0D are two lines", "X\r\rY", {{2, 0, 'Y'}}, {2, 1}},
        {"0x08 from the first column", "\x1F\x42\x40\x08Z", {{1, 39, 'Z'}}, {2, 0}},
        {"0x0B and 0x09", "\x1F\x45\x45\x0B\x09W", {{4, 6, 'W'}}, {4, 7}},
        {"0x1E homes", "\x1F\x45\x45\x1EH", {{0, 0, 'H'}}, {0, 1}},
        {"0x18 erases to the end", "ABCD\x1F\x40\x41\x18", {{0, 0, 'A'}, {0, 1, ' '}, {0, 3, ' '}}, {0, 1}},
        {"0x1C inserts", "ABC\x1F\x40\x41\x1C", {{0, 0, 'A'}, {0, 1, ' '}, {0, 2, 'B'}, {0, 3, 'C'}}, {0, 1}},
        {"0x1D deletes", "ABC\x1F\x40\x41\x1D", {{0, 0, 'A'}, {0, 1, 'C'}, {0, 2, ' '}}, {0, 1}},
        {"0x1C at the last column", "\x1F\x40\x67Q\x08\x1C", {{0, 39, ' '}}, {0, 39}},
        {"past the last column", forty + "y", {{0, 39, 'x'}, {1, 0, 'y'}}, {1, 1}},
        {"the last row scrolls", "T\x1F\x58\x40Q\r", {{23, 0, 'Q'}, {24, 0, ' '}, {0, 0, ' '}}, {24, 0}},
        {"0x0C clears and homes", "ABC\x1F\x45\x45\x0C", {{0, 0, ' '}, {0, 2, ' '}}, {0, 0}},
        {"an unknown code does nothing",
         "A\x01\x03\x1A"
         "B",
         {{0, 0, 'A'}, {0, 1, 'B'}},
         {0, 2}},
        {"a cursor move off the screen is ignored",
         "\x1F\x59\x40\x1F\x40\x68"
         "A",
         {{0, 0, 'A'}},
         {0, 1}},
    };
    for (const Case& c : cases) {
        // Cases scroll, insert and erase, so each needs its own cleared screen or its blanks would
        // hold the last case's letters.
        freshScreen();
        ASSERT_TRUE(print(bytesOf(c.bytes.c_str())).returned) << c.name;
        for (const Cell& cell : c.cells) {
            EXPECT_EQ(cellForm(cell.row, cell.column), cell.c == ' ' ? blank() : glyph(cell.c))
                << c.name << ": " << cell.row << ", " << cell.column;
            // Blank cells are checked too: clearing, scrolling and inserting must leave the colour
            // plane at 0x74 as well as empty the pixels.
            EXPECT_EQ(cellColours(cell.row, cell.column), colours(0x74)) << c.name;
        }
        EXPECT_EQ(cursor(), c.cursor) << c.name;
    }
}

TEST_F(ScreenOutput, TheWindowScrollsAloneAndPageModeGoesBackToItsTop) {
    freshScreen();
    // The window's rows in decimal: first 0x20 + tens, 0x20 + units; last 0x10 + tens, 0x10 + units.
    print("T\x1F\x20\x25\x1F\x11\x10\x1F\x4A\x40S\r");
    // 0x20 0x25 gives first row 5 and 0x11 0x10 gives last row 10. S is printed on row 10, and its
    // 0x0D scrolls rows 5 to 10 up by one, leaving T on row 0 alone.
    EXPECT_EQ(peek(page::windowTop), 5);
    EXPECT_EQ(peek(page::windowBottom), 10);
    EXPECT_EQ(cellForm(9, 0), glyph('S'));
    EXPECT_EQ(cellForm(10, 0), blank());
    EXPECT_EQ(cellForm(0, 0), glyph('T'));
    EXPECT_EQ(cursor(), (std::pair<int, int>{10, 0}));
    // 0x0C clears the window only; 0x1E homes to its top.
    print("\x1F\x40\x45U\x0C");
    EXPECT_EQ(cellForm(0, 5), glyph('U'));
    EXPECT_EQ(cellForm(9, 0), blank());
    EXPECT_EQ(cursor(), (std::pair<int, int>{5, 0}));
    // A last row above the first is refused.
    print("\x1F\x10\x13");
    // 0x10 0x13 asks for last row 3, above first row 5, so 10 stays.
    EXPECT_EQ(peek(page::windowBottom), 10);
    // Page mode: from the window's last row, back to its first.
    print("\x1B\x7A\x1F\x4A\x40P\r");
    // P is still on row 10: the 0x0D moved the cursor without scrolling the window.
    EXPECT_EQ(cellForm(10, 0), glyph('P'));
    EXPECT_EQ(cursor(), (std::pair<int, int>{5, 0}));
    print("\x1B\x78"); // scrolling again
    print("\x1F\x4A\x40R\r");
    EXPECT_EQ(cellForm(9, 0), glyph('R'));
}

// Widens a form byte to two by turning bit n into bits 2n and 2n + 1. For 0x81, bit 0 gives 0x0003
// and bit 7 gives 0xC000, so the result is {0xC0, 0x03}, left byte first.
std::vector<int> doubled(int byte) {
    int wide = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (byte & (1 << bit)) wide |= 3 << (2 * bit);
    return {wide >> 8, wide & 0xFF};
}

TEST_F(ScreenOutput, EscapeSequencesSetColoursBorderSizesAndVideo) {
    freshScreen();
    print("\x1B\x41\x1B\x52"
          "C");
    // 0x41 sets foreground 1 and 0x52 background 2; the colour byte holds the foreground in its
    // high four bits and the background in its low four.
    EXPECT_EQ(peek(page::colour), 0x12);
    EXPECT_EQ(cellColours(0, 0), colours(0x12));
    EXPECT_EQ(cellForm(0, 0), glyph('C'));

    print("\x1B\x6B");
    // 0x6B is 0x60 + 11.
    EXPECT_EQ(borderColour, 11);

    // Inverse video, then normal again.
    freshScreen();
    print("\x1B\x7B"
          "E\x1B\x7C"
          "E");
    std::vector<int> inverse;
    // Inverse video shows in the form plane: each pixel bit of the glyph is flipped.
    for (const int line : glyph('E'))
        inverse.push_back(line ^ 0xFF);
    EXPECT_EQ(cellForm(0, 0), inverse);
    EXPECT_EQ(cellForm(0, 1), glyph('E'));

    // Transparent: the pixels only, the colours stay.
    freshScreen();
    print("\x1B\x75\x1B\x42"
          "F\x1B\x74"
          "G");
    EXPECT_EQ(cellForm(0, 0), glyph('F'));
    // Foreground 2 was chosen while transparent, so F's cell keeps 0x74. The choice still holds
    // for G, printed after 0x74 ends the mode, which gets 0x24: foreground 2 on the unchanged
    // background 4.
    EXPECT_EQ(cellColours(0, 0), colours(0x74));
    EXPECT_EQ(cellColours(0, 1), colours(0x24));

    // Double size at row 5: two columns wide, its top half in row 4; the cursor moves two columns.
    freshScreen();
    print("\x1F\x45\x45\x1B\x73"
          "D\x1B\x70");
    const std::vector<int> d = glyph('D');
    for (int line = 0; line < 16; ++line) {
        const std::vector<int> expected = doubled(d[size_t(line / 2)]);
        const int at = 4 * 320 + line * 40 + 5;
        EXPECT_EQ(formByte(at), expected[0]) << line;
        EXPECT_EQ(formByte(at + 1), expected[1]) << line;
        EXPECT_EQ(colourByte(at), 0x74);
        EXPECT_EQ(colourByte(at + 1), 0x74);
    }
    EXPECT_EQ(cursor(), (std::pair<int, int>{5, 7}));
    EXPECT_EQ(peek(page::attributes) & 3, 0);

    // The whole screen's foreground, then background, and COLOUR with them.
    freshScreen();
    print("A\x1B\x20\x43");
    // 0x43 changes only the foreground, 0x74 to 0x34, and 0x51 below only the background, 0x34 to
    // 0x31. Cell (24, 39) was never printed on, so blank cells are recoloured too.
    EXPECT_EQ(cellColours(0, 0), colours(0x34));
    EXPECT_EQ(cellColours(24, 39), colours(0x34));
    print("\x1B\x20\x51");
    EXPECT_EQ(cellColours(12, 20), colours(0x31));
    EXPECT_EQ(peek(page::colour), 0x31);
}

TEST_F(ScreenOutput, AnAccentedLetterGetsItsMarks) {
    struct Case {
        char accent, letter;
        int topLine, secondLine, bottomLine; // added to the letter's
    } cases[] = {
        {0x41, 'e', 0x20, 0x10, 0}, {0x42, 'e', 0x08, 0x10, 0}, {0x43, 'a', 0x10, 0x28, 0},
        {0x48, 'i', 0x00, 0x28, 0}, {0x4B, 'c', 0, 0, 0x10},
    };
    for (const Case& c : cases) {
        freshScreen();
        // The closing 0 is needed because print measures the text with strlen.
        const char text[] = {0x16, c.accent, c.letter, 'z', 0};
        print(text);
        std::vector<int> expected = glyph(c.letter);
        // The marks are ORed into the plain glyph, whose element 0 is the top line and 7 the
        // bottom one. For 'e' after 0x41, that adds 0x20 to the top line and 0x10 to the next.
        expected[0] |= c.topLine;
        expected[1] |= c.secondLine;
        expected[7] |= c.bottomLine;
        EXPECT_EQ(cellForm(0, 0), expected) << c.letter;
        EXPECT_EQ(cellForm(0, 1), glyph('z')) << "the sequence is over";
    }
}

TEST_F(ScreenOutput, CodesFrom0x80AreDrawnFromUserafOnceItIsSet) {
    freshScreen();
    poke(0x4000, {1, 2, 3, 4, 5, 6, 7, 8}); // character 0x80, from its bottom line
    pokeWord(page::useraf, 0x4000);
    print("\x80");
    EXPECT_EQ(cursor(), (std::pair<int, int>{0, 0})) << "nothing without the flag";
    EXPECT_EQ(cellForm(0, 0), blank());
    // The flag is the byte after the pointer's two. The cursor has not moved, so the second print
    // lands in the same cell.
    poke(page::useraf + 2, {1});
    print("\x80");
    EXPECT_EQ(cellForm(0, 0), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
    // GENPTR likewise for 0x20..0x7F.
    pokeWord(page::genptr, 0x4000 - 8 * ('A' - 0x20));
    // The pointer is 0x4000 - 0x108 = 0x3EF8, which puts 'A' on the eight bytes already at 0x4000.
    // glyph() would now read this font too, hence the literal values below.
    poke(page::genptr + 2, {1});
    print("A");
    EXPECT_EQ(cellForm(0, 1), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(ScreenOutput, PutcKeepsTheRegistersAndThePlaneTheCallerChose) {
    freshScreen();
    for (const int plane : {0, 1}) {
        // Only bit 0 selects the plane; the port's other bits are written back as read.
        writeByte(0xA7C0, (readByte(0xA7C0) & 0xFE) | plane);
        // The text recolours the screen, draws a letter, moves the cursor and clears, so PUTC has
        // to work on both planes before handing back the caller's one.
        const Outcome o = print(bytesOf("\x1B\x20\x41Z\r\x1F\x45\x45\x0C"), {0x12, 0x34, 0x5678, 0x9ABC});
        ASSERT_TRUE(o.returned);
        EXPECT_EQ(o.out.a, 0x12);
        EXPECT_EQ(o.out.x, 0x5678);
        EXPECT_EQ(o.out.y, 0x9ABC);
        EXPECT_EQ(planeSelect, plane);
    }
}

} // namespace
