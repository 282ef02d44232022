#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "../support/fake_host.h"
#include "../support/folder_test.h"
#include "../support/machine_state.h"
#include "input/joysticks.h"
#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"
#include "machine/io.h"
#include "persist/options.h"
#include "ui/main_services.h"

namespace {

constexpr int keypad5 = 0x65, keypad2 = 0x62, keypad1 = 0x61, keypad3 = 0x63, keypadPlus = 0x6B,
              keypadEnter = 0xFF;
constexpr int pressed = 0x00, released = 0x80;

// "joysticks.key" is opened by bare name: the test's folder is the current directory.
class Joysticks : public FolderTest {
  protected:
    Joysticks() : FolderTest(asCurrentDirectory) {}
    void SetUp() override {
        FolderTest::SetUp();
        installFakeHost();
        resetMachineState();
        loadKeyboardMapping();
        loadJoystickKeyMap();
    }
};

} // namespace

TEST_F(Joysticks, ADirectionIsRefusedWhileItsOppositeIsHeld) {
    applyHostKey(keypad5, pressed); // joystick 0 up
    EXPECT_EQ(joystickPortA, 0xFE);
    applyHostKey(keypad2, pressed); // down, refused
    EXPECT_EQ(joystickPortA, 0xFE);
    applyHostKey(keypad5, released);
    EXPECT_EQ(joystickPortA, 0xFF);
    applyHostKey(keypad2, pressed);
    EXPECT_EQ(joystickPortA, 0xFD);
    // Left and right of both joysticks, from the actions themselves.
    joystickAction(6, 0); // joystick 1 left
    joystickAction(7, 0); // right, refused
    EXPECT_EQ(joystickPortA, 0xBD);
    joystickAction(42, 0); // no such action
    joystickAction(-1, 0);
    EXPECT_EQ(joystickPortA, 0xBD);
}

TEST_F(Joysticks, HostJoystickPositionsAndTheEdgesOfTheCentreBand) {
    const struct {
        int joystick, x, y;
        int portA; // after the move, from all released
    } moves[] = {
        {0, 65535, 0, 0xF6},     {0, 32768, 32768, 0xFF}, {0, 0, 65535, 0xF9},
        {0, 27767, 37768, 0xF9}, {0, 27768, 37767, 0xFF}, {1, 27767, 32768, 0xBF},
        {1, 27768, 32768, 0xFF}, {1, 37768, 27767, 0x6F}, {2, 0, 0, 0xFF},
    };
    for (const auto& m : moves) {
        joystickMove(0, 32768, 32768);
        joystickMove(1, 32768, 32768);
        ASSERT_EQ(joystickPortA, 0xFF);
        joystickMove(m.joystick, m.x, m.y);
        EXPECT_EQ(joystickPortA, m.portA) << m.joystick << " " << m.x << " " << m.y;
    }
}

TEST_F(Joysticks, AStickThrownFromOneSideToTheOtherTakesTheNewSideAtOnce) {
    joystickMove(0, 32768, 65535); // down
    EXPECT_EQ(joystickPortA, 0xFD);
    joystickMove(0, 32768, 0); // straight to up
    EXPECT_EQ(joystickPortA, 0xFE);
    joystickMove(0, 65535, 0); // right
    joystickMove(0, 0, 0);     // straight to left
    EXPECT_EQ(joystickPortA, 0xFA);
}

TEST_F(Joysticks, FiresAndSecondButtons) {
    applyHostKey(keypadEnter, pressed);
    EXPECT_EQ(joystickPortB, 0x8C);
    applyHostKey(keypadPlus, pressed);
    EXPECT_EQ(joystickPortB, 0x0C);
    applyHostKey(keypadEnter, released);
    applyHostKey(keypadPlus, released);
    EXPECT_EQ(joystickPortB, 0xCC);
    // Host buttons 1 and 2 of joysticks 0 and 1; a button wakes a paused machine.
    setPause(1);
    fakeHost.joystickEvents = {{JoystickEvent::buttonDown, 0, 0, 0, 1},
                               {JoystickEvent::buttonDown, 0, 0, 0, 2},
                               {JoystickEvent::buttonDown, 1, 0, 0, 2},
                               {JoystickEvent::buttonDown, 1, 0, 0, 3},
                               {JoystickEvent::move, 1, 0, 32768, 0}};
    pollJoysticks();
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(joystickPortB, 0x80); // fire of 0 (bit 6) and both second buttons (2, 3); no button 3
    EXPECT_EQ(joystickPortA, 0xBF);
    fakeHost.joystickEvents = {{JoystickEvent::buttonUp, 0, 0, 0, 1},
                               {JoystickEvent::buttonUp, 0, 0, 0, 2},
                               {JoystickEvent::buttonUp, 1, 0, 0, 2}};
    pollJoysticks();
    EXPECT_EQ(joystickPortB, 0xCC);
}

