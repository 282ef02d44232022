// The machine as a whole: small system images run from the reset vector through the real processor,
// the address decoder, the I/O registers, the run loop and the renderer.

#include <cstdint>
#include <cstring>
#include <vector>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "machine/clock.h"
#include "machine/firmware.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "machine/run_loop.h"
#include "machine_fixture.h"
#include "persist/options.h"
#include "persist/rewind.h"
#include "sound/sound.h"
#include "tests/support/fake_host.h"
#include "tests/support/machine_state.h"
#include "ui/main_services.h"
#include "video/frame_picture.h"
#include "video/present.h"
#include "video/renderer.h"

namespace {

class MachineProgramTest : public MachineTest {
  protected:
    // Installs a system image with `code` at 0xE000 (the reset target) and the IRQ vector at `irq`,
    // then switches the machine on.
    void powerOn(const std::vector<uint8_t>& code, int irq = 0xE000) {
        std::vector<uint8_t> rom(systemRomSize, 0x12);
        placeInRom(rom, 0xE000, code);
        placeInRom(rom, 0xFFF8, {uint8_t(irq >> 8), uint8_t(irq)});
        placeInRom(rom, 0xFFFE, {0xE0, 0x00});
        ASSERT_TRUE(useSystemRomImage(rom.data(), rom.size()));
        options.memoryExpansion = 0;
        hardReset();
    }
    // The same, from every memory, register and device input as at start-up: for a test that runs a
    // program more than once and compares the runs.
    void powerOnAfresh(const std::vector<uint8_t>& code, int irq) {
        resetMachineState();
        installAddressDecoder();
        computePalette();
        powerOn(code, irq);
    }
    static uint32_t pixel(int row, int x) { return framePicture[row * framePictureWidth + x]; }
};

TEST_F(MachineProgramTest, ProgramDrawsThroughThePiaAndTheVideoPlanes) {
    powerOn({
        0x10, 0xCE, 0x9F, 0x00, // LDS  #$9F00
        0x86, 0x1E,             // LDA  #$1E
        0xB7, 0xA7, 0xC0,       // STA  $A7C0   direction A: the border bits are outputs
        0x86, 0x04,             // LDA  #$04
        0xB7, 0xA7, 0xC2,       // STA  $A7C2   port A: data register
        0x86, 0x08,             // LDA  #$08
        0xB7, 0xA7, 0xC0,       // STA  $A7C0   border 4, colour plane
        0x86, 0x70,             // LDA  #$70
        0xB7, 0x00, 0x00,       // STA  $0000   white on black
        0x86, 0x09,             // LDA  #$09
        0xB7, 0xA7, 0xC0,       // STA  $A7C0   border 4, form plane
        0x86, 0xF0,             // LDA  #$F0
        0xB7, 0x00, 0x00,       // STA  $0000
        0x20, 0xFE,             // BRA  *
    });
    runCycles(2 * cyclesPerFrame);
    EXPECT_EQ(borderColour, 4);
    EXPECT_EQ(planeSelect, 1);
    EXPECT_EQ(ram[0x0000], 0x70);
    EXPECT_EQ(ram[0x2000], 0xF0);
    EXPECT_EQ(pixel(0, 0), currentColours[4]);
    EXPECT_EQ(pixel(8, 15), currentColours[4]);
    EXPECT_EQ(pixel(8, 16), currentColours[7]);
    EXPECT_EQ(pixel(8, 23), currentColours[7]);
    EXPECT_EQ(pixel(8, 24), currentColours[0]);
    EXPECT_EQ(fakeHost.framesPresented, 2);
}

TEST_F(MachineProgramTest, FrameInterruptIsTakenAndAcknowledgedByTheKeyboardPort) {
    powerOn(
        {
            0x10, 0xCE, 0x9F, 0x00, // E000 LDS   #$9F00
            0x86, 0x04,             // E004 LDA   #$04
            0xB7, 0xA7, 0xC3,       // E006 STA   $A7C3   port B: data register
            0x7F, 0x21, 0x00,       // E009 CLR   $2100
            0x1C, 0xEF,             // E00C ANDCC #$EF
            0x20, 0xFE,             // E00E BRA   *
            0x7C, 0x21, 0x00,       // E010 INC   $2100   the interrupt handler
            0xB6, 0xA7, 0xC1,       // E013 LDA   $A7C1
            0x3B,                   // E016 RTI
        },
        0xE010);
    runCycles(5 * cyclesPerFrame + 200);
    EXPECT_EQ(readByte(0x2100), 5);
    EXPECT_EQ(cpu.interruptRequests, 0);
    EXPECT_EQ(cpu.PC, 0xE00E);
}

TEST_F(MachineProgramTest, PatchedLightPenRoutineReportsThroughItsCallersFrame) {
    powerOn({
        0x10, 0xCE, 0x9F, 0x00, // LDS   #$9F00
        0x32, 0xE8, 0xF6,       // LEAS  -10,S     the caller's frame: S = $9EF6
        0xBD, 0xF5, 0x48,       // JSR   $F548     the patched routine: service 0x11F7, RTS
        0x1F, 0xA8,             // TFR   CC,A
        0xB7, 0x21, 0x00,       // STA   $2100
        0x20, 0xFE,             // BRA   *
    });
    pictureWidth = 672;
    pictureHeight = 216;
    setPointer(336, 108); // MO5 column 160, line 100
    for (uint32_t& p : framePicture)
        p = 0xFFFFFF;
    forgetDrawnPicture();
    framesToSkip = 1000; // keep the white picture: nothing is drawn
    runCycles(2000);
    // Inside the service S was $9EF4 (the return address pushed): the position is at S+6..S+9.
    EXPECT_EQ(readByte(0x9EFA), 0x00);
    EXPECT_EQ(readByte(0x9EFB), 160);
    EXPECT_EQ(readByte(0x9EFC), 0x00);
    EXPECT_EQ(readByte(0x9EFD), 100);
    EXPECT_EQ(readByte(0x2100) & ccC, 0);
    EXPECT_EQ(cpu.S, 0x9EF6);
}

// A store to the sound output through port B counts from its own step on: the steps before it at the
// old level, the step that stores and those after at the new.
TEST_F(MachineProgramTest, TheBuzzerCountsFromTheStepThatSetsIt) {
    powerOn({
        0x7F, 0xA7, 0xC3, // CLR   $A7C3   port B: the direction register      7
        0x86, 0x01,       // LDA   #$01                                        2
        0xB7, 0xA7, 0xC1, // STA   $A7C1   the buzzer bit an output            5
        0x86, 0x04,       // LDA   #$04                                        2
        0xB7, 0xA7, 0xC3, // STA   $A7C3   port B: the data register           5
        0x86, 0x01,       // LDA   #$01                                        2
        0x12, 0x12,       // NOP, NOP                                          4
        0xB7, 0xA7, 0xC1, // STA   $A7C1   the buzzer on: level -32            5
        0x12, 0x12, 0x12, // NOP, NOP, NOP                                     6
        0x20, 0xFE,       // BRA   *
    });
    ASSERT_EQ(runCycles(23), 23);
    EXPECT_EQ(machineClock.soundAccumulator, 0);
    ASSERT_EQ(runCycles(15), 15);
    EXPECT_EQ(buzzerLevel, 32);
    EXPECT_EQ(machineClock.soundAccumulator, -32 * (5 + 6));
    ASSERT_EQ(runCycles(6), 6);
    EXPECT_EQ(machineClock.soundAccumulator, -32 * 6) << "every call starts its own sum";
}

// What one sample leaves: its value and cycles, the processor, the beam, the sound sum, the pause.
struct SampleState {
    int sample, cycles, a, b, x, y, u, s, pc, dp, cc, requests, line, cycle, sound, paused;
    bool operator==(const SampleState&) const = default;
};

SampleState sampleState(int sample) {
    return {sample,
            lastSampleCycles,
            cpu.A,
            cpu.B,
            cpu.X,
            cpu.Y,
            cpu.U,
            cpu.S,
            cpu.PC,
            cpu.DP,
            cpu.CC,
            cpu.interruptRequests,
            machineClock.line,
            machineClock.cycleInLine,
            machineClock.soundAccumulator,
            paused};
}

std::vector<SampleState> statesRecorded;

// Stores to the screen and the buzzer, takes the frame interrupt, and pauses the machine on an
// invalid opcode after about 430 samples. Its IRQ routine is at E02E.
const std::vector<uint8_t> buzzerAndPauseProgram = {
    0x10, 0xCE, 0x9F, 0x00, // E000        LDS   #$9F00
    0x86, 0x03,             // E004        LDA   #$03
    0xB7, 0x20, 0x00,       // E006        STA   $2000    rounds before the invalid opcode
    0x7F, 0xA7, 0xC3,       // E009        CLR   $A7C3    port B: the direction register
    0x86, 0x01,             // E00C        LDA   #$01
    0xB7, 0xA7, 0xC1,       // E00E        STA   $A7C1    the buzzer bit an output
    0x86, 0x04,             // E011        LDA   #$04
    0xB7, 0xA7, 0xC3,       // E013        STA   $A7C3    port B: the data register
    0x1C, 0xEF,             // E016        ANDCC #$EF     frame interrupt on
    0x8E, 0x00, 0x00,       // E018 round: LDX   #$0000
    0xA7, 0x80,             // E01B byte:  STA   ,X+      the first 8 MO5 lines
    0x4C,                   // E01D        INCA
    0xB7, 0xA7, 0xC1,       // E01E        STA   $A7C1    the buzzer follows bit 0
    0x8C, 0x01, 0x40,       // E021        CMPX  #$0140
    0x26, 0xF5,             // E024        BNE   byte
    0x7A, 0x20, 0x00,       // E026        DEC   $2000
    0x26, 0xED,             // E029        BNE   round
    0x02,                   // E02B        an invalid opcode: the machine pauses
    0x20, 0xEA,             // E02C        BRA   round
    0xF6, 0xA7, 0xC1,       // E02E irq:   LDB   $A7C1    acknowledge
    0x3B,                   // E031        RTI
};

// A buffer's worth of samples made in one run of the processor gives, sample for sample, what one call
// of the run loop per sample gives.
TEST_F(MachineProgramTest, SamplesMadeInOneRunAreThoseOfOneCallEach) {
    const std::vector<uint8_t>& program = buzzerAndPauseProgram;
    constexpr int samplesEachTime = 700; // the pause comes after about 430 samples
    std::vector<SampleState> runs[2];
    std::vector<uint32_t> pictures[2];
    for (int inOneRun = 0; inOneRun < 2; ++inOneRun) {
        powerOnAfresh(program, 0xE02E);
        options.stopOnInvalidOpcode = 1;
        statesRecorded.clear();
        for (int time = 0; time < 2; ++time) {
            if (inOneRun) {
                std::vector<uint8_t> samples(samplesEachTime);
                produceSamples(samples.data(), samplesEachTime,
                               [] { statesRecorded.push_back(sampleState(lastSample)); });
            } else {
                for (int i = 0; i < samplesEachTime; ++i)
                    statesRecorded.push_back(sampleState(produceSample()));
            }
            if (time == 0) {
                EXPECT_TRUE(paused);
                setPause(0);
            }
        }
        runs[inOneRun] = statesRecorded;
        pictures[inOneRun].assign(framePicture, framePicture + framePicturePixels);
    }
    ASSERT_EQ(runs[0].size(), size_t(2 * samplesEachTime));
    ASSERT_EQ(runs[1].size(), runs[0].size());
    for (size_t i = 0; i < runs[0].size(); ++i)
        ASSERT_TRUE(runs[1][i] == runs[0][i]) << "sample " << i;
    EXPECT_TRUE(pictures[1] == pictures[0]);
    int changes = 0; // the buzzer was heard
    for (size_t i = 1; i < runs[0].size(); ++i)
        changes += runs[0][i].sample != runs[0][i - 1].sample;
    EXPECT_GT(changes, 100);
}

// Samples that nothing watches are counted together (cycles, time, the rewind clock): they count what
// one call per sample counts, and a rewind state falls due at the same sample, before and after a pause;
// samples made while the pause's warning is shown (as a box's event loop runs the emulation) count once.
std::vector<uint8_t> samplesDuringWarning;

void makeSamplesDuringWarning(int) {
    samplesDuringWarning.resize(100);
    produceSamples(samplesDuringWarning.data(), 100);
}

TEST_F(MachineProgramTest, SamplesCountedTogetherCountWhatOneCallEachCounts) {
    constexpr int samplesEachTime = 700;
    struct Counts {
        std::vector<uint8_t> samples, duringWarning;
        int64_t cycles, time, rewindTime, oldestState;
        int states, debt, pc, line, cycle;
        bool operator==(const Counts&) const = default;
    } counts[2];
    for (int inOneRun = 0; inOneRun < 2; ++inOneRun) {
        powerOnAfresh(buzzerAndPauseProgram, 0xE02E);
        options.stopOnInvalidOpcode = 1;
        host.postWarning = makeSamplesDuringWarning;
        samplesDuringWarning.clear();
        Counts& c = counts[inOneRun];
        c.samples.resize(2 * samplesEachTime);
        for (int time = 0; time < 2; ++time) {
            // A state 250 samples on: the first before the pause, the second after it.
            nextRewindState = rewindClock + 250;
            uint8_t* samples = c.samples.data() + time * samplesEachTime;
            if (inOneRun) {
                produceSamples(samples, samplesEachTime);
            } else {
                for (int i = 0; i < samplesEachTime; ++i)
                    samples[i] = uint8_t(produceSample());
            }
            if (time == 0) {
                EXPECT_TRUE(paused);
                setPause(0);
            }
        }
        c.duringWarning = samplesDuringWarning;
        c.cycles = emulatedCycles;
        c.time = samplesTime;
        c.rewindTime = rewindClock;
        c.oldestState = oldestRewindTime();
        c.states = rewindStateCount();
        c.debt = cycleDebt;
        c.pc = cpu.PC;
        c.line = machineClock.line;
        c.cycle = machineClock.cycleInLine;
    }
    EXPECT_EQ(counts[1].cycles, counts[0].cycles);
    EXPECT_EQ(counts[1].time, counts[0].time);
    EXPECT_EQ(counts[1].rewindTime, counts[0].rewindTime);
    EXPECT_EQ(counts[0].states, 2);
    EXPECT_EQ(counts[0].oldestState, 250);
    EXPECT_EQ(counts[0].duringWarning.size(), size_t(100));
    EXPECT_TRUE(counts[1] == counts[0]);
    // The pause made samples that ran nothing: fewer cycles than the samples stand for, all the time.
    EXPECT_LT(counts[0].cycles * 1000, counts[0].time);
}

} // namespace
