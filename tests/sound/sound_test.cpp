#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cpu/cpu6809.h"
#include "input/key_matrix.h"
#include "machine/clock.h"
#include "machine/io.h"
#include "persist/options.h"
#include "sound/clock_pacing.h"
#include "sound/sound.h"
#include "sound/warp.h"
#include "tests/support/fake_host.h"
#include "tests/support/flat_memory.h"
#include "tests/support/machine_state.h"
#include "ui/main_services.h"
#include "ui/status_bar.h"
#include "video/present.h"

namespace {

constexpr int loopAddress = 0x1000;

// The processor spins on BRA * (3 cycles a step); the sound levels are set by each test directly.
class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        installFakeHost();
        installFlatMemory();
        loadFlatMemory(loopAddress, {0x20, 0xFE});
        resetMachineState();
        cpu.PC = loopAddress;
        cpu.CC = ccI | ccF;
        openSound();
    }
};

TEST_F(SoundTest, AFreeBufferIsFilledAndQueuedAndTheBuffersRotate) {
    ASSERT_EQ(soundDeviceOpen, 1);
    EXPECT_TRUE(fakeHost.boxes.empty());
    for (int tick = 1; tick <= 6; ++tick) {
        emulationStep();
        EXPECT_EQ(fakeHost.audioQueued.size(), size_t(512 * tick));
        EXPECT_EQ(nextBuffer, tick % 6);
        EXPECT_EQ(freeBuffers, 6 - tick);
    }
    // 512 samples at 45.351 cycles each, give or take one step.
    EXPECT_NEAR(double(emulatedCycles), 6 * 512 * 45.351, 3.0);
}

TEST_F(SoundTest, WithEveryBufferQueuedATickRunsNothing) {
    fakeHost.audioFreeBuffers = 0;
    emulationStep();
    EXPECT_TRUE(fakeHost.audioQueued.empty());
    EXPECT_EQ(emulatedCycles, 0);
    EXPECT_EQ(machineClock.cycleInLine, 0);
    EXPECT_EQ(nextBuffer, 0);
}

TEST_F(SoundTest, OneSecondOfSamplesRunsTheCyclesOfOneSecond) {
    struct Case {
        int kHz;
        int64_t lowest, highest; // 22050 x the thousandths per sample, give or take one 3-cycle step
    } cases[] = {
        {1000, 999989, 999992},   // 45351 thousandths a sample
        {100, 99996, 99999},      // 4535
        {9999, 9998991, 9998994}, // 453469: no overflow on the way
    };
    for (const Case& c : cases) {
        options.processorKHz = c.kHz;
        const int64_t before = emulatedCycles;
        for (int i = 0; i < sampleRate; ++i)
            produceSample();
        // What the previous case left owed or overpaid moves the total by at most one step.
        EXPECT_GE(emulatedCycles - before, c.lowest - 3) << c.kHz;
        EXPECT_LE(emulatedCycles - before, c.highest + 3) << c.kHz;
    }
    options.processorKHz = 1000;
    cycleDebt = 0;
    const int64_t before = emulatedCycles;
    for (int i = 0; i < sampleRate; ++i)
        produceSample();
    EXPECT_GE(emulatedCycles - before, 999989);
    EXPECT_LE(emulatedCycles - before, 999992);
}

TEST_F(SoundTest, TheSampleIsTheAverageLevelScaledByTheVolume) {
    struct Case {
        int buzzer, dac, volume, sample;
    } cases[] = {
        {32, 0, 3, 96},
        {32, 0, 2, 112},
        {32, 0, 1, 120},
        {32, 0, 4, 64},
        {0, 0, 4, 128},
        {0, 63, 4, 254},
        {0, 63, 3, 191},
        {0, 63, 1, 143},
        {0, 100, 4, 255}, // beyond the converter's
                          // range: clamped
        {32, 200, 4, 255},
        {80, 0, 4, 0},
    };
    for (const Case& c : cases) {
        buzzerLevel = c.buzzer;
        dacLevel = c.dac;
        options.soundVolume = c.volume;
        produceSample(); // the level was set between two samples: the next one is steady
        EXPECT_EQ(produceSample(), c.sample) << c.buzzer << " " << c.dac << " volume " << c.volume;
        EXPECT_EQ(lastSample, c.sample);
    }
}

