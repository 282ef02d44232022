// The built-in monitor's input calls: GETC and KTST over the keyboard the frame interrupt scans, JOYS,
// LPIN and GETL.

#include <gtest/gtest.h>

#include "cpu/cpu6809.h"
#include "input/key_matrix.h"
#include "machine/io.h"
#include "machine/run_loop.h"
#include "monitor_fixture.h"
#include "persist/options.h"
#include "video/present.h"

namespace {

using InputCalls = MonitorTest;

// Codes as setMo5Key takes them; KTST answers with the same numbers in B.
constexpr int keyA = 0x2B, keyE = 0x1D, keyEff = 0x01, keyShift = 0x38, keyCnt = 0x35, keyBasic = 0x39;

// Holds the keys down for two frames (the interrupt scans them once a frame), then releases them.
void typeKeys(std::initializer_list<int> keys) {
    MonitorTest::idle();
    for (const int k : keys)
        setMo5Key(k, keyPressed);
    MonitorTest::runFrames(2);
    for (const int k : keys)
        setMo5Key(k, keyReleased);
    // The release gets its own frames so that the scan sees the keys up before the next press: the
    // first two cases of the GETC test both use keyA.
    MonitorTest::runFrames(2);
}

// Each case empties the monitor's waiting key, types, then calls GETC twice: the first call must
// give the character, the second nothing.
TEST_F(InputCalls, GetcGivesTheKeyTypedOnceThenZero) {
    struct Case {
        const char* name;
        std::initializer_list<int> keys;
        int character; // 0: none
    } cases[] = {
        {"a letter", {keyA}, 'A'},
        {"with MAJUSCULE", {keyShift, keyA}, 'a'},
        {"CNT and a letter", {keyCnt, keyE}, 0x05},
        {"EFF", {keyEff}, 0x1D},
        {"ENTREE", {0x34}, 0x0D},
        {"the BASIC key gives nothing", {keyBasic, keyA}, 0},
        {"a modifier alone gives nothing", {keyShift}, 0},
    };
    for (const Case& c : cases) {
        call(0x0A); // whatever was waiting is taken
        typeKeys(c.keys);
        // A, X and Y go in with distinct values because GETC must keep them; B is replaced by the
        // character.
        const Outcome first = call(0x0A, {0x11, 0x22, 0x3344, 0x5566});
        ASSERT_TRUE(first.returned) << c.name;
        EXPECT_EQ(first.out.b, c.character) << c.name;
        // Z goes with B: set exactly when there is no character, so a caller can branch on it
        // without comparing B.
        EXPECT_EQ((first.out.cc & ccZ) != 0, c.character == 0) << c.name;
        EXPECT_EQ(first.out.a, 0x11);
        EXPECT_EQ(first.out.x, 0x3344);
        EXPECT_EQ(first.out.y, 0x5566);
        // Nothing is typed in between, so a key held over two scans must still count once.
        const Outcome again = call(0x0A);
        EXPECT_EQ(again.out.b, 0) << c.name;
        EXPECT_NE(again.out.cc & ccZ, 0) << c.name;
    }
}

TEST_F(InputCalls, GetcClicksForTheKeyItTakesUnlessStatusBit3IsSet) {
    for (const bool quiet : {false, true}) {
        call(0x0A);
        const int status = peek(page::status);
        poke(page::status, {uint8_t(quiet ? status | 0x08 : status & ~0x08)});
        typeKeys({keyA});
        // SWI followed by the call number of GETC. The monitor returns past both bytes, at 0x3002,
        // which ends the loop below.
        poke(0x3000, {0x3F, 0x0A});
        cpu.S = 0x9F00;
        cpu.PC = 0x3000;
        cpu.CC = 0x50;
        bool sounded = false;
        // Stepped here rather than through call(), since the buzzer level has to be watched while
        // GETC is still running. The bound ends the loop if GETC never returns.
        for (int step = 0; step < 10000 && cpu.PC != 0x3002; ++step) {
            runCycles(1);
            sounded |= buzzerLevel != 0;
        }
        // Checked in both passes: STATUS bit 3 silences the click but must not lose the key.
        EXPECT_EQ(cpu.B, 'A') << quiet;
        EXPECT_EQ(sounded, !quiet) << quiet;
    }
}

// A modifier alone is not a key down: it shows only in A, as 4 for keyShift, and the three
// together give 7.
TEST_F(InputCalls, KtstTellsTheKeyDownNowAndTheModifiers) {
    struct Case {
        std::initializer_list<int> keys;
        bool down;
        int code, modifiers;
    } cases[] = {
        {{}, false, 0, 0},
        {{keyA}, true, keyA, 0},
        {{keyShift}, false, 0, 4},
        {{keyShift, keyCnt, keyBasic, keyE}, true, keyE, 7},
        {{keyE, keyA}, true, keyE, 0}, // the first code scanned
    };
    for (const auto& c : cases) {
        for (const int k : c.keys)
            setMo5Key(k, keyPressed);
        // No frames are run after the press, unlike in typeKeys: KTST has to see the keys as they
        // are at the call.
        const Outcome o = call(0x0C, {0, 0x99, 0x3344});
        // Released before the assertions, because a failing ASSERT_TRUE leaves the test at once
        // and would leave the keys down.
        for (const int k : c.keys)
            setMo5Key(k, keyReleased);
        ASSERT_TRUE(o.returned);
        EXPECT_EQ((o.out.cc & ccZ) == 0, c.down) << c.code;
        EXPECT_EQ((o.out.cc & ccC) != 0, c.down) << c.code;
        EXPECT_EQ(o.out.b, c.code);
        EXPECT_EQ(o.out.a, c.modifiers);
        EXPECT_EQ(o.out.x, 0x3344);
    }
}

TEST_F(InputCalls, KtstLetsNoInterruptInThatTheCallerMasks) {
    // TIMEPT counts the frame interrupts the monitor takes; one is due while the program masks them.
    poke(0x4300, {0x7C, 0x42, 0x00, 0x3B}); // inc $4200; rti
    pokeWord(page::timept, 0x4300);
    poke(page::timept + 2, {1});
    poke(0x4200, {0});
    idle();
    // Masked only after idle(), so the frames that follow leave an interrupt pending.
    cpu.CC = 0x50;
    runFrames(2);
    const int frames = peekWord(page::frames);
    const Outcome o = call(0x0C, {0, 0, 0x3344, 0x5566, 0x1234, 0x5A, 0x50});
    ASSERT_TRUE(o.returned);
    EXPECT_EQ(peek(0x4200), 0) << "TIMEPT ran inside KTST";
    EXPECT_EQ(peekWord(page::frames), frames);
    EXPECT_EQ(o.out.cc & 0x50, 0x50);
}

// Joystick 0 moves on the low four bits of port A and joystick 1 on the high four; their buttons
// are bits 6 and 7 of port B. For example 0xF6 clears bits 0 and 3, which alone give 1 and 3, so
// together they give the diagonal between, 2.
TEST_F(InputCalls, JoysGivesTheDirectionClockwiseAndTheButtonInCarry) {
    struct Case {
        int joystick;
        int portA, portB; // what the sticks show, 0 bits pushed or pressed
        int direction;
        bool button;
    } cases[] = {
        {0, 0xFF, 0xCC, 0, false}, {0, 0xFE, 0xCC, 1, false}, {0, 0xF6, 0xCC, 2, false},
        {0, 0xF7, 0xCC, 3, false}, {0, 0xF5, 0xCC, 4, false}, {0, 0xFD, 0xCC, 5, false},
        {0, 0xF9, 0xCC, 6, false}, {0, 0xFB, 0xCC, 7, false}, {0, 0xFA, 0xCC, 8, false},
        {0, 0xFF, 0x8C, 0, true},  {0, 0xEF, 0x4C, 0, false}, // joystick 1's moves and button
        {1, 0xEF, 0x4C, 1, true},  {1, 0x7F, 0xCC, 3, false}, {1, 0xFE, 0xCC, 0, false},
    };
    for (const auto& c : cases) {
        joystickPortA = c.portA;
        joystickPortB = c.portB;
        const Outcome o = call(0x1C, {c.joystick, 0x77, 0x3344, 0x5566});
        ASSERT_TRUE(o.returned);
        EXPECT_EQ(o.out.b, c.direction) << c.joystick << " " << std::hex << c.portA;
        EXPECT_EQ((o.out.cc & ccC) != 0, c.button) << c.joystick << " " << std::hex << c.portB;
        EXPECT_EQ(o.out.a, c.joystick);
        EXPECT_EQ(o.out.x, 0x3344);
    }
}

TEST_F(InputCalls, WithoutTheGameExtensionJoysIsTheCentreWithoutButton) {
    options.joysticks = 0;
    // All four directions of joystick 0 pushed and both buttons pressed, so the centre can only
    // come from the extension being absent.
    joystickPortA = 0xF0;
    joystickPortB = 0x00;
    const Outcome o = call(0x1C, {0, 0x77});
    EXPECT_EQ(o.out.b, 0);
    EXPECT_EQ(o.out.cc & ccC, 0);
}

TEST_F(InputCalls, TheLightPenButtonAndPosition) {
    for (const int held : {0, 1}) {
        lightPenButton = held;
        const Outcome o = call(0x16, {0x12, 0x34});
        EXPECT_EQ((o.out.cc & ccC) != 0, held == 1);
        EXPECT_EQ(o.out.a, 0x12);
        EXPECT_EQ(o.out.b, 0x34);
    }
    // Nothing in front of the screen: C set, X and Y kept.
    setPointer(-1, -1);
    Outcome o = call(0x18, {0x12, 0x34, 0x1111, 0x2222});
    EXPECT_NE(o.out.cc & ccC, 0);
    EXPECT_EQ(o.out.x, 0x1111);
    EXPECT_EQ(o.out.y, 0x2222);
    // In front of a lit point: its column and line, C clear, A and B kept.
    pictureWidth = 672;
    pictureHeight = 216;
    // The picture is 336 by 216 points, the 320 by 200 screen with a border of 8 on each side, and
    // each point is two pixels wide: x is 216 and y is 58.
    setPointer(2 * (8 + 100), 8 + 50); // column 100, line 50 of the blue screen (the window 1:1)
    o = call(0x18, {0x12, 0x34, 0x1111, 0x2222});
    EXPECT_EQ(o.out.cc & ccC, 0);
    EXPECT_EQ(o.out.x, 100);
    EXPECT_EQ(o.out.y, 50);
    EXPECT_EQ(o.out.a, 0x12);
    EXPECT_EQ(o.out.b, 0x34);
}

} // namespace
