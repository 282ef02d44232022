// The runner's media options: a tape and a cartridge named on the command line are mounted by the
// first hard reset, as the media of the settings are.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "runner_fixture.h"
#include "tests/support/file_locks.h"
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
    // A box's text as the runner prints it on one line.
    static std::string oneLine(const std::string& text) {
        std::string line;
        for (const char c : text)
            line += c == '\n' ? std::string(" / ") : std::string(1, c);
        return line;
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

// Dumping looks and never touches: each bank-switching address shows the byte a read of it gives, that
// of the bank it selects, and bank 0 stays in.
TEST_F(RunnerMedia, ADumpSwitchesNoCartridgeBank) {
    std::vector<uint8_t> cartridge(0x10000);
    for (size_t i = 0; i < cartridge.size(); ++i)
        cartridge[i] = uint8_t(i / 0x4000 * 0x10 + 1); // 0x01, 0x11, 0x21, 0x31 by bank
    writeFile(pathOf("banks.rom"), cartridge);
    const RunResult r = run(
        {"--cartridge", "banks.rom", "--dump", "BFFC:BFFF:switches.bin", "--dump", "B000:B000:after.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(pathOf("switches.bin")), (std::vector<uint8_t>{0x01, 0x11, 0x21, 0x31}));
    EXPECT_EQ(readFile(pathOf("after.bin")), std::vector<uint8_t>{0x01});
}

// A FIFO named as any file is refused at once, never opened to wait for a writer.
TEST_F(RunnerMedia, MediaThatCannotBeReadStopTheRun) {
    ASSERT_EQ(mkfifo(pathOf("pipe").c_str(), 0666), 0);
    ASSERT_EQ(mkdir(pathOf("dir.k7").c_str(), 0700), 0);
    struct Case {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"--tape", "missing.k7"}, "cannot read the tape file \"missing.k7\": no such file"},
        {{"--tape-writable", "missing/new.k7"}, "cannot read the tape file \"missing/new.k7\""},
        {{"--cartridge", "missing.rom"}, "cannot read the cartridge file \"missing.rom\""},
        {{"--tape"}, "--tape needs a value"},
        {{"--tape", ""}, "bad value for --tape: \"\" (a file name)"},
        {{"--cartridge", ""}, "bad value for --cartridge"},
        {{"--tape", "pipe"}, "cannot read the tape file \"pipe\": not a regular file"},
        {{"--tape-writable", "pipe"}, "cannot read the tape file \"pipe\": not a regular file"},
        {{"--cartridge", "pipe"}, "cannot read the cartridge file \"pipe\": not a regular file"},
        {{"--rom", "pipe"}, "cannot read the system ROM file \"pipe\": not a regular file"},
        {{"--settings", "pipe"}, "cannot read the settings file \"pipe\": not a regular file"},
        {{"--tape", "dir.k7"}, "cannot read the tape file \"dir.k7\": it is a folder"},
        {{"--tape-writable", "dir.k7"}, "cannot read the tape file \"dir.k7\": it is a folder"},
        {{"--cartridge", "dir.k7"}, "cannot read the cartridge file \"dir.k7\": it is a folder"},
        {{"--rom", "dir.k7"}, "cannot read the system ROM file \"dir.k7\": it is a folder"},
    };
    alarm(60); // a runner blocked on the FIFO ends the test here
    for (const Case& c : cases) {
        const RunResult r = run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments[0];
        ASSERT_EQ(r.errLines().size(), 1u) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    alarm(0);
}

// Files that can be read but that the mount refuses: the run ends before its steps, with the reason.
TEST_F(RunnerMedia, RefusedMediaStopTheRunWithTheirReason) {
    writeFile(pathOf("huge.k7"), {});
    std::filesystem::resize_file(pathOf("huge.k7"), 16 * 1024 * 1024 + 1);
    writeFile(pathOf("empty.rom"), {});
    writeFile(pathOf("to.rom"), std::vector<uint8_t>(0x4000, 0x20)); // a TO cartridge starts with a blank
    std::string longName;
    while (longName.size() < 300)
        longName += "./";
    longName += "t.k7"; // names t.k7, in more characters than the settings and snapshots keep
    const std::string longRefused =
        "the tape file \"" + longName + "\" is refused: its path is longer than the 259 characters";
    struct Case {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"--tape", "huge.k7"}, "the tape file \"huge.k7\" is refused: too large"},
        {{"--tape", longName}, longRefused.c_str()},
        {{"--tape-writable", longName}, longRefused.c_str()},
        {{"--cartridge", "empty.rom"}, "the cartridge file \"empty.rom\" is refused: empty"},
        {{"--cartridge", "to.rom"}, "the cartridge file \"to.rom\" is refused: made for another machine"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--dump", "0:F:d.bin"});
        const RunResult r = run(arguments);
        EXPECT_EQ(r.status, 2) << c.said;
        ASSERT_FALSE(r.errLines().empty());
        EXPECT_NE(r.errLines().back().find(c.said), std::string::npos) << r.err;
        EXPECT_FALSE(exists(pathOf("d.bin"))) << c.said;
    }
}

// The machine's boxes follow the language option; the runner's own lines stay English.
TEST_F(RunnerMedia, BoxesFollowTheLanguageOptionAndTheRunnersLinesStayEnglish) {
    writeFile(pathOf("empty.rom"), {});
    for (int language : {0, 1, 2}) {
        const RunResult r =
            run({"--option", "language=" + std::to_string(language), "--cartridge", "empty.rom"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(linesWith(r, oneLine(messageText(246, language))), 1) << r.err;
        EXPECT_EQ(linesWith(r, "the cartridge file \"empty.rom\" is refused: empty"), 1) << r.err;
    }
}

// Another program writes the tape (here the test, holding the file's lock as such a program does): the
// runner says so, the tape stays protected and the file as it was.
TEST_F(RunnerMedia, ATapeAnotherProgramWritesIsMountedProtectedAndSaysSo) {
    const int other = lockAsAnotherProgram(pathOf("t.k7"));
    ASSERT_GE(other, 0);
    const RunResult r = run({"--rom", "tape.rom", "--tape-writable", "t.k7", "--frames", "1"});
    close(other);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(linesWith(r, oneLine(messageText(460, 0))), 1) << r.err;
    EXPECT_EQ(linesWith(r, messageText(125, 0)), 1) << r.err; // "K7 is write protected"
    EXPECT_EQ(readFile(pathOf("t.k7")), (std::vector<uint8_t>{0xC3, 0x3C}));
}

// A tape the user marked read-only cannot take what the MO5 saved: said at exit, status 1. It is said
// after a failed step too, whose status then stands.
TEST_F(RunnerMedia, ATapeThatCannotBeWrittenBackAtExitIsAlwaysReported) {
    chmod(pathOf("t.k7").c_str(), 0444);
    const char* said = "cannot write the tape back to";
    RunResult r = run({"--rom", "tape.rom", "--tape-writable", "t.k7", "--frames", "1"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(linesWith(r, said), 1) << r.err;
    r = run({"--rom", "tape.rom", "--tape-writable", "t.k7", "--frames", "1", "--dump", "0:F:missing/d.bin"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(linesWith(r, said), 1) << r.err;
    EXPECT_EQ(linesWith(r, "missing/d.bin"), 1) << r.err;
    EXPECT_EQ(readFile(pathOf("t.k7")), (std::vector<uint8_t>{0xC3, 0x3C}));
}

TEST_F(RunnerMedia, TheTapePositionStepPutsTheTapeWhereTheNextSaveGoes) {
    writeFile(pathOf("save.rom"), saveOneByteRom());
    struct Case {
        const char* position;
        std::vector<uint8_t> tape;
    } cases[] = {
        {"end", {1, 2, 3, 0x5A}},
        {"1", {1, 0x5A, 3}},
        {"0x2", {1, 2, 0x5A}},
        {"99", {1, 2, 3, 0x5A}}, // clamped to the end, as the recorder clamps
    };
    for (const Case& c : cases) {
        writeFile(pathOf("t.k7"), {1, 2, 3});
        const RunResult r = run(
            {"--rom", "save.rom", "--tape-writable", "t.k7", "--tape-position", c.position, "--frames", "1"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(readFile(pathOf("t.k7")), c.tape) << c.position;
    }
    const RunResult r = run({"--tape-position", "-1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("bad value for --tape-position"), std::string::npos) << r.err;
}

// A signal ends the run through its normal exit: what the MO5 saved is written back, the recording is
// written, and the status tells which signal it was.
TEST_F(RunnerMedia, ASignalEndsTheRunAndKeepsWhatItMade) {
    // The warning that the tape has ended says the byte is saved.
    writeFile(pathOf("save.rom"), saveThenReadPastTheEndRom());
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        writeFile(pathOf("t.k7"), {0x00});
        std::filesystem::remove(pathOf("s.wav"));
        const RunResult r = launchRunnerAndSignal(VEXMIR_RUN, folder,
                                                  {"--rom", "save.rom", "--tape-writable", "t.k7",
                                                   "--realtime", "--audio", "s.wav", "--frames", "100000"},
                                                  signal, messageText(120, 0));
        EXPECT_EQ(r.status, 128 + signal) << r.err;
        EXPECT_EQ(readFile(pathOf("t.k7")), (std::vector<uint8_t>{0x5A})) << signal;
        EXPECT_GT(readFile(pathOf("s.wav")).size(), 44u) << signal;
        ASSERT_FALSE(r.errLines().empty());
        EXPECT_EQ(r.errLines().back().rfind("vexmir-run: stopped by SIG", 0), 0u) << r.err;
    }
}

} // namespace