TEST_F(SoundTest, VolumeZeroHoldsTheLastValue) {
    options.soundVolume = 0;
    buzzerLevel = 32;
    EXPECT_EQ(produceSample(), 128) << "no sound ever made";
    options.soundVolume = 3;
    EXPECT_EQ(produceSample(), 96);
    options.soundVolume = 0;
    buzzerLevel = 0;
    dacLevel = 63;
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(produceSample(), 96);
    EXPECT_GT(emulatedCycles, 100 * 45) << "the processor still runs at volume 0";
}

TEST_F(SoundTest, WhilePausedTheFirstTickPresentsAndTheNext49DoNot) {
    paused = 1;
    framesToSkip = 5;
    emulationStep();
    EXPECT_EQ(fakeHost.framesPresented, 1);
    EXPECT_EQ(framesToSkip, 0);
    for (int tick = 0; tick < 49; ++tick)
        emulationStep();
    EXPECT_EQ(fakeHost.framesPresented, 1);
    emulationStep();
    EXPECT_EQ(fakeHost.framesPresented, 2);
    EXPECT_TRUE(fakeHost.audioQueued.empty());
    EXPECT_EQ(emulatedCycles, 0);

    // Running again and pausing again shows the picture at once.
    paused = 0;
    emulationStep();
    const int presented = fakeHost.framesPresented;
    paused = 1;
    emulationStep();
    EXPECT_EQ(fakeHost.framesPresented, presented + 1);
}

TEST_F(SoundTest, ADebtThatCannotBePaidDoesNotPileUp) {
    // Paused in the middle of a buffer: the rest of its samples run nothing.
    paused = 1;
    for (int i = 0; i < 100000; ++i)
        produceSample();
    EXPECT_EQ(emulatedCycles, 0);
    EXPECT_LE(cycleDebt, 45351);
    paused = 0;
    produceSample();
    EXPECT_LE(lastSampleCycles, 2 * 46 + 3) << "no burst of the time spent paused";
    EXPECT_GT(lastSampleCycles, 0);
}

TEST_F(SoundTest, WithoutADeviceTheBoxIsShownAndTheClockPacesTheBuffers) {
    installFakeHost();
    fakeHost.audioOpens = false;
    fakeHost.now = 5'000'000'000;
    options.language = 1;
    openSound();
    EXPECT_EQ(soundDeviceOpen, 0);
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    // What happened and what it means, in the user's language, then the host's reason.
    EXPECT_EQ(fakeHost.boxes[0].text,
              "The sound output could not be opened.\nVEXMIR runs without sound, at the "
              "pace of the clock.\n\nno device in this test");
    EXPECT_EQ(fakeHost.boxes[0].caption, "Erreur");
    EXPECT_EQ(fakeHost.boxes[0].buttons, BoxButtons::ok);

    // Ticks every 10 ms for 2 s: six buffers at once, then one per 512/22050 s.
    int buffers = 0;
    for (int tick = 0; tick <= 200; ++tick) {
        const int64_t before = emulatedCycles;
        emulationStep();
        if (emulatedCycles != before) ++buffers;
        if (tick == 0) {
            EXPECT_EQ(buffers, 1);
        }
        fakeHost.now += 10'000'000;
    }
    const int expected = 6 + 2 * sampleRate / samplesPerBuffer; // 6 + 86
    EXPECT_GE(buffers, expected - 1);
    EXPECT_LE(buffers, expected + 1);
    EXPECT_TRUE(fakeHost.audioQueued.empty()) << "nothing goes to a device that did not open";
}