TEST_F(Joysticks, NothingMovesWithoutTheGameExtensionAndTheKeysGoOnToTheKeyboard) {
    options.joysticks = 0;
    options.numericKeypad = 3;
    hostKeyMap[keypad5] = 5; // keypad 5 also bound to the MO5 key "5"
    applyHostKey(keypad5, pressed);
    joystickMove(0, 0, 0);
    joystickAction(8, 0);
    EXPECT_EQ(joystickPortA, 0xFF);
    EXPECT_EQ(joystickPortB, 0xCC);
    EXPECT_EQ(keyMatrix[0x0F], keyPressed);
}

TEST_F(Joysticks, TheKeypadDrivesTheJoysticksOnlyWhileTheirEmulationIsOn) {
    options.numericKeypad = 0; // neither the joysticks nor the keypad
    applyHostKey(keypad1, pressed);
    EXPECT_EQ(joystickPortA, 0xFF);
    // Host joysticks are not keys: they still move.
    joystickMove(0, 65535, 32768);
    EXPECT_EQ(joystickPortA, 0xF7);
    joystickMove(0, 32768, 32768);
    options.numericKeypad = 1;
    applyHostKey(keypad3, pressed);
    EXPECT_EQ(joystickPortA, 0xF7);
    // With the keypad emulated too, a key can drive a joystick and an MO5 key at once.
    options.numericKeypad = 3;
    hostKeyMap[keypad1] = 1;
    applyHostKey(keypad1, pressed); // left refused (right held), the MO5 key "1" pressed
    EXPECT_EQ(joystickPortA, 0xF7);
    EXPECT_EQ(keyMatrix[0x2F], keyPressed);
}

TEST_F(Joysticks, AShortKeyMapFileLeavesTheRestUnbound) {
    std::vector<uint8_t> map(10, 255);
    map[0x09] = 8; // Tab: joystick 0 fire
    writeFile(joystickKeyMapFile, map);
    loadJoystickKeyMap();
    EXPECT_EQ(joystickKeyMap[0x09], 8);
    for (int code = 10; code < 256; ++code)
        EXPECT_EQ(joystickKeyMap[code], 255) << code;
    applyHostKey(keypad5, pressed);
    EXPECT_EQ(joystickPortA, 0xFF);
    applyHostKey(0x09, pressed);
    EXPECT_EQ(joystickPortB, 0x8C);
    EXPECT_EQ(defaultJoystickKeyMap[keypad5], 0);
    // Something of that name that is no regular file is no map at all.
    std::remove(joystickKeyMapFile);
    ASSERT_EQ(mkfifo(joystickKeyMapFile, 0666), 0);
    loadJoystickKeyMap();
    EXPECT_EQ(joystickKeyMap, defaultJoystickKeyMap);
}

// The file names its keys by the codes every installation's files use: 0x41 is the key a French
// keyboard calls A, in the place of the US Q (host key code 0x51 here).
TEST_F(Joysticks, TheKeyMapFileNamesKeysAsTheFilesOfEveryInstallationDo) {
    std::vector<uint8_t> map(256, 255);
    map[0x41] = 0; // joystick 0 up
    map[0x4D] = 1; // the French M (the US ";"): joystick 0 down
    writeFile(joystickKeyMapFile, map);
    loadJoystickKeyMap();
    applyHostKey(0x41, pressed); // the US A, the French Q
    EXPECT_EQ(joystickPortA, 0xFF);
    applyHostKey(0x51, pressed);
    EXPECT_EQ(joystickPortA, 0xFE);
    applyHostKey(0x51, released);
    applyHostKey(0xBA, pressed);
    EXPECT_EQ(joystickPortA, 0xFD);
}

TEST_F(Joysticks, StartingAsksTheHostForItsJoysticks) {
    initJoysticks();
    EXPECT_EQ(fakeHost.joysticksOpened, 1);
    fakeHost.joystickEvents = {{JoystickEvent::move, 0, 32768, 0, 0},
                               {JoystickEvent::move, 0, 32768, 65535, 0}};
    pollJoysticks();
    EXPECT_EQ(joystickPortA, 0xFD);
    EXPECT_TRUE(fakeHost.joystickEvents.empty());
}
