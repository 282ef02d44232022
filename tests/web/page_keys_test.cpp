// The keys of the page: the MO5 keys by their place, pressed and let go in order, the emulator's own
// keys, and the keys left to the browser.

#include <gtest/gtest.h>

#include "input/host_key_queue.h"
#include "input/key_matrix.h"
#include "machine/io.h"
#include "sound/sound.h"
#include "sound/warp.h"
#include "tests/support/fake_host.h"
#include "tests/support/machine_state.h"
#include "ui/main_services.h"
#include "web/page_keys.h"

namespace {

constexpr int matrixQ = 0x2D, matrixH = 0x03, matrixEnter = 0x34;
constexpr int matrixShift = 0x38, matrixBasic = 0x39;

class PageKeys : public ::testing::Test {
  protected:
    void SetUp() override { enterMachineFolder(""); }
    void TearDown() override {
        releasePageKeys();
        setWarp(0);
    }

    // Emulated time passes until every change queued has reached the MO5 keyboard.
    static void letTheMachineSeeThem() {
        for (int i = 0; i < 10 && queuedHostKeys() > 0; ++i) {
            emulatedCycles += keyHoldCycles;
            applyDueHostKeys(emulatedCycles);
        }
    }
    static bool down(int matrixCode) { return keyMatrix[matrixCode] == keyPressed; }

    static bool press(const char* code, bool digit = false) {
        return pageKeyDown(code, digit, false, false, false);
    }
};

TEST_F(PageKeys, AKeyDrivesTheMo5KeyOfItsPlaceUntilItIsLetGo) {
    EXPECT_TRUE(press("KeyQ")); // the French A
    letTheMachineSeeThem();
    EXPECT_TRUE(down(matrixQ));
    EXPECT_TRUE(pageKeyUp("KeyQ"));
    letTheMachineSeeThem();
    EXPECT_FALSE(down(matrixQ));
    // A release the page never pressed is not the page's.
    EXPECT_FALSE(pageKeyUp("KeyQ"));
}

TEST_F(PageKeys, AQuickTapStillReachesTheMo5AndInOrder) {
    press("KeyH");
    pageKeyUp("KeyH");
    press("Enter");
    pageKeyUp("Enter");
    // The press of H is seen at once; its release waits for the MO5's scans, and Enter behind it.
    EXPECT_TRUE(down(matrixH));
    EXPECT_FALSE(down(matrixEnter));
    emulatedCycles += keyHoldCycles;
    applyDueHostKeys(emulatedCycles);
    EXPECT_FALSE(down(matrixH));
    EXPECT_TRUE(down(matrixEnter));
    letTheMachineSeeThem();
    EXPECT_FALSE(down(matrixEnter));
}

TEST_F(PageKeys, TheBrowsersRepeatPressesNothingAgainButIsStillThePages) {
    press("KeyH");
    EXPECT_TRUE(pageKeyDown("KeyH", false, false, false, true));
    EXPECT_EQ(queuedHostKeys(), 0); // the press was applied, nothing more was queued
    pageKeyUp("KeyH");
    letTheMachineSeeThem();
    EXPECT_FALSE(down(matrixH));
}

TEST_F(PageKeys, AKeypadKeyTypesItsDigitWithNumLockAndIsLetGoAsItWasPressed) {
    // Keypad 5 typing 5 (Num Lock on) is joystick 0 up by default; without Num Lock it is another key.
    EXPECT_TRUE(pageKeyDown("Numpad5", false, false, false, false));
    letTheMachineSeeThem();
    EXPECT_EQ(joystickPortA & 1, 1);
    pageKeyUp("Numpad5");
    EXPECT_TRUE(pageKeyDown("Numpad5", true, false, false, false));
    letTheMachineSeeThem();
    EXPECT_EQ(joystickPortA & 1, 0);
    EXPECT_TRUE(pageKeyUp("Numpad5"));
    letTheMachineSeeThem();
    EXPECT_EQ(joystickPortA & 1, 1);
}

TEST_F(PageKeys, ShiftKeysAreToldApart) {
    press("ShiftLeft");
    EXPECT_EQ(pageShiftKeysDown(), 1);
    press("ShiftRight");
    EXPECT_EQ(pageShiftKeysDown(), 3);
    letTheMachineSeeThem();
    EXPECT_TRUE(down(matrixShift));
    EXPECT_TRUE(down(matrixBasic));
    pageKeyUp("ShiftLeft");
    EXPECT_EQ(pageShiftKeysDown(), 2);
}

TEST_F(PageKeys, KeysLeftToTheBrowserPressNothing) {
    for (const char* code : {"F5", "F11", "F12", "AltLeft", "AltRight", "Fn", ""})
        EXPECT_FALSE(press(code)) << code;
    EXPECT_FALSE(pageKeyDown("KeyQ", false, false, true, false)); // with Alt: the browser's shortcuts
    letTheMachineSeeThem();
    EXPECT_FALSE(down(matrixQ));
    EXPECT_EQ(queuedHostKeys(), 0);
}

TEST_F(PageKeys, TheEmulatorsOwnKeysDoTheirWorkAndPressNoMo5Key) {
    EXPECT_TRUE(press("Pause"));
    EXPECT_EQ(paused, 1);
    // Any other key wakes the machine, and reaches the MO5.
    EXPECT_TRUE(press("KeyH"));
    EXPECT_EQ(paused, 0);
    pageKeyUp("KeyH");
    EXPECT_TRUE(press("F7"));
    EXPECT_EQ(warpOn, 1);
    EXPECT_TRUE(press("F7"));
    EXPECT_EQ(warpOn, 0);
    // Backspace is the rewind only with Control; alone it is a key of the map.
    EXPECT_TRUE(pageKeyDown("Backspace", false, true, false, false));
    EXPECT_FALSE(pageKeyUp("Backspace")); // nothing was held
    EXPECT_TRUE(press("Backspace"));
    EXPECT_TRUE(pageKeyUp("Backspace"));
}

TEST_F(PageKeys, InWarpAKeyIsLetGoOnceTheMo5HasSeenItButShiftIsHeld) {
    setWarp(1);
    press("KeyH");
    press("ShiftLeft");
    EXPECT_TRUE(down(matrixH));
    letTheMachineSeeThem();
    EXPECT_FALSE(down(matrixH));
    EXPECT_TRUE(down(matrixShift));
    EXPECT_FALSE(pageKeyUp("KeyH")); // nothing held
    EXPECT_TRUE(pageKeyUp("ShiftLeft"));
}

TEST_F(PageKeys, TheKeysHeldAreLetGoWhenThePageLosesTheKeyboard) {
    press("KeyQ");
    press("KeyH");
    press("ShiftRight");
    letTheMachineSeeThem();
    releasePageKeys();
    letTheMachineSeeThem();
    EXPECT_FALSE(down(matrixQ));
    EXPECT_FALSE(down(matrixH));
    EXPECT_FALSE(down(matrixBasic));
    EXPECT_EQ(pageShiftKeysDown(), 0);
    EXPECT_FALSE(pageKeyUp("KeyQ")); // their releases, when they come, are no longer the page's
}

} // namespace
