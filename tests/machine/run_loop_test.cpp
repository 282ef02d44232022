// The run loop on a flat memory: budgets and the pause, the beam position, the frame end and its
// interrupt, the sound accumulation, and the charge of service and invalid opcodes.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "machine/clock.h"
#include "machine/io.h"
#include "machine/run_loop.h"
#include "machine/traps.h"
#include "persist/options.h"
#include "tests/support/fake_host.h"
#include "tests/support/flat_memory.h"
#include "tests/support/machine_state.h"
#include "ui/main_services.h"

namespace {

class RunLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        installFlatMemory();
        installFakeHost();
        resetMachineState();
        cpu.CC = ccI | ccF; // the frame interrupt stays pending instead of being taken
        cpu.S = 0x7000;
        cpu.PC = 0x1000;
    }
    static void fill(int from, int to, std::initializer_list<int> pattern) {
        for (int a = from; a < to;)
            for (int b : pattern)
                flatMemory[a++ & 0xFFFF] = uint8_t(b);
    }
};

constexpr int nop = 0x12;

TEST_F(RunLoop, FrameInterruptComesBackAfterExactlyOneFrameOfSteps) {
    fill(0, 0x10000, {nop, 0x8C, 0x00, 0x00}); // NOP (2), CMPX # (4), over and over
    int total = 0;
    while (total < cyclesPerFrame) {
        ASSERT_EQ(cpu.interruptRequests & irqRequest, 0) << "after " << total << " cycles";
        total += runCycles(1);
    }
    EXPECT_EQ(total, cyclesPerFrame);
    EXPECT_EQ(cpu.interruptRequests & irqRequest, irqRequest);
    EXPECT_EQ(machineClock.line, 0);
    EXPECT_EQ(machineClock.cycleInLine, 0);
    EXPECT_EQ(fakeHost.framesPresented, 1);
}

TEST_F(RunLoop, WhilePausedOnlyASingleStepRuns) {
    fill(0x1000, 0x1100, {nop});
    paused = 1;
    EXPECT_EQ(runCycles(45), 0);
    EXPECT_EQ(cpu.PC, 0x1000);
    EXPECT_EQ(runCycles(1), 2);
    EXPECT_EQ(cpu.PC, 0x1001);
    EXPECT_EQ(machineClock.cycleInLine, 2);
}

TEST_F(RunLoop, BudgetIsExceededByTheLastStepOnly) {
    fill(0x1000, 0x1100, {0xB6, 0x20, 0x00}); // LDA $2000, 5 cycles each
    EXPECT_EQ(runCycles(12), 15);
    EXPECT_EQ(cpu.PC, 0x1009);
    EXPECT_EQ(runCycles(0), 0);
    EXPECT_EQ(runCycles(-3), 0);
    EXPECT_EQ(cpu.PC, 0x1009);
}

TEST_F(RunLoop, StepCrossingTheLineEndFinishesTheLineAndMovesOn) {
    fill(0x1000, 0x1100, {0xB6, 0x20, 0x00}); // LDA $2000: 5 cycles
    machineClock.line = 100;
    machineClock.cycleInLine = 62;
    machineClock.columnsDrawn = 42; // this line's picture is already drawn
    EXPECT_EQ(runCycles(1), 5);
    EXPECT_EQ(machineClock.cycleInLine, 3);
    EXPECT_EQ(machineClock.line, 101);
    EXPECT_EQ(machineClock.columnsDrawn, 0);

    // A line not drawn yet is drawn whole before the beam leaves it: 42 columns of 16 pixels.
    machineClock.cycleInLine = 62;
    const int cursor = machineClock.outputCursor;
    runCycles(1);
    EXPECT_EQ(machineClock.outputCursor, cursor + 42 * 16);
    EXPECT_EQ(machineClock.line, 102);
}

TEST_F(RunLoop, SixtyFourCycleServiceAtTheLastCycleLandsOnTheSameCycleOfTheNextLine) {
    loadFlatMemory(0x1000, {0x11, 0xF3, 0x39}); // disk drive initialisation, 64 cycles
    machineClock.line = 20;
    machineClock.cycleInLine = 63;
    EXPECT_EQ(runCycles(1), 64);
    EXPECT_EQ(machineClock.cycleInLine, 63);
    EXPECT_EQ(machineClock.line, 21);
}

