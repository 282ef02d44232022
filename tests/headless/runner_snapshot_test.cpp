// The runner's snapshot and rewind steps, end to end on the built-in firmware.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner_fixture.h"

namespace {

// The built-in firmware counts the frame interrupts at 0x2000..0x2001, high byte first.
int framesIn(const std::vector<uint8_t>& dump) {
    return dump.size() == 2 ? dump[0] << 8 | dump[1] : -1;
}

TEST_F(RunnerTest, ASnapshotSavedAndLoadedBringsTheMachineBack) {
    const RunResult r =
        run({"--frames", "50", "--save-snapshot", "a.mrx", "--dump", "2000:2001:saved.bin", "--frames", "30",
             "--load-snapshot", "a.mrx", "--dump", "2000:2001:loaded.bin", "--save-snapshot", "b.mrx"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<uint8_t> a = readFile(pathOf("a.mrx"));
    EXPECT_EQ(a.size(), 1968620u);
    EXPECT_EQ(readFile(pathOf("b.mrx")), a);
    EXPECT_GT(framesIn(readFile(pathOf("saved.bin"))), 20);
    EXPECT_EQ(readFile(pathOf("loaded.bin")), readFile(pathOf("saved.bin")));
}

TEST_F(RunnerTest, RewindGoesBackToTheFrameCountOfThatTime) {
    const RunResult r = run({"--frames", "510", "--dump", "2000:2001:late.bin", "--rewind", "5", "--dump",
                             "2000:2001:back.bin", "--rewind", "2.5", "--dump", "2000:2001:further.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    const int late = framesIn(readFile(pathOf("late.bin")));
    const int back = framesIn(readFile(pathOf("back.bin")));
    const int further = framesIn(readFile(pathOf("further.bin")));
    // 510 frames are 10.2 s; the state of 5 s before is the one kept at 5.0 s, 260 frames earlier; from
    // there 2.5 s back is the state of 2.5 s, 125 frames earlier still.
    EXPECT_NEAR(late - back, 260, 2);
    EXPECT_NEAR(back - further, 125, 2);
}

TEST_F(RunnerTest, SnapshotAndRewindStepsThatCannotRunStopWithStatus2) {
    writeFile(pathOf("notes.mrx"), {'n', 'o', 't', 'e', 's'});
    struct Case {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"--load-snapshot", "missing.mrx"},
         "cannot load the snapshot \"missing.mrx\": The file cannot be read."},
        {{"--load-snapshot", "notes.mrx"},
         "cannot load the snapshot \"notes.mrx\": This file is not a VEXMIR"},
        {{"--save-snapshot", "missing/a.mrx"}, "cannot save the snapshot \"missing/a.mrx\""},
        {{"--frames", "10", "--rewind", "5"}, "--rewind: no earlier state is kept yet"},
        {{"--rewind", "0"}, "bad value for --rewind"},
        {{"--rewind", "five"}, "bad value for --rewind"},
        {{"--rewind", "1e3"}, "bad value for --rewind"},
        {{"--rewind", "3601"}, "bad value for --rewind"},
        {{"--rewind", "1..5"}, "bad value for --rewind"},
    };
    for (const Case& c : cases) {
        const RunResult r = run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments.back();
        ASSERT_FALSE(r.errLines().empty()) << c.arguments.back();
        EXPECT_NE(r.errLines().back().find(c.said), std::string::npos) << r.err;
    }
}

} // namespace
