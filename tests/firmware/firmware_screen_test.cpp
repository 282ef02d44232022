// The built-in firmware seen from outside, through the runner: its start screen, the line editor and
// the commands.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "firmware_fixture.h"

namespace {

constexpr int promptRow = 15;  // where the first prompt stands after the start screen
constexpr int bootFrames = 30; // the firmware is at its prompt by then

std::vector<std::string> bootThen(const std::vector<std::string>& steps) {
    return Steps{"--option", "screenshotFormat=1", "--frames", std::to_string(bootFrames)} + steps;
}

TEST_F(FirmwareRunTest, StartScreenIsTheReferencePicture) {
    ASSERT_EQ(run({"--option", "screenshotFormat=1", "--frames", "100", "--screenshot", "boot.bmp"}), 0)
        << said;
    EXPECT_EQ(readShot("boot.bmp").width, 336);
    expectReferencePicture(pathOf("boot.bmp"), "firmware-boot.bmp");
}

TEST_F(FirmwareRunTest, TypedKeysEchoInBothCasesAndEffErases) {
    // "This is VEXMIR" also stands at the start of the first line of the start screen, in the same colours.
    const std::string text = "This is VEXMIR";
    ASSERT_EQ(run(bootThen(typing(text + "Q") + Steps{"--press", "EFF", "--frames", "2", "--release", "EFF",
                                                      "--frames", "2", "--screenshot", "typed.bmp", "--dump",
                                                      "2100:2110:line.bin"})),
              0)
        << said;
    const Picture shot = readShot("typed.bmp");
    ASSERT_EQ(shot.width, 336);
    for (int i = 0; i < int(text.size()); ++i)
        EXPECT_EQ(cellPixels(shot, 2 + i, promptRow), cellPixels(shot, i, 4)) << "character " << i;
    // The erased Q: an empty cell, or the cursor over it, either way one colour.
    const std::vector<uint32_t> erased = cellPixels(shot, 2 + int(text.size()), promptRow);
    EXPECT_EQ(std::vector<uint32_t>(64, erased[0]), erased);
    const std::vector<uint8_t> line = readFile("line.bin");
    ASSERT_EQ(line.size(), 17u);
    EXPECT_EQ(std::string(line.begin(), line.begin() + int(text.size())), text);
}

TEST_F(FirmwareRunTest, AHeldKeyRepeatsAfterSevenTenthsOfASecondThenEveryThreeFrames) {
    ASSERT_EQ(run(bootThen(Steps{"--press", "A", "--frames", "20", "--release", "A", "--frames", "2",
                                 "--press", "B", "--frames", "50", "--release", "B", "--frames", "2",
                                 "--dump", "2100:210F:line.bin"})),
              0)
        << said;
    // A: 20 frames, once. B: once, again 35 frames later, then every 3 frames: 6 in 50 frames.
    const std::vector<uint8_t> line = readFile("line.bin");
    EXPECT_EQ(std::string(line.begin(), line.begin() + 7), "ABBBBBB");
    EXPECT_NE(line[7], 'B');
}

TEST_F(FirmwareRunTest, StopDropsTheLineAndRazClearsTheScreenKeepingIt) {
    ASSERT_EQ(run(glyphAtlasSteps("atlas.bmp")), 0) << said;
    const GlyphAtlas atlas = glyphAtlas(readShot("atlas.bmp"));
    const Steps stop = {"--press", "STOP", "--frames", "2", "--release", "STOP", "--frames", "2"};
    const Steps raz = {"--press", "RAZ", "--frames", "2", "--release", "RAZ", "--frames", "10"};
    ASSERT_EQ(
        run(bootThen(typing("HEL") + stop + typing("AB") + raz + typing("C") +
                     Steps{"--frames", "2", "--screenshot", "edit.bmp", "--dump", "2100:2102:line.bin"})),
        0)
        << said;
    std::vector<std::string> lines = screenLines(readShot("edit.bmp"), atlas);
    // The first row ends with the cursor, shown or not.
    ASSERT_GE(lines[0].size(), 5u);
    EXPECT_EQ(lines[0].substr(0, 5), "> ABC");
    for (int row = 1; row < 25; ++row)
        EXPECT_EQ(lines[size_t(row)], "") << row;
    const std::vector<uint8_t> line = readFile("line.bin");
    EXPECT_EQ(std::string(line.begin(), line.end()), "ABC");
}

TEST_F(FirmwareRunTest, HelpAndAnUnknownCommandAnswerTheSameInEitherCase) {
    ASSERT_EQ(run(bootThen(typing("HELP\nFOO\n") + Steps{"--frames", "60", "--screenshot", "upper.bmp"})), 0)
        << said;
    ASSERT_EQ(run(bootThen(typing("hElp\nfoo\n") + Steps{"--frames", "60", "--screenshot", "lower.bmp"})), 0)
        << said;
    const Picture upper = readShot("upper.bmp"), lower = readShot("lower.bmp");
    ASSERT_EQ(upper.width, 336);
    ASSERT_EQ(lower.width, 336);
    expectReferencePicture(pathOf("upper.bmp"), "firmware-commands.bmp");
    // The same screen but for the two typed words: the cells that differ lie in columns 2..5 of two rows.
    std::vector<int> rows;
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 40; ++column) {
            if (cellPixels(upper, column, row) == cellPixels(lower, column, row)) continue;
            EXPECT_TRUE(column >= 2 && column <= 5) << column << ", " << row;
            if (rows.empty() || rows.back() != row) rows.push_back(row);
        }
    EXPECT_EQ(rows.size(), 2u);
}

TEST_F(FirmwareRunTest, ClsLeavesOnlyThePromptOnAnEmptyScreen) {
    ASSERT_EQ(run(bootThen(Steps{"--screenshot", "before.bmp"} + typing("CLS\n") +
                           Steps{"--frames", "10", "--screenshot", "after.bmp"})),
              0)
        << said;
    const Picture before = readShot("before.bmp"), after = readShot("after.bmp");
    ASSERT_EQ(after.width, 336);
    const std::vector<uint32_t> empty = cellPixels(before, 39, 24);
    EXPECT_EQ(std::vector<uint32_t>(64, empty[0]), empty);
    for (int column = 0; column < 2; ++column)
        EXPECT_EQ(cellPixels(after, column, 0), cellPixels(before, column, promptRow)) << "prompt " << column;
    for (int row = 0; row < 25; ++row)
        for (int column = row == 0 ? 3 : 0; column < 40; ++column)
            EXPECT_EQ(cellPixels(after, column, row), empty) << column << ", " << row;
}

TEST_F(FirmwareRunTest, FrameInterruptCountsEveryFrameOf19968Cycles) {
    // The interrupt handler counts frames at 0x2027 (big-endian): at the prompt nothing masks it, so
    // 150 frames later it has counted exactly 150 more.
    ASSERT_EQ(
        run({"--frames", "100", "--dump", "2027:2028:a.bin", "--frames", "150", "--dump", "2027:2028:b.bin"}),
        0)
        << said;
    const std::vector<uint8_t> a = readFile("a.bin"), b = readFile("b.bin");
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    const int before = a[0] * 256 + a[1], after = b[0] * 256 + b[1];
    EXPECT_GT(before, 50); // counting from the end of the set-up
    EXPECT_EQ(after - before, 150);
}

} // namespace
