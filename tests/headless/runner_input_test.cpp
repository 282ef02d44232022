// The runner's input steps on small system ROMs: typing into a machine that never waits for a key, a
// text file that cannot be read, and the joystick steps seen through the game PIA.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner_fixture.h"

TEST_F(RunnerTest, TypingIntoAMachineThatNeverWaitsForAKeyStopsWithAMessage) {
    writeFile(pathOf("spin.rom"), systemRomRunning({0x20, 0xFE})); // BRA *
    const RunResult r =
        run({"--rom", "spin.rom", "--option", "language=1", "--type", "LIST\\n", "--frames", "1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("does not wait for keys"), std::string::npos) << r.err;
    const RunResult missing = run({"--type-file", "missing.txt"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read the text file \"missing.txt\""), std::string::npos)
        << missing.err;
}

TEST_F(RunnerTest, JoystickStepsMoveTheGamePortsAsTheMachineReadsThem) {
    // The game PIA's data registers, copied to 0x2100 and 0x2101 for ever.
    writeFile(pathOf("game.rom"), systemRomRunning({
                                      0x86, 0x04,       // LDA #$04
                                      0xB7, 0xA7, 0xCE, // STA $A7CE   port A: data register
                                      0xB7, 0xA7, 0xCF, // STA $A7CF   port B: data register
                                      0xB6, 0xA7, 0xCC, // LDA $A7CC
                                      0xB7, 0x21, 0x00, // STA $2100
                                      0xB6, 0xA7, 0xCD, // LDA $A7CD
                                      0xB7, 0x21, 0x01, // STA $2101
                                      0x20, 0xF2,       // BRA to the first LDA
                                  }));
    const RunResult r = run({"--rom",      "game.rom",
                             "--joystick", "0:UP:press",
                             "--joystick", "1:RIGHT:press",
                             "--joystick", "0:FIRE:press",
                             "--frames",   "1",
                             "--dump",     "2100:2101:held.bin",
                             "--joystick", "0:UP:release",
                             "--joystick", "0:DOWN:press",
                             "--joystick", "0:FIRE:release",
                             "--joystick", "1:FIRE:press",
                             "--frames",   "1",
                             "--dump",     "2100:2101:then.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(pathOf("held.bin")), (std::vector<uint8_t>{0x7E, 0x8C}));
    EXPECT_EQ(readFile(pathOf("then.bin")), (std::vector<uint8_t>{0x7D, 0x4C}));
    for (const char* bad : {"2:UP:press", "0:UP", "0:JUMP:press", "0:UP:hold", "0:up:press"}) {
        const RunResult refused = run({"--joystick", bad});
        EXPECT_EQ(refused.status, 2) << bad;
        EXPECT_NE(refused.err.find("bad value for --joystick"), std::string::npos) << refused.err;
    }
}
