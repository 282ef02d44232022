// What ends a run before its last step: a signal in the middle of any step, and an output that nobody
// reads any more. Either way the run ends through its normal exit, with the media written back.

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "runner_fixture.h"
#include "ui/message_table.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int rowEndOfTape = 120;
constexpr int rowTapeDeviceOff = 123;

// A text that the built-in firmware's line editor takes more than a minute to take: near a megabyte.
std::string longText() {
    std::string text;
    while (text.size() < 1000000)
        text += "LINE OF TEXT TYPED INTO THE EDITOR\n";
    return text;
}

// A signal that comes while a text is typed ends the typing and the run at once, as it ends a frames
// step (the launcher fails the test when the runner goes on after the signal).
TEST_F(RunnerTest, ASignalStopsTheTypingOfALongText) {
    writeText(pathOf("long.txt"), longText());
    // The warning that the tape device is off comes just before the typing starts.
    const RunResult r = launchRunnerAndSignal(
        VEXMIR_RUN, folder,
        {"--option", "tapeDevice=0", "--frames", "50", "--tape-position", "0", "--type-file", "long.txt"},
        SIGTERM, messageText(rowTapeDeviceOff, 0));
    EXPECT_EQ(r.status, 128 + SIGTERM) << r.err;
    ASSERT_FALSE(r.errLines().empty());
    EXPECT_EQ(r.errLines().back(), "vexmir-run: stopped by SIGTERM") << r.err;
}

// `2>&1 | head`: once the reader has gone, a line written by the runner fails. The run then ends as a
// signal ends it: the tape holds what the MO5 saved, and the status says SIGPIPE.
TEST_F(RunnerTest, AnOutputThatNobodyReadsEndsTheRunThroughItsNormalExit) {
    writeFile(pathOf("save.rom"), saveThenReadPastTheEndRom());
    writeFile(pathOf("t.k7"), {0x00});
    LaunchOptions unread;
    unread.outputUnread = true;
    const RunResult r = launchRunnerWith(
        VEXMIR_RUN, folder, {"--rom", "save.rom", "--tape-writable", "t.k7", "--frames", "3000"}, unread);
    EXPECT_EQ(r.status, 128 + SIGPIPE);
    EXPECT_EQ(readFile(pathOf("t.k7")), (Bytes{0x5A}));
    // The same run with its output read: the warning is said and the run goes to its end.
    writeFile(pathOf("t.k7"), {0x00});
    const RunResult read = run({"--rom", "save.rom", "--tape-writable", "t.k7", "--frames", "10"});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.err.find(messageText(rowEndOfTape, 0)), std::string::npos) << read.err;
    EXPECT_EQ(readFile(pathOf("t.k7")), (Bytes{0x5A}));
}

} // namespace
