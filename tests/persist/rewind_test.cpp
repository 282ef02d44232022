// Rewind: a state every half second of emulated time, 60 seconds kept, shared pages, the memory bound,
// and going back to exactly the machine of an earlier time.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/host.h"
#include "machine/clock.h"
#include "machine/memory.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/rewind.h"
#include "persist/snapshot.h"
#include "persist/snapshot_state.h"
#include "sound/sound.h"
#include "tests/support/beam_program.h"
#include "tests/support/sd_bus.h"
#include "video/frame_picture.h"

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
    // A card of `size` bytes, byte i = i * 7 + seed, mounted from the folder.
    void mountCard(size_t size, int seed) {
        std::vector<uint8_t> image(size);
        for (size_t i = 0; i < size; ++i)
            image[i] = uint8_t(i * 7 + size_t(seed));
        writeFile(pathOf("card.sd"), image);
        ASSERT_TRUE(mountSdCardFile(pathOf("card.sd")));
    }
    // The MO5 writes a block of `value` at card offset 1024, as its programs do.
    static void writeCardBlock(int value) {
        ASSERT_EQ(sdCommand(0x58, 1024), 0x00);
        sdExchange(0xFE);
        sdSend(std::vector<int>(512, value));
        sdSend({0xFF, 0xFF});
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

// What the machine shows and holds at each frame it presents, as one number a frame.
std::vector<uint64_t> framesSeen;
void (*presentBefore)(int&, int&) = nullptr;
void hashFrame(int& width, int& height) {
    uint64_t digest = 0xCBF29CE484222325ull;
    const auto add = [&digest](const void* bytes, size_t size) {
        for (size_t i = 0; i < size; ++i)
            digest = (digest ^ static_cast<const uint8_t*>(bytes)[i]) * 0x100000001B3ull;
    };
    add(framePicture, sizeof framePicture);
    add(ram, 0xE000);
    framesSeen.push_back(digest);
    presentBefore(width, height);
}
// The next `count` frames the machine presents.
std::vector<uint64_t> nextFrames(size_t count) {
    framesSeen.clear();
    presentBefore = host.presentPicture;
    host.presentPicture = hashFrame;
    while (framesSeen.size() < count)
        produceSample();
    host.presentPicture = presentBefore;
    return framesSeen;
}

TEST_F(RewindTest, AMachineTakenBackRunsOnAsItRanTheFirstTime) {
    powerOn(beamProgram, beamProgramIrq);
    runSamples(5 * halfSecond); // the fifth state is kept at the last sample
    ASSERT_EQ(rewindStateCount(), 5);
    ASSERT_GT(machineClock.line, 0) << "a state kept in the middle of a frame";
    const std::vector<uint64_t> firstTime = nextFrames(100);
    ASSERT_TRUE(rewindBy(rewindClock - 5 * halfSecond).ok);
    ASSERT_EQ(rewindClock, 5 * halfSecond);
    EXPECT_EQ(nextFrames(100), firstTime);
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
    const size_t record = (snapshotFixedSize + (1 << 20) + stateBlockSize()) / 4096 * 2 * sizeof(void*) + 256;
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

// The card's image is shared as the tape's is, also when the tape before it in the stream changes length.
TEST_F(RewindTest, ACardThatStaysAsItIsCostsNoPageAndEachStateGivesBackItsCard) {
    holdTape(10000, 0x11);
    mountCard(1 << 20, 3);
    const std::vector<uint8_t> original(sdCard.data.get(), sdCard.data.get() + sdCard.length);
    keepNext();
    const size_t first = rewindMemoryUsed();
    const size_t record =
        (snapshotFixedSize + (1 << 20) + 10000 + stateBlockSize()) / 4096 * 2 * sizeof(void*) + 256;
    keepNext();
    const size_t second = rewindMemoryUsed();
    EXPECT_LT(second - first, record) << "an unchanged card adds no page";
    writeCardBlock(0xAB);
    keepNext();
    const size_t third = rewindMemoryUsed();
    EXPECT_LT(third - second, 3 * 4096u + record) << "a block and the card's offset: at most three pages";
    holdTape(20000, 0x22); // the card now starts 10000 bytes further in the state
    keepNext();

    // The whole card, as each state had it.
    std::vector<uint8_t> afterWrite = original;
    std::fill(afterWrite.begin() + 1024, afterWrite.begin() + 1536, 0xAB);
    const auto cardIs = [](const std::vector<uint8_t>& expected) {
        return sdCard.length == int32_t(expected.size()) &&
               std::equal(expected.begin(), expected.end(), sdCard.data.get());
    };
    ASSERT_TRUE(rewindBy(0).ok);
    EXPECT_EQ(tapeImage.length, 20000);
    EXPECT_TRUE(cardIs(afterWrite));
    ASSERT_TRUE(rewindBy(halfSecond).ok);
    EXPECT_EQ(tapeImage.length, 10000);
    EXPECT_TRUE(cardIs(afterWrite));
    ASSERT_TRUE(rewindBy(halfSecond).ok);
    EXPECT_TRUE(cardIs(original)) << "the card before the write";
    EXPECT_EQ(sdCard.modified, 0);
}

// A card as large as the history's own bound is kept once, shared by the states, besides that bound.
TEST_F(RewindTest, TheCardsImageIsAllowedBesidesTheMemoryBound) {
    const size_t size = rewindMemoryLimit - (1 << 20);
    writeFile(pathOf("large.sd"), {});
    ASSERT_EQ(truncate(pathOf("large.sd").c_str(), off_t(size)), 0);
    ASSERT_TRUE(mountSdCardFile(pathOf("large.sd")));
    for (int i = 0; i < 4; ++i)
        keepNext();
    EXPECT_EQ(rewindStateCount(), 4);
    EXPECT_LE(rewindMemoryUsed(), rewindMemoryLimit + size_t(sdCard.length));
}

} // namespace
