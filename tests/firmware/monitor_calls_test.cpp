// How programs call the built-in monitor: SWI and a code byte, the registers that come back, the call
// made as a jump, the table SIMUL redirects, the hooks SWI1PT, IRQPT and TIMEPT, unknown codes, MENU.

#include <gtest/gtest.h>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/run_loop.h"
#include "monitor_fixture.h"

namespace {

using MonitorCalls = MonitorTest;

TEST_F(MonitorCalls, AnUnknownCodeSetsCarryAndChangesNothingElse) {
    // Odd codes, the disk file system's codes and codes past the table; each also with C clear.
    const Registers in = {0x11, 0x22, 0x3344, 0x5566, 0x7788, 0x5A, 0x50};
    for (const int code : {0x01, 0x2B, 0x2C, 0x3A, 0x3C, 0x7F}) {
        const Outcome o = call(code, in);
        ASSERT_TRUE(o.returned) << std::hex << code;
        EXPECT_EQ(o.out.cc & 0x7F, in.cc | ccC) << std::hex << code; // E is set by the RTI
        EXPECT_EQ(o.out.a, in.a);
        EXPECT_EQ(o.out.b, in.b);
        EXPECT_EQ(o.out.x, in.x);
        EXPECT_EQ(o.out.y, in.y);
        EXPECT_EQ(o.out.u, in.u);
        EXPECT_EQ(o.out.dp, in.dp);
    }
}

// A table for SIMUL at 0x4000 whose PUTC (code 0x02) is a routine at 0x4100 that records what it was
// called with (A, B, X, Y, DP, U at 0x4200..) and returns new A, B, X, Y and flags.
void installRecordingPutc() {
    MonitorTest::pokeWord(0x4002, 0x4100);
    MonitorTest::poke(0x4100, {
                                  0xB7, 0x42, 0x00,       // sta $4200
                                  0xF7, 0x42, 0x01,       // stb $4201
                                  0xBF, 0x42, 0x02,       // stx $4202
                                  0x10, 0xBF, 0x42, 0x04, // sty $4204
                                  0x1F, 0xB8,             // tfr dp,a
                                  0xB7, 0x42, 0x06,       // sta $4206
                                  0xFF, 0x42, 0x07,       // stu $4207
                                  0x86, 0x99,             // lda #$99
                                  0xC6, 0x88,             // ldb #$88
                                  0x8E, 0x77, 0x66,       // ldx #$7766
                                  0x10, 0x8E, 0x55, 0x44, // ldy #$5544
                                  0xCE, 0x00, 0x00,       // ldu #0
                                  0x1A, 0x0F,             // orcc #$0F: N, Z, V, C
                                  0x39,                   // rts
                              });
    MonitorTest::pokeWord(page::simul, 0x4000);
}

TEST_F(MonitorCalls, TheRoutineGetsTheCallersRegistersAndItsResultsComeBack) {
    installRecordingPutc();
    for (const int flag : {1, 0x21}) { // any value but 0 sets a pointer's flag
        poke(page::simul + 2, {uint8_t(flag)});
        const Outcome o = call(0x02, {0x11, 0x22, 0x3344, 0x5566, 0x7788, 0x5A, 0x40});
        ASSERT_TRUE(o.returned);
        EXPECT_EQ(peek(0x4200), 0x11);
        EXPECT_EQ(peek(0x4201), 0x22);
        EXPECT_EQ(peekWord(0x4202), 0x3344);
        EXPECT_EQ(peekWord(0x4204), 0x5566);
        EXPECT_EQ(peek(0x4206), 0x20) << "DP in the routine";
        EXPECT_EQ(peekWord(0x4207), 0xA7C0) << "U in the routine";
        // A, B, X, Y and the flags as the routine left them; U, DP and the interrupt masks as they were.
        EXPECT_EQ(o.out.a, 0x99);
        EXPECT_EQ(o.out.b, 0x88);
        EXPECT_EQ(o.out.x, 0x7766);
        EXPECT_EQ(o.out.y, 0x5544);
        EXPECT_EQ(o.out.u, 0x7788);
        EXPECT_EQ(o.out.dp, 0x5A);
        EXPECT_EQ(o.out.cc & 0x7F, 0x40 | 0x0F);
    }
    // With the flag clear the monitor's own table is back: PUTC keeps the registers.
    poke(page::simul + 2, {0});
    const Outcome o = call(0x02, {'A', 'A', 0x3344, 0x5566, 0x7788, 0x5A, 0x50});
    EXPECT_EQ(o.out.a, 'A');
    EXPECT_EQ(o.out.x, 0x3344);
    EXPECT_EQ(o.out.y, 0x5566);
}

TEST_F(MonitorCalls, EveryCallKeepsTheRegistersItDoesNotGiveBackAndThePlaneItDoesNotSet) {
    // No tape, no disk, no light pen, the printer asked for nothing: each call has nothing to do but
    // return. X, Y = 10, 20: a point, a cell, or a buffer nothing is read into.
    setPointer(-1, -1);
    poke(page::printerOperation, {0});
    poke(page::diskOperation, {0});
    struct Case {
        const char* name;
        int code, a, b;
        bool givesA, givesB; // X and Y are given back by no call here
        bool keepsPlane;
    } cases[] = {
        {"PUTC", 0x02, 0x11, 'A', false, false, true},   {"FRM0", 0x04, 0x11, 0x22, false, false, false},
        {"FRM1", 0x06, 0x11, 0x22, false, false, false}, {"BIIP", 0x08, 0x11, 0x22, false, false, true},
        {"GETC", 0x0A, 0x11, 0x22, false, true, true},   {"KTST", 0x0C, 0x11, 0x22, true, true, true},
        {"DRAW", 0x0E, 0x11, 0x22, false, false, true},  {"PLOT", 0x10, 0x11, 0x22, false, false, true},
        {"CHPL", 0x12, 0x11, 0x22, false, false, true},  {"GETP", 0x14, 0x11, 0x22, false, true, true},
        {"LPIN", 0x16, 0x11, 0x22, false, false, true},  {"GETL", 0x18, 0x11, 0x22, false, false, true},
        {"GETS", 0x1A, 0x11, 0x22, false, true, true},   {"JOYS", 0x1C, 0x01, 0x22, false, true, true},
        {"NOTE", 0x1E, 0x11, 0x0A, false, false, true},  {"K7CO", 0x20, 0x01, 0x22, true, true, true},
        {"K7MO", 0x22, 0x01, 0x22, false, false, true},  {"PRCO", 0x24, 0x11, 0x22, false, false, true},
        {"DKCO", 0x26, 0x11, 0x22, false, false, true},  {"DKBOOT", 0x28, 0x11, 0x22, false, false, true},
    };
    for (const Case& c : cases) {
        for (const int plane : {0, 1}) {
            writeByte(0xA7C0, (readByte(0xA7C0) & 0xFE) | plane);
            pokeWord(page::plotX, 5);
            pokeWord(page::plotY, 5);
            const Outcome o = call(c.code, {c.a, c.b, 10, 20, 0x7788, 0x5A, 0x50}, 2000000);
            ASSERT_TRUE(o.returned) << c.name;
            if (!c.givesA) EXPECT_EQ(o.out.a, c.a) << c.name;
            if (!c.givesB) EXPECT_EQ(o.out.b, c.b) << c.name;
            EXPECT_EQ(o.out.x, 10) << c.name;
            EXPECT_EQ(o.out.y, 20) << c.name;
            if (c.keepsPlane) EXPECT_EQ(planeSelect, plane) << c.name;
        }
    }
}

TEST_F(MonitorCalls, ACodeWithBit7SetReturnsAsTheRtsAfterItWould) {
    // JSR to a routine that ends with SWI, FCB 0x80 + FRM1 (the form plane): back after the JSR.
    poke(0x3100, {0x3F, 0x86, 0x12});
    const Outcome o = run(0x3000, {0xBD, 0x31, 0x00}, {1, 2, 3, 4});
    ASSERT_TRUE(o.returned);
    EXPECT_EQ(o.out.a, 1);
    EXPECT_EQ(o.out.b, 2);
    EXPECT_EQ(o.out.x, 3);
    EXPECT_EQ(o.out.y, 4);
    EXPECT_EQ(o.out.dp, 0x5A);
}

TEST_F(MonitorCalls, Swi1ptTakesTheSwiOverWithItsFrame) {
    // The hook counts at 0x4200 and returns past the code byte itself.
    poke(0x4300, {0x7C, 0x42, 0x00, // inc $4200
                  0xEC, 0x6A,       // ldd 10,s: the stacked PC, at the code byte
                  0xC3, 0x00, 0x01, // addd #1
                  0xED, 0x6A,       // std 10,s
                  0x3B});           // rti
    pokeWord(page::swi1pt, 0x4300);
    poke(page::swi1pt + 2, {1});
    poke(0x4200, {0});
    const Outcome o = call(0x7F, {1, 2, 3, 4});
    ASSERT_TRUE(o.returned);
    EXPECT_EQ(peek(0x4200), 1);
    EXPECT_EQ(o.out.cc & ccC, 0) << "the monitor's unknown code did not run";
}

// Runs on to a point where no interrupt handler is under way: the line editor's own code.
void runToTheEditor() {
    while (cpu.PC < 0xC000 || cpu.PC >= 0xF000)
        runCycles(1);
}

TEST_F(MonitorCalls, TheFrameInterruptCallsTimeptOnceAFrameAfterItsOwnWork) {
    // TIMEPT counts at 0x4200 and ends with RTI; the system's frame counter goes on meanwhile.
    runToTheEditor();
    poke(0x4300, {0x7C, 0x42, 0x00, 0x3B}); // inc $4200; rti
    pokeWord(page::timept, 0x4300);
    poke(page::timept + 2, {1});
    poke(0x4200, {0});
    const int before = peekWord(page::frames);
    runFrames(50);
    runToTheEditor();
    EXPECT_EQ(peek(0x4200), 50);
    EXPECT_EQ(peekWord(page::frames) - before, 50);
    // IRQPT takes the whole interrupt: its own counter goes on, the system's stops (and so does TIMEPT).
    poke(0x4310, {0x7C, 0x42, 0x01, 0xB6, 0xA7, 0xC1, 0x3B}); // inc $4201; lda $A7C1 (acknowledge); rti
    pokeWord(page::irqpt, 0x4310);
    poke(page::irqpt + 2, {1});
    poke(0x4201, {0});
    const int frames = peekWord(page::frames);
    runFrames(20);
    runToTheEditor();
    EXPECT_EQ(peek(0x4201), 20);
    EXPECT_EQ(peekWord(page::frames), frames);
    EXPECT_EQ(peek(0x4200), 50);
}

TEST_F(MonitorCalls, MenuStartsAgainAsTheResetButtonDoesAndClearsTheHooks) {
    poke(0x4310, {0x7C, 0x42, 0x01, 0xB6, 0xA7, 0xC1, 0x3B}); // inc $4201; lda $A7C1; rti
    pokeWord(page::irqpt, 0x4310);
    poke(page::irqpt + 2, {1});
    poke(page::genptr + 2, {1});
    poke(page::latclv, {3});
    const Outcome o = call(0x00, {}, 100000);
    EXPECT_FALSE(o.returned);
    runFrames(40);
    // The line editor's title and prompt again, every hook the system's but the editor's own TIMEPT,
    // and the repeat latency, which only a power-on sets, kept.
    EXPECT_EQ(peek(page::row), 15);
    EXPECT_EQ(peek(page::column), 2);
    EXPECT_EQ(peek(page::irqpt + 2), 0);
    EXPECT_EQ(peek(page::genptr + 2), 0);
    EXPECT_EQ(peek(page::timept + 2), 1);
    EXPECT_EQ(peek(page::latclv), 3);
    EXPECT_GE(cpu.S, 0x2081);
    EXPECT_LE(cpu.S, 0x20CC);
}

} // namespace