struct FrameEndSeen {
    int presents, line, videoOffset, outputCursor, irq;
};
FrameEndSeen seenAtPresent;

TEST_F(RunLoop, FrameEndPresentsThenRewindsThenRequestsTheInterrupt) {
    host.presentPicture = [](int& width, int& height) {
        seenAtPresent = {seenAtPresent.presents + 1, machineClock.line, machineClock.videoOffset,
                         machineClock.outputCursor, cpu.interruptRequests & irqRequest};
        width = 672;
        height = 432;
    };
    seenAtPresent = {};
    fill(0x1000, 0x1100, {nop});
    machineClock.line = 311;
    machineClock.cycleInLine = 62;
    machineClock.videoOffset = 8000;
    machineClock.outputCursor = 1234;
    EXPECT_EQ(runCycles(1), 2);
    EXPECT_EQ(seenAtPresent.presents, 1);
    EXPECT_EQ(seenAtPresent.line, 312);
    EXPECT_EQ(seenAtPresent.videoOffset, 8000);
    EXPECT_EQ(seenAtPresent.outputCursor, 1234);
    EXPECT_EQ(seenAtPresent.irq, 0);
    EXPECT_EQ(machineClock.line, 0);
    EXPECT_EQ(machineClock.cycleInLine, 0);
    EXPECT_EQ(machineClock.videoOffset, 0);
    EXPECT_EQ(machineClock.outputCursor, 0);
    EXPECT_EQ(cpu.interruptRequests & irqRequest, irqRequest);
}

// In this test a write to 0xA7CD sets the sound levels: bits 0-5 the converter, bit 6 the buzzer.
constexpr int levelPort = 0xA7CD;
void levelPortWrite(int address, int value) {
    flatMemory[address & 0xFFFF] = uint8_t(value);
    if ((address & 0xFFFF) == levelPort) {
        dacLevel = value & 0x3F;
        buzzerLevel = (value & 0x40) ? 32 : 0;
    }
}

TEST_F(RunLoop, SoundAccumulatorWeighsEachStepByTheLevelAfterIt) {
    writeByte = levelPortWrite;
    // 10 cycles at level 0: LDD [$5000] reads only.
    loadFlatMemory(0x203A, {0xEC, 0x9F, 0x50, 0x00});
    // 20 cycles at level -32: SWI2 stacks its return address 0x2040 with the low byte on the port.
    loadFlatMemory(0x203E, {0x10, 0x3F});
    cpu.S = levelPort + 1;
    loadFlatMemory(0xFFF4, {0x30, 0x3D});
    // 15 cycles at level 63: PSHU of 10 bytes stacks its return address 0x303F, low byte on the port.
    loadFlatMemory(0x303D, {0x36, 0xFC});
    cpu.U = levelPort + 1;
    cpu.PC = 0x203A;

    EXPECT_EQ(runCycles(45), 45);
    EXPECT_EQ(dacLevel - buzzerLevel, 63);
    EXPECT_EQ(machineClock.soundAccumulator, 0 * 10 - 32 * 20 + 63 * 15); // 305
    EXPECT_EQ(cpu.PC, 0x303F);

    // Every call starts its own sum.
    loadFlatMemory(0x303F, {nop});
    EXPECT_EQ(runCycles(1), 2);
    EXPECT_EQ(machineClock.soundAccumulator, 2 * 63);
}

TEST_F(RunLoop, NoOperationServicesCostThirtyTwoAndChangeNothing) {
    for (int code : {0xFB, 0xFC}) {
        SetUp();
        loadFlatMemory(0x1000, {0x11, code, 0x39});
        cpu.A = 0x12, cpu.B = 0x34, cpu.X = 0x5678, cpu.CC = 0x05;
        const Cpu6809 before = cpu;
        flatMemoryRecording = true;
        EXPECT_EQ(runCycles(1), 32);
        EXPECT_EQ(cpu.PC, 0x1002);
        EXPECT_EQ(cpu.A, before.A);
        EXPECT_EQ(cpu.B, before.B);
        EXPECT_EQ(cpu.X, before.X);
        EXPECT_EQ(cpu.S, before.S);
        EXPECT_EQ(cpu.CC, before.CC);
        for (const MemoryAccess& a : flatMemoryAccesses)
            EXPECT_FALSE(a.write);
        EXPECT_EQ(machineClock.cycleInLine, 32);
        EXPECT_TRUE(fakeHost.postedWarnings.empty());
    }
}

