// Keyboard simulation through the runner: text typed into the built-in firmware's line editor, from the
// command line and from a file, read back from the screen.

#include <algorithm>
#include <string>
#include <vector>

#include "firmware_fixture.h"
#include "tests/support/k7_builder.h"

namespace {

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST_F(FirmwareRunTest, TypedTextIsEditedAndRunAsIfTypedOnTheKeyboard) {
    ASSERT_EQ(run(glyphAtlasSteps("atlas.bmp")), 0) << said;
    const GlyphAtlas atlas = glyphAtlas(readShot("atlas.bmp"));
    // Lines ended by a line feed alone, as files are on this host, and by a carriage return and a line feed.
    writeText(pathOf("lines.txt"), "CLS\nTyped from a file\r\n");
    ASSERT_EQ(run({"--option", "screenshotFormat=1", "--frames", "30", "--type",
                   "HELP\\nPrint this: (\xC3\xA9)\\n", "--frames", "5", "--screenshot", "typed.bmp",
                   "--type-file", "lines.txt", "--frames", "5", "--screenshot", "file.bmp"}),
              0)
        << said;
    const std::vector<std::string> typed = screenLines(readShot("typed.bmp"), atlas);
    EXPECT_TRUE(hasLine(typed, "> HELP")) << typed[15];
    EXPECT_TRUE(hasLine(typed, "Commands, in either case:"));
    // The accent sequence reaches the editor, which keeps the letter.
    EXPECT_TRUE(hasLine(typed, "> Print this: (e)"));
    const std::vector<std::string> file = screenLines(readShot("file.bmp"), atlas);
    EXPECT_EQ(file[0], "> Typed from a file");
}

namespace {

// A tape holding one program for 0x3000.
K7Bytes programTape(const K7Bytes& code) {
    K7Bytes tape;
    appendMo5File(tape, "PROGRAM", "BIN", mo5MachineCodeFile, mo5BinaryMode,
                  mo5MachineCode(0x3000, code, 0x3000));
    return tape;
}

} // namespace

TEST_F(FirmwareRunTest, TypingEndsOnceTheProgramItStartsHasTakenTheLastCharacter) {
    // A program that never waits for a key: counting at 0x3100 for ever.
    writeFile("counts.k7", programTape({0x7C, 0x31, 0x00, 0x20, 0xFB})); // INC $3100, BRA back
    ASSERT_EQ(run({"--tape", "counts.k7", "--frames", "30", "--type", "LOAD\\n", "--frames", "5", "--dump",
                   "3100:3100:count.bin"}),
              0)
        << said;
    const K7Bytes count = readFile("count.bin");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_NE(count[0], 0x00); // power-on RAM there is 0x00
    // A program that reads keys gets only what is typed: no blank after the text.
    writeFile("reads.k7", programTape({0xBD, 0xF1, 0xFD, // JSR $F1FD: GETC's keyboard read, B 0 for none
                                       0x27, 0xFB,       // BEQ back
                                       0xF7, 0x31, 0x00, // STB $3100
                                       0x20, 0xF6}));    // BRA back
    ASSERT_EQ(run({"--tape", "reads.k7", "--frames", "30", "--type", "LOAD\\n", "--frames", "5", "--dump",
                   "3100:3100:none.bin", "--type", "Q", "--frames", "1", "--dump", "3100:3100:q.bin"}),
              0)
        << said;
    EXPECT_EQ(readFile("none.bin"), K7Bytes{0x00}); // as at power-on
    EXPECT_EQ(readFile("q.bin"), K7Bytes{'Q'});
    // A program that ends the run while the rest of the text waits to be typed.
    writeFile("ends.k7", programTape({0x86, 0x07, 0xB7, 0xA9, 0x00, 0x20, 0xFE})); // LDA #7, STA $A900, BRA *
    EXPECT_EQ(run({"--tape", "ends.k7", "--exit-port", "A900", "--frames", "30", "--type", "LOAD\\nMORE\\n"}),
              7)
        << said;
    EXPECT_EQ(said, "");
}
