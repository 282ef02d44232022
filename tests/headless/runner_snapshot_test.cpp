// The runner's snapshot and rewind steps, end to end on the built-in firmware.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "persist/snapshot_state.h"
#include "runner_fixture.h"
#include "tests/support/beam_program.h"

namespace {

// The built-in firmware counts the frame interrupts at 0x2027..0x2028, high byte first.
int framesIn(const std::vector<uint8_t>& dump) {
    return dump.size() == 2 ? dump[0] << 8 | dump[1] : -1;
}

TEST_F(RunnerTest, ASnapshotSavedAndLoadedBringsTheMachineBack) {
    const RunResult r =
        run({"--frames", "50", "--save-snapshot", "a.mrx", "--dump", "2027:2028:saved.bin", "--frames", "30",
             "--load-snapshot", "a.mrx", "--dump", "2027:2028:loaded.bin", "--save-snapshot", "b.mrx"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<uint8_t> a = readFile(pathOf("a.mrx"));
    ASSERT_EQ(a.size(), 1968620u + stateBlockSize()) << "the fixed part, no image, the state block";
    EXPECT_TRUE(std::equal(stateBlockTag, stateBlockTag + 4, a.begin() + 1968620));
    EXPECT_EQ(readFile(pathOf("b.mrx")), a);
    EXPECT_GT(framesIn(readFile(pathOf("saved.bin"))), 20);
    EXPECT_EQ(readFile(pathOf("loaded.bin")), readFile(pathOf("saved.bin")));
}

// The words of the state block after the fixed part of a snapshot saved without images.
int32_t stateWordOf(const std::vector<uint8_t>& snapshot, uint32_t offsetInBlock) {
    const size_t at = 1968620 + offsetInBlock;
    if (snapshot.size() < at + 4) return -1;
    return int32_t(snapshot[at] | snapshot[at + 1] << 8 | snapshot[at + 2] << 16 |
                   uint32_t(snapshot[at + 3]) << 24);
}
constexpr uint32_t interruptRequestsInBlock = 12, cycleInLineInBlock = 20, lineInBlock = 24;

std::string hex4(int address) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", address);
    return text;
}

// From a snapshot, a hundred frames and more: the picture at once, at the next frame interrupt and
// after each frame, with the memory the processor sees, and the whole machine at the end. `tag` names
// the files.
std::vector<std::string> framesAfterSnapshot(const std::string& tag) {
    std::vector<std::string> steps = {"--screenshot",       tag + "-0.bmp", "--until-pc",
                                      hex4(beamProgramIrq), "--frames",     "2"};
    for (int frame = 1; frame <= 101; ++frame) {
        if (frame > 1) steps.insert(steps.end(), {"--frames", "1"});
        const std::string name = tag + "-" + std::to_string(frame);
        steps.insert(steps.end(), {"--screenshot", name + ".bmp", "--dump", "0000:9FFF:" + name + ".bin"});
    }
    steps.insert(steps.end(), {"--save-snapshot", tag + "-end.mrx"});
    return steps;
}

TEST_F(RunnerTest, ARestoredMachineGoesOnPixelForPixelWhereverItWasSaved) {
    std::vector<uint8_t> rom = systemRomRunning(beamProgram);
    rom[0x3FF8] = uint8_t(beamProgramIrq >> 8);
    rom[0x3FF9] = uint8_t(beamProgramIrq);
    writeFile(pathOf("beam.rom"), rom);
    struct Case {
        const char* what;
        std::vector<std::string> toSave;
    } cases[] = {
        // 54 frames end just after the frame interrupt is raised, before the processor takes it.
        {"at a frame's end", {"--frames", "54"}},
        // Just after the border changed in the middle of a line: the picture above the beam shows
        // the colour before.
        {"in the middle of a line",
         {"--frames", "54", "--until-pc", hex4(beamProgramReturn), "--frames", "2"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> uninterrupted = {"--rom", "beam.rom"};
        uninterrupted.insert(uninterrupted.end(), c.toSave.begin(), c.toSave.end());
        uninterrupted.insert(uninterrupted.end(), {"--save-snapshot", "saved.mrx"});
        const std::vector<std::string> after = framesAfterSnapshot("run");
        uninterrupted.insert(uninterrupted.end(), after.begin(), after.end());
        RunResult r = run(uninterrupted);
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;

        const std::vector<uint8_t> saved = readFile(pathOf("saved.mrx"));
        if (c.toSave.size() == 2) {
            EXPECT_EQ(stateWordOf(saved, interruptRequestsInBlock), 1) << c.what << ": the interrupt pending";
            EXPECT_EQ(stateWordOf(saved, lineInBlock), 0) << c.what;
        } else {
            EXPECT_GT(stateWordOf(saved, lineInBlock), 56) << c.what << ": a line of the picture";
            EXPECT_GT(stateWordOf(saved, cycleInLineInBlock), 12) << c.what << ": past the line's border";
        }

        std::vector<std::string> restored = {"--rom", "beam.rom", "--load-snapshot", "saved.mrx"};
        const std::vector<std::string> again = framesAfterSnapshot("restored");
        restored.insert(restored.end(), again.begin(), again.end());
        r = run(restored);
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;

        int differing = 0;
        for (int frame = 0; frame <= 101; ++frame) {
            const std::string n = std::to_string(frame);
            const bool samePicture =
                readFile(pathOf("run-" + n + ".bmp")) == readFile(pathOf("restored-" + n + ".bmp"));
            const bool sameMemory = frame == 0 || readFile(pathOf("run-" + n + ".bin")) ==
                                                      readFile(pathOf("restored-" + n + ".bin"));
            if (!samePicture || !sameMemory) {
                if (differing++ == 0)
                    ADD_FAILURE() << c.what << ": frame " << frame << " differs ("
                                  << (samePicture ? "" : "picture ") << (sameMemory ? "" : "memory") << ")";
            }
        }
        EXPECT_EQ(differing, 0) << c.what << ": frames that differ";
        EXPECT_EQ(readFile(pathOf("run-end.mrx")), readFile(pathOf("restored-end.mrx"))) << c.what;
        EXPECT_FALSE(readFile(pathOf("run-101.bmp")).empty());
    }
}

TEST_F(RunnerTest, RewindGoesBackToTheFrameCountOfThatTime) {
    const RunResult r = run({"--frames", "510", "--dump", "2027:2028:late.bin", "--rewind", "5", "--dump",
                             "2027:2028:back.bin", "--rewind", "2.5", "--dump", "2027:2028:further.bin"});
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
    // A terabyte of zeros (sparse), as `truncate -s 1T` makes it: read no further than its first bytes.
    for (const char* huge : {"huge.mrx", "huge.ram"}) {
        writeFile(pathOf(huge), {});
        ASSERT_EQ(truncate(pathOf(huge).c_str(), off_t(1) << 40), 0);
    }
    struct Case {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"--load-snapshot", "missing.mrx"},
         "cannot load the snapshot \"missing.mrx\": The file cannot be read."},
        {{"--load-snapshot", "notes.mrx"},
         "cannot load the snapshot \"notes.mrx\": This file is not a VEXMIR"},
        {{"--load-snapshot", "huge.mrx"}, "cannot load the snapshot \"huge.mrx\": This file is not a VEXMIR"},
        {{"--load-snapshot", "huge.ram"}, "cannot load the snapshot \"huge.ram\": "},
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

// A snapshot names the tape of the session that made it. Loading it in another session never writes
// that file by itself (the user may have added to it since), and what the MO5 then saves reaches it only
// when this run was given it with --tape-writable.
TEST_F(RunnerTest, ASnapshotsTapeIsWrittenOnlyWhenThisRunWasGivenItWritable) {
    writeFile(pathOf("save.rom"), saveOneByteRom());
    writeFile(pathOf("t.k7"), {0x01, 0x02});
    // At its reset, before the save; and after it, with the saved byte in memory, not yet written back.
    RunResult r = run({"--rom", "save.rom", "--tape-writable", "t.k7", "--save-snapshot", "before.mrx",
                       "--frames", "1", "--save-snapshot", "after.mrx"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<uint8_t> added = {0x5A, 0x02, 0x33}; // what the user added since
    writeFile(pathOf("t.k7"), added);

    r = run({"--load-snapshot", "after.mrx"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(pathOf("t.k7")), added) << "the snapshot's image is not written back by itself";

    r = run({"--rom", "save.rom", "--load-snapshot", "before.mrx", "--frames", "1"});
    EXPECT_EQ(r.status, 1) << r.err;
    ASSERT_FALSE(r.errLines().empty());
    EXPECT_NE(r.errLines().back().find("cannot write the tape back to \"" + pathOf("t.k7") +
                                       "\": that file was named by a loaded snapshot, not given with "
                                       "--tape-writable"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(readFile(pathOf("t.k7")), added);

    r = run({"--rom", "save.rom", "--tape", "t.k7", "--load-snapshot", "before.mrx", "--frames", "1"});
    EXPECT_EQ(r.status, 1) << "a tape given protected is not given writable";
    EXPECT_EQ(readFile(pathOf("t.k7")), added);

    r = run(
        {"--rom", "save.rom", "--tape-writable", "t.k7", "--load-snapshot", "before.mrx", "--frames", "1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(pathOf("t.k7")), (std::vector<uint8_t>{0x5A, 0x02}));
}

} // namespace
