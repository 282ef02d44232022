// The debugger's runs on the machine, with small programs in a system image: watches on the input/output
// registers, hit counts, conditions, the last access of a step, Run to cursor across the frame
// interrupt, Step out, the last instructions, the trace from the window, and the list kept in the start
// folder.

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "cpu/cpu6809.h"
#include "cpu/interrupts.h"
#include "cpu/memory_map.h"
#include "machine/clock.h"
#include "machine/firmware.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "machine/watch.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/settings.h"
#include "tests/support/fake_host.h"
#include "tests/support/folder_test.h"
#include "tests/support/machine_state.h"
#include "ui/breakpoint_file.h"
#include "ui/breakpoint_list.h"
#include "ui/breakpoints.h"
#include "ui/debugger.h"
#include "ui/main_services.h"
#include "ui/symbols.h"

namespace {

constexpr int code = 0xE000;
constexpr int irqHandler = 0xE800;
constexpr int counter = 0x2100; // the handler counts the frame interrupts here

class Breakpoints : public FolderTest {
  protected:
    Breakpoints() : FolderTest(asCurrentDirectory) {}
    void SetUp() override {
        FolderTest::SetUp();
        enterMachineFolder(folder);
    }
    void TearDown() override { leaveMachineFolder(); }

    // A system image with `program` at 0xE000, where the reset starts, and a frame interrupt handler
    // that acknowledges the interrupt (reads 0xA7C1) and counts it at 0x2100; the debugger's window open.
    void powerOn(const std::vector<uint8_t>& program) {
        std::vector<uint8_t> rom(systemRomSize, 0x12); // NOP
        place(rom, code, program);
        place(rom, irqHandler,
              {0xB6, 0xA7, 0xC1, // LDA $A7C1
               0x7C, 0x21, 0x00, // INC $2100
               0x3B});           // RTI
        place(rom, 0xFFF8, {uint8_t(irqHandler >> 8), uint8_t(irqHandler)});
        place(rom, 0xFFFE, {uint8_t(code >> 8), uint8_t(code)});
        ASSERT_TRUE(useSystemRomImage(rom.data(), rom.size()));
        options.memoryExpansion = 0;
        hardReset();
        debuggerOpened();
    }
    static void place(std::vector<uint8_t>& rom, int address, const std::vector<uint8_t>& bytes) {
        for (uint8_t b : bytes)
            rom.at(size_t(address++ - 0xC000)) = b;
    }
    static Breakpoint entry(int first, int last, int kinds, const char* condition = nullptr,
                            int stopAtHit = 0) {
        Breakpoint e;
        e.first = first;
        e.last = last;
        e.kinds = kinds;
        e.stopAtHit = stopAtHit;
        if (condition != nullptr) {
            ConditionError error;
            EXPECT_TRUE(parseCondition(condition, e.condition, error)) << condition;
            e.conditional = true;
        }
        return e;
    }
    // Runs with the break type until the run stops; the address the PC listing starts at, or -1 when it
    // did not stop within `ticks` ticks.
    static int runUntilStopped(int breakType, int cursor = -1, int ticks = 50) {
        execute(breakType, debugAtAddress, cursor);
        for (int i = 0; i < ticks && debugger.running; ++i) {
            const int stoppedAt = runTick();
            if (stoppedAt >= 0) return stoppedAt;
        }
        stopRun();
        return -1;
    }
};

// LDS; the border colour written to port A in a loop, with a read of port B and a store to RAM beside.
const std::vector<uint8_t> portWriter = {
    0x10, 0xCE, 0x2F, 0x00, // E000 LDS  #$2F00
    0x86, 0x04,             // E004 LDA  #$04
    0xB7, 0xA7, 0xC2,       // E006 STA  $A7C2   control A: the data register
    0x5C,                   // E009 INCB
    0xF7, 0x20, 0x00,       // E00A STB  $2000
    0xF6, 0xA7, 0xC1,       // E00D LDB  $A7C1   port B
    0xC6, 0x1E,             // E010 LDB  #$1E
    0xF7, 0xA7, 0xC0,       // E012 STB  $A7C0   port A: the border
    0x20, 0xF3,             // E015 BRA  $E00A
};

TEST_F(Breakpoints, AWatchOnTheIoRegistersStopsAtTheInstructionThatWrites) {
    powerOn(portWriter);
    breakpoints.push_back(entry(0xA7C0, 0xA7FF, breakOnWrite));
    const int stoppedAt = runUntilStopped(breakGo);
    // The first write in the range is the control register's, at E006; the listing starts there, the
    // registers as the store left them.
    EXPECT_EQ(stoppedAt, 0xE006);
    EXPECT_EQ(cpu.PC, 0xE009);
    EXPECT_EQ(debugger.stoppedBy, 1);
    EXPECT_FALSE(memoryWatched); // nothing watched once the run is over
    // Port A alone: its write, not the read of port B.
    breakpoints[1] = entry(0xA7C0, 0xA7C0, breakOnWrite | breakOnRead);
    EXPECT_EQ(runUntilStopped(breakGo), 0xE012);
    EXPECT_EQ(cpu.B, 0x1E);
    // A read of port B, which the program makes and which a watch sees as a read.
    breakpoints[1] = entry(0xA7C1, 0xA7C1, breakOnRead);
    EXPECT_EQ(runUntilStopped(breakGo), 0xE00D);
    // The first entry is the At address with its boxes: the RAM store at E00A.
    breakpoints.resize(1);
    debugAtAddress = 0x2000;
    setAtKinds(breakOnWrite);
    EXPECT_EQ(runUntilStopped(breakGo), 0xE00A);
    EXPECT_EQ(debugger.stoppedBy, 0);
    EXPECT_EQ(breakpoints[0].hits, 1);
}

// INCB; STB $2000 in a loop: an execution entry on the STB.
const std::vector<uint8_t> countingLoop = {
    0x5C,             // E000 INCB
    0xF7, 0x20, 0x00, // E001 STB $2000
    0x20, 0xFA,       // E004 BRA $E000
};

TEST_F(Breakpoints, AHitCountStopsAtItsHitAndAtEveryOneAfter) {
    powerOn(countingLoop);
    breakpoints.push_back(entry(0xE001, 0xE001, breakOnExecute, nullptr, 5));
    EXPECT_EQ(runUntilStopped(breakGo), 0xE001);
    EXPECT_EQ(cpu.B, 5); // the fifth time the STB is about to run
    EXPECT_EQ(breakpoints[1].hits, 5);
    EXPECT_EQ(runUntilStopped(breakGo), 0xE001);
    EXPECT_EQ(cpu.B, 6);
    // Changed, an entry counts again from 0.
    changeBreakpoint(1, entry(0xE001, 0xE001, breakOnExecute, nullptr, 3));
    EXPECT_EQ(runUntilStopped(breakGo), 0xE001);
    EXPECT_EQ(cpu.B, 9);
    // Switched off, it stops nothing; the run goes on until Stop.
    setBreakpointEnabled(1, false);
    EXPECT_EQ(runUntilStopped(breakGo, -1, 2), -1);
}

TEST_F(Breakpoints, AConditionIsTestedAfterTheStepThatHits) {
    powerOn(countingLoop);
    // A write watch whose condition reads the byte just written.
    breakpoints.push_back(entry(0x2000, 0x2000, breakOnWrite, "[$2000] >= 10"));
    EXPECT_EQ(runUntilStopped(breakGo), 0xE001);
    EXPECT_EQ(peekByte(0x2000), 10);
    // Hits whose condition fails are not counted.
    EXPECT_EQ(breakpoints[1].hits, 1);
    // An execution range with a register condition: the whole loop, until B is $20.
    breakpoints[1] = entry(0xE000, 0xE005, breakOnExecute, "B == $20");
    EXPECT_EQ(runUntilStopped(breakGo), 0xE001);
    EXPECT_EQ(cpu.B, 0x20);
    // Of two entries hit by one step, the first stops the machine and both count.
    breakpoints[1] = entry(0xE004, 0xE004, breakOnExecute);
    breakpoints.push_back(entry(0xE004, 0xE004, breakOnExecute));
    runUntilStopped(breakGo);
    EXPECT_EQ(debugger.stoppedBy, 1);
    EXPECT_EQ(breakpoints[1].hits, 1);
    EXPECT_EQ(breakpoints[2].hits, 1);
}

// INC reads then writes its byte: the last access of the step is a write, so a read watch does not stop
// on it and a write watch does; LDA is a read.
TEST_F(Breakpoints, TheLastAccessOfAStepDecides) {
    powerOn({
        0x7C, 0x20, 0x00, // E000 INC $2000
        0x7C, 0x20, 0x00, // E003 INC $2000
        0xB6, 0x20, 0x00, // E006 LDA $2000
        0x20, 0xF5,       // E009 BRA $E000
    });
    breakpoints.push_back(entry(0x2000, 0x2000, breakOnRead));
    EXPECT_EQ(runUntilStopped(breakGo), 0xE006);
    EXPECT_EQ(cpu.A, 2);
    breakpoints[1].kinds = breakOnWrite;
    EXPECT_EQ(runUntilStopped(breakGo), 0xE000);
}

// The frame interrupt comes in the middle of a Run to cursor: the handler runs and returns, and the run
// stops at the cursor with the interrupt counted. PC on the cursor with the interrupt still to take is
// not the cursor reached: the instruction there is not the next to run.
TEST_F(Breakpoints, RunToCursorGoesAcrossTheFrameInterrupt) {
    powerOn({
        0x10, 0xCE, 0x2F, 0x00, // E000 LDS   #$2F00
        0x86, 0x05,             // E004 LDA   #$05
        0xB7, 0xA7, 0xC3,       // E006 STA   $A7C3  control B: data register, the frame interrupt on
        0x1C, 0xEF,             // E009 ANDCC #$EF
        0x12,                   // E00B NOP   (the cursor)
        0x20, 0xFE,             // E00C BRA   *
    });
    debugAtAddress = 0x1234;
    EXPECT_EQ(runUntilStopped(breakRunToCursor, 0xE009), 0xE009);
    EXPECT_EQ(peekByte(counter), 0);
    // The frame ends during the ANDCC, which unmasks the interrupt: it is pending when PC reaches the
    // cursor, and taken first.
    machineClock.line = linesPerFrame - 1;
    machineClock.cycleInLine = cyclesPerLine - 2;
    EXPECT_EQ(runUntilStopped(breakRunToCursor, 0xE00B), 0xE00B);
    EXPECT_EQ(cpu.PC, 0xE00B);
    EXPECT_EQ(peekByte(counter), 1);
    EXPECT_EQ(cpu.S, 0x2F00); // back from the handler
    EXPECT_EQ(cpu.interruptRequests & irqRequest, 0);
    // And over many frames: Run to cursor at the handler's count, then back to the loop.
    EXPECT_EQ(runUntilStopped(breakRunToCursor, irqHandler + 3), irqHandler + 3);
    EXPECT_EQ(runUntilStopped(breakRunToCursor, 0xE00C), 0xE00C);
    EXPECT_EQ(peekByte(counter), 2);
}

// Step out from inside a subroutine: a call made from it and the pushes it makes do not stop the run;
// its own return does, with PC after the call.
TEST_F(Breakpoints, StepOutStopsOnceTheSubroutineHasReturned) {
    powerOn({
        0x10, 0xCE, 0x2F, 0x00, // E000 LDS  #$2F00
        0x8D, 0x03,             // E004 BSR  $E009
        0x12,                   // E006 NOP
        0x20, 0xFE,             // E007 BRA  *
        0x34, 0x06,             // E009 PSHS A,B     the subroutine
        0x8D, 0x04,             // E00B BSR  $E011
        0x35, 0x86,             // E00D PULS A,B,PC  returns
        0x12, 0x12,             // E00F
        0x39,                   // E011 RTS          a subroutine of the subroutine
    });
    cpu.PC = 0xE000;
    for (int i = 0; i < 3; ++i)
        singleStep(); // LDS, BSR, PSHS: inside the subroutine
    ASSERT_EQ(cpu.PC, 0xE00B);
    EXPECT_EQ(runUntilStopped(breakStepOut), 0xE006);
    EXPECT_EQ(cpu.S, 0x2F00);
    EXPECT_TRUE(returnsFromSubroutine(0xE00D));
    EXPECT_FALSE(returnsFromSubroutine(0xE009)); // PSHS
    EXPECT_FALSE(returnsFromSubroutine(0xE00B)); // BSR
}

// The last 64 steps, the oldest first, as trace lines; an interrupt entry is one of them.
TEST_F(Breakpoints, TheLastInstructionsAreTheLast64Steps) {
    powerOn(countingLoop);
    EXPECT_TRUE(lastInstructionLines().empty());
    singleStep();
    ASSERT_EQ(lastInstructionLines().size(), 1u);
    EXPECT_EQ(lastInstructionLines()[0].substr(0, 48), "E000 5C         INCB                       2    ");
    EXPECT_EQ(lastInstructionLines()[0].substr(48, 9), "A=00 B=01");
    for (int i = 0; i < 100; ++i)
        singleStep();
    const std::vector<std::string> lines = lastInstructionLines();
    ASSERT_EQ(lines.size(), 64u);
    // 101 steps of three instructions a turn: the last was the STB of turn 34.
    EXPECT_EQ(lines.back().substr(0, 4), "E001");
    EXPECT_EQ(lines.back().substr(48, 9), "A=00 B=22");
    EXPECT_EQ(lines.front().substr(0, 4), "E001");
    // An interrupt taken is a step of its own.
    cpu.CC &= ~ccI;
    cpu.interruptRequests |= irqRequest;
    singleStep();
    EXPECT_EQ(lastInstructionLines().back().substr(0, 20), "E004            IRQ ");
    // Opening the window again starts afresh.
    debuggerClosed();
    debuggerOpened();
    EXPECT_TRUE(lastInstructionLines().empty());
}

// The trace from the window: one line per step the debugger runs, in the runner's form.
TEST_F(Breakpoints, TheTraceFromTheWindowWritesEachStep) {
    powerOn(countingLoop);
    writeText(pathOf("trace.txt"), "an older trace\n");
    fakeHost.fileDialogAnswers.push_back(pathOf("trace.txt"));
    ASSERT_TRUE(startDebuggerTrace());
    singleStep();
    // The file takes the trace when it ends, whole.
    EXPECT_EQ(readFile(pathOf("trace.txt")).size(), 15u);
    breakpoints.push_back(entry(0xE004, 0xE004, breakOnExecute));
    runUntilStopped(breakGo);
    stopDebuggerTrace();
    const std::vector<uint8_t> bytes = readFile(pathOf("trace.txt"));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(
        text,
        "E000 5C         INCB                       2    A=00 B=01 X=0000 Y=0000 U=0000 S=0000 DP=00 CC=10\n"
        "E001 F72000     STB    $2000               5    A=00 B=01 X=0000 Y=0000 U=0000 S=0000 DP=00 "
        "CC=10\n");
    // A folder is no trace file: it is told, and no trace is written.
    ASSERT_EQ(::mkdir((folder + "sub").c_str(), 0755), 0);
    fakeHost.fileDialogAnswers.push_back(folder + "sub");
    EXPECT_FALSE(startDebuggerTrace());
    EXPECT_FALSE(debuggerTraceOpen());
    ASSERT_FALSE(fakeHost.boxes.empty());
    EXPECT_NE(fakeHost.boxes.back().text.find(folder + "sub"), std::string::npos);
}

} // namespace
