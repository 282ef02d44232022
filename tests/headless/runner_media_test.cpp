// The runner's media options: a tape and a cartridge named on the command line are mounted by the
// first hard reset, as the media of the settings are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner_fixture.h"
#include "ui/message_table.h"

namespace {

// A system ROM whose reset code sets a stack, reads two tape bytes through the monitor's patched byte
// routine into 0x2100 and 0x2101, writes 0x5A through the write routine, then waits.
std::vector<uint8_t> tapeProgramRom() {
    const std::vector<uint8_t> code = {
        0x10, 0xCE, 0x2F, 0x00, // LDS #$2F00
        0xBD, 0xF1, 0x81,       // JSR $F181 (read one byte)
        0xB7, 0x21, 0x00,       // STA $2100
        0xBD, 0xF1, 0x81,       // JSR $F181
        0xB7, 0x21, 0x01,       // STA $2101
        0x86, 0x5A,             // LDA #$5A
        0xBD, 0xF1, 0xAF,       // JSR $F1AF (write one byte)
        0x20, 0xFE,             // BRA *
    };
    return systemRomRunning(code);
}

class RunnerMedia : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        writeFile(pathOf("tape.rom"), tapeProgramRom());
        writeFile(pathOf("t.k7"), {0xC3, 0x3C});
    }
    static int linesWith(const RunResult& r, const std::string& text) {
        int count = 0;
        for (const std::string& line : r.errLines())
            count += line.find(text) != std::string::npos;
        return count;
    }
};

TEST_F(RunnerMedia, TheTapeIsReadAndStaysProtected) {
    const RunResult r =
        run({"--rom", "tape.rom", "--tape", "t.k7", "--frames", "1", "--dump", "2100:2101:d.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(pathOf("d.bin")), (std::vector<uint8_t>{0xC3, 0x3C}));
    EXPECT_EQ(linesWith(r, messageText(125, 0)), 1) << r.err; // "K7 is write protected"
    EXPECT_EQ(readFile(pathOf("t.k7")), (std::vector<uint8_t>{0xC3, 0x3C}));
}

TEST_F(RunnerMedia, AWritableTapeTakesTheSavedBytesAndStaysWritableAfterAHardReset) {
    RunResult r = run({"--rom", "tape.rom", "--tape-writable", "t.k7", "--frames", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(pathOf("t.k7")), (std::vector<uint8_t>{0xC3, 0x3C, 0x5A}));
    EXPECT_EQ(linesWith(r, messageText(125, 0)), 0) << r.err;

    writeFile(pathOf("t.k7"), {0x01, 0x02, 0x03, 0x04});
    r = run(
        {"--rom", "tape.rom", "--tape-writable", "t.k7", "--frames", "1", "--hard-reset", "--frames", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(linesWith(r, messageText(125, 0)), 0) << r.err;
    EXPECT_EQ(readFile(pathOf("t.k7")), (std::vector<uint8_t>{0x01, 0x02, 0x5A, 0x04}));
}

TEST_F(RunnerMedia, AWritableTapeThatDoesNotExistIsCreated) {
    const RunResult r = run({"--rom", "tape.rom", "--tape-writable", "new.k7", "--frames", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Reading an empty tape reaches its end at once; the byte is then saved one past the end.
    EXPECT_EQ(readFile(pathOf("new.k7")), (std::vector<uint8_t>{0x00, 0x5A}));
}

TEST_F(RunnerMedia, TheCartridgeIsInTheCartridgeSpace) {
    std::vector<uint8_t> cartridge(0x4000);
    for (size_t i = 0; i < cartridge.size(); ++i)
        cartridge[i] = uint8_t(i * 3 + 1);
    writeFile(pathOf("game.rom"), cartridge);
    const RunResult r = run({"--cartridge", "game.rom", "--dump", "B000:B00F:c.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(pathOf("c.bin")), std::vector<uint8_t>(cartridge.begin(), cartridge.begin() + 16));
}

TEST_F(RunnerMedia, MediaThatCannotBeReadStopTheRun) {
    struct Case {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"--tape", "missing.k7"}, "cannot read the tape file \"missing.k7\""},
        {{"--tape-writable", "missing/new.k7"}, "cannot read the tape file \"missing/new.k7\""},
        {{"--cartridge", "missing.rom"}, "cannot read the cartridge file \"missing.rom\""},
        {{"--tape"}, "--tape needs a value"},
    };
    for (const Case& c : cases) {
        const RunResult r = run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments[0];
        ASSERT_EQ(r.errLines().size(), 1u) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

} // namespace
