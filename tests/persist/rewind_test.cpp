// Rewind: a state every half second of emulated time, 60 seconds kept, shared pages, the memory bound,
// and going back to exactly the machine of an earlier time.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/rewind.h"
#include "persist/snapshot.h"

#include "machine_run_fixture.h"

namespace {

constexpr int64_t halfSecond = rewindSamplesPerState;

class RewindTest : public MachineRunTest {
  protected:
    void SetUp() override {
        MachineRunTest::SetUp();
        powerOn(frameCounterProgram, frameCounterIrq);
    }
    // A tape image of `size` bytes in the recorder, filled with `value`, from a file of the folder.
    void holdTape(size_t size, uint8_t value) {
        mediaSlots.tape = {folder, "held.k7"};
        tapeImage.data.assign(size, value);
        tapeImage.length = int32_t(size);
        tapeImage.mounted = 1;
        ++tapeImage.changes;
    }
    // A state kept half a second after the last one, without running the machine.
    static void keepNext() {
        rewindClock += halfSecond;
        keepRewindState();
    }
};

TEST_F(RewindTest, GoingBackFiveSecondsFindsTheFrameCountOfThatTime) {
    runSamples(10 * halfSecond); // 5 seconds: the tenth state is kept at the last sample
    ASSERT_EQ(rewindStateCount(), 10);
    const int framesAtFive = countedFrames();
    const std::vector<uint8_t> machineAtFive = snapshotNow();
    EXPECT_NEAR(framesAtFive, 250, 2) << "5 s at 1 MHz are 250 frames";

    runSamples(10 * halfSecond + 4410); // to 10.2 s
    ASSERT_GT(countedFrames(), framesAtFive + 240);
    ASSERT_TRUE(rewindBy(rewindStepSamples).ok);
    EXPECT_EQ(countedFrames(), framesAtFive);
    EXPECT_EQ(snapshotNow(), machineAtFive) << "the whole machine of that time";
    EXPECT_EQ(rewindClock, 10 * halfSecond);
    EXPECT_EQ(rewindStateCount(), 10) << "the states after it are forgotten";

    // Again and again, up to the oldest kept, half a second after the start.
    ASSERT_TRUE(rewindBy(rewindStepSamples).ok);
    EXPECT_NEAR(countedFrames(), 25, 1);
    EXPECT_EQ(rewindStateCount(), 1);
    ASSERT_TRUE(rewindBy(rewindStepSamples).ok);
    EXPECT_NEAR(countedFrames(), 25, 1);

    // And the machine runs on from there, keeping states again.
    runSamples(2 * halfSecond);
    EXPECT_EQ(rewindStateCount(), 3);
    EXPECT_NEAR(countedFrames(), 75, 1);
}

TEST_F(RewindTest, WithNothingKeptNothingChanges) {
    runSamples(halfSecond - 1);
    ASSERT_EQ(rewindStateCount(), 0);
    const std::vector<uint8_t> before = snapshotNow();
    EXPECT_FALSE(rewindBy(rewindStepSamples).ok);
    EXPECT_EQ(snapshotNow(), before);
}

TEST_F(RewindTest, SixtySecondsAreKept) {
    for (int i = 0; i < 130; ++i)
        keepNext();
    EXPECT_EQ(rewindStateCount(), rewindStatesKept);
    EXPECT_EQ(rewindClock - oldestRewindTime(), 119 * halfSecond);
}

TEST_F(RewindTest, UnchangedImagesAreSharedUntilTheyChange) {
    holdTape(1 << 20, 0x55);
    keepNext();
    const size_t first = rewindMemoryUsed();
    EXPECT_GT(first, snapshotFixedSize + (1 << 20)) << "the first state holds everything";
    // Every state has its record: a shared pointer for each of its pages.
    const size_t record = (snapshotFixedSize + (1 << 20)) / 4096 * 2 * sizeof(void*) + 256;
    keepNext();
    const size_t second = rewindMemoryUsed();
    EXPECT_LT(second - first, record) << "an unchanged machine adds no page";
    tapeImage.position = 700000;
    storeTapeByte(0xAA); // as the MO5 saves onto the tape
    keepNext();
    const size_t third = rewindMemoryUsed();
    EXPECT_GE(third - second, 2 * 4096u);
    EXPECT_LT(third - second, 2 * 4096u + record) << "a tape byte and the tape's position: two pages more";
    // And each state gives back its own tape.
    ASSERT_TRUE(rewindBy(halfSecond).ok);
    EXPECT_EQ(tapeImage.data[700000], 0x55);
    EXPECT_EQ(tapeImage.length, 1 << 20);
}

TEST_F(RewindTest, AnotherTapeOfTheSameSizeIsNotTakenForTheFirst) {
    writeFile(pathOf("a.k7"), std::vector<uint8_t>(20000, 0xA1));
    writeFile(pathOf("b.k7"), std::vector<uint8_t>(20000, 0xB2));
    mediaSlots.tape = {folder, "a.k7"};
    mountTape(0);
    keepNext();
    mediaSlots.tape = {folder, "b.k7"};
    mountTape(0); // into the same buffer, most likely
    keepNext();
    ASSERT_TRUE(rewindBy(0).ok);
    EXPECT_EQ(tapeImage.data[15000], 0xB2);
    EXPECT_EQ(mediaSlots.tape.fileName, "b.k7");
    ASSERT_TRUE(rewindBy(halfSecond).ok);
    EXPECT_EQ(tapeImage.data[15000], 0xA1);
    EXPECT_EQ(mediaSlots.tape.fileName, "a.k7");
}

TEST_F(RewindTest, TheHistoryStaysWithin64MiB) {
    for (int i = 0; i < 100; ++i) {
        holdTape(1 << 20, uint8_t(i)); // a whole new megabyte at every state
        keepNext();
        ASSERT_LE(rewindMemoryUsed(), rewindMemoryLimit) << "state " << i;
    }
    EXPECT_LT(rewindStateCount(), 64);
    EXPECT_GT(rewindStateCount(), 50);
    // The newest states are the ones kept.
    ASSERT_TRUE(rewindBy(0).ok);
    EXPECT_EQ(tapeImage.data[0], 99);
}

} // namespace