// A single step over an opcode that costs nothing stops on the next instruction, not after it.
TEST_F(RunLoop, SingleStepOverAnInvalidOpcodeRunsThatOpcodeAlone) {
    loadFlatMemory(0x3000, {0x18, nop, nop});
    cpu.PC = 0x3000;
    EXPECT_EQ(runCycles(1), 0);
    EXPECT_EQ(cpu.PC, 0x3001);
    EXPECT_EQ(runCycles(1), 2);
    EXPECT_EQ(cpu.PC, 0x3002);
}

TEST_F(RunLoop, InvalidOpcodeCostsNothingAndExecutionGoesOn) {
    loadFlatMemory(0x3000, {0x18, nop, nop});
    cpu.PC = 0x3000;
    EXPECT_EQ(runCycles(4), 4);
    EXPECT_EQ(cpu.PC, 0x3003);
    EXPECT_EQ(paused, 0);
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
}

// Opcodes that are no service cost nothing: a program lost among them ends the call after 65536 in a
// row, as if paused; a step that costs something between them starts the count again.
TEST_F(RunLoop, FreeStepsInARowEndTheCallAndAStepThatCostsCountsThemAgain) {
    constexpr int invalid = 0x18;
    fill(0, 0x10000, {invalid});
    EXPECT_EQ(runCycles(45), 0);
    EXPECT_EQ(cpu.PC, 0x1000); // the whole address space once: 65536 steps

    flatMemory[0x0FFE] = nop; // after 65534 free steps, then after every 65535 more
    EXPECT_EQ(runCycles(4), 4);
    EXPECT_EQ(cpu.PC, 0x0FFF);
}

TEST_F(RunLoop, InvalidOpcodePausesAndWarnsWhenAsked) {
    options.stopOnInvalidOpcode = 1;
    loadFlatMemory(0x3000, {0x18, nop, nop});
    cpu.PC = 0x3000;
    EXPECT_EQ(runCycles(45), 0);
    EXPECT_EQ(cpu.PC, 0x3001);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{105});
    EXPECT_NE(warningText(105).find("\nCode=18\nPC=3000"), std::string::npos) << warningText(105);
}

// A masked request pending is not looked at step after step, but every instruction that can let it
// through does: within one call, the IRQ is taken right after the instruction that clears I.
TEST_F(RunLoop, AnInstructionThatClearsIUnmasksAPendingIrqAtOnce) {
    struct Case {
        const char* what;
        std::vector<int> code; // after eight NOPs at 0x1000
        int afterIt;           // the address the IRQ returns to
    };
    const Case cases[] = {
        {"ANDCC", {0x1C, 0xEF}, 0x100A},
        {"CWAI", {0x3C, 0xEF}, 0x100A},
        {"TFR A,CC", {0x1F, 0x8A}, 0x100A}, // A is 0
        {"PULS CC", {0x35, 0x01}, 0x100A},  // the byte on S is 0
        {"RTI", {0x3B}, 0x4000},            // CC 0 and PC 0x4000 on S
    };
    for (const Case& c : cases) {
        SetUp();
        fill(0x1000, 0x1008, {nop});
        for (size_t i = 0; i < c.code.size(); ++i)
            flatMemory[0x1008 + i] = uint8_t(c.code[i]);
        fill(0x100A, 0x1100, {nop});
        fill(0x4000, 0x4100, {nop});
        fill(0x2000, 0x2100, {nop});
        loadFlatMemory(0xFFF8, {0x20, 0x00});
        loadFlatMemory(0x7000, {0x00, 0x40, 0x00}); // CC, then PC high and low for RTI
        cpu.A = 0;
        cpu.interruptRequests = irqRequest;
        runCycles(200);
        ASSERT_GE(cpu.PC, 0x2000) << c.what << ": the IRQ was not taken";
        ASSERT_LT(cpu.PC, 0x2100) << c.what;
        const int returnAddress = flatMemory[(cpu.S + 10) & 0xFFFF] << 8 | flatMemory[(cpu.S + 11) & 0xFFFF];
        EXPECT_EQ(returnAddress, c.afterIt) << c.what;
    }
}

} // namespace