TEST_F(SoundTest, ClockPacingReleasesOneBufferPerBufferDuration) {
    startClockPacing(0);
    EXPECT_EQ(clockFreeBuffers(0), 6);
    for (int i = 0; i < 6; ++i)
        clockQueueBuffer();
    EXPECT_EQ(clockFreeBuffers(0), 0);
    // 512 samples take 23219954.6 ns.
    EXPECT_EQ(clockFreeBuffers(23'219'954), 0);
    EXPECT_EQ(clockFreeBuffers(23'219'955), 1);
    EXPECT_EQ(clockFreeBuffers(6 * 23'219'955), 6);
    // A long gap drains the queue and playing starts again from there.
    clockQueueBuffer();
    EXPECT_EQ(clockFreeBuffers(3'600'000'000'000), 6);
    EXPECT_EQ(clockFreeBuffers(1'000), 6) << "a clock going back changes nothing";
}

TEST_F(SoundTest, TheShiftKeyThatIsPhysicallyUpIsReleased) {
    struct Case {
        int down;            // bit 0 left, bit 1 right
        uint8_t left, right; // MAJUSCULE (left Shift) and BASIC (right Shift) afterwards
    } cases[] = {
        {0, keyPressed, keyPressed}, // neither: nothing to repair (both key-ups arrive as messages)
        {1, keyPressed, keyReleased},
        {2, keyReleased, keyPressed},
        {3, keyPressed, keyPressed},
    };
    for (const Case& c : cases) {
        setMo5Key(0x38, keyPressed);
        setMo5Key(0x39, keyPressed);
        fakeHost.shiftKeys = c.down;
        fakeHost.audioFreeBuffers = 6;
        emulationStep();
        EXPECT_EQ(keyMatrix[0x38], c.left) << c.down;
        EXPECT_EQ(keyMatrix[0x39], c.right) << c.down;
    }
}

// In warp a tick makes buffers for most of its time and plays none: with a host clock that moves 1 ms at
// every look, 8 of them (186 ms of the machine's time) in the 9 ms of a tick, 20.6 times real time,
// with one picture shown for every 21 frames; back in real time the next tick fills one buffer for the
// device again.
TEST_F(SoundTest, WarpRunsBuffersForMostOfATickPlaysNoneAndGivesThePacingBack) {
    host.nowNanoseconds = [] { return fakeHost.now += 1000000; };
    emulationStep();
    ASSERT_EQ(fakeHost.audioQueued.size(), 512u);
    setWarp(1);
    EXPECT_EQ(fakeHost.statusTexts[6], "\u00d70,0");
    int64_t before = emulatedCycles;
    emulationStep();
    EXPECT_EQ(fakeHost.audioQueued.size(), 512u) << "nothing played in warp";
    EXPECT_NEAR(double(emulatedCycles - before), 8 * 512 * 45.351, 10.0);
    for (int tick = 0; tick < 60; ++tick)
        emulationStep();
    EXPECT_NEAR(warpSpeed(), 8 * 23.22 / 9, 0.2);
    EXPECT_EQ(fakeHost.statusTexts[6], "\u00d721");
    EXPECT_EQ(warpFramesPerPicture, 21);
    const int shown = fakeHost.framesPresented;
    for (int frame = 0; frame < 42; ++frame)
        presentFrame();
    EXPECT_EQ(fakeHost.framesPresented, shown + 2);
    EXPECT_TRUE(fakeHost.audioQueued.size() == 512u);

    setWarp(0);
    EXPECT_EQ(fakeHost.statusTexts[6], "");
    EXPECT_EQ(warpSpeed(), 0);
    EXPECT_EQ(warpFramesPerPicture, 0);
    before = emulatedCycles;
    emulationStep();
    EXPECT_EQ(fakeHost.audioQueued.size(), 1024u);
    EXPECT_NEAR(double(emulatedCycles - before), 512 * 45.351, 3.0);
}

// Paused in warp, a tick only shows the picture now and then, as in real time.
TEST_F(SoundTest, WarpWaitsWhilePaused) {
    host.nowNanoseconds = [] { return fakeHost.now += 1000000; };
    setWarp(1);
    paused = 1;
    emulationStep();
    EXPECT_EQ(emulatedCycles, 0);
    EXPECT_EQ(fakeHost.framesPresented, 1);
}

} // namespace
