// The browser's keys by their place, and its gamepads as the two host joysticks.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/keyboard_mapping.h"
#include "web/gamepad_slots.h"
#include "web/key_positions.h"

namespace {

TEST(KeyPlaces, EachPlaceGivesTheCodeOfThatPlaceOnAUsKeyboard) {
    const struct {
        const char* code;
        bool keypadDigit;
        int hostKey;
    } cases[] = {
        // The French A, Z, Q and M are the places a US keyboard calls Q, W, A and ;.
        {"KeyQ", false, 0x51},
        {"KeyW", false, 0x57},
        {"KeyA", false, 0x41},
        {"Semicolon", false, 0xBA},
        {"KeyM", false, 0x4D},
        {"Digit1", false, 0x31},
        {"Digit0", false, 0x30},
        {"Backslash", false, 0xDC},
        {"IntlBackslash", false, 0xE2},
        // The sides of Shift and Control, and the two Enters, are told apart.
        {"ShiftLeft", false, hostKeyLeftShift},
        {"ShiftRight", false, hostKeyRightShift},
        {"ControlLeft", false, hostKeyLeftControl},
        {"ControlRight", false, hostKeyRightControl},
        {"Enter", false, hostKeyEnter},
        {"NumpadEnter", false, hostKeyKeypadEnter},
        // The keypad's digits, with Num Lock on and off.
        {"Numpad7", true, 0x67},
        {"Numpad7", false, 0x24},
        {"Numpad5", false, 0x0C},
        {"NumpadDecimal", true, 0x6E},
        {"NumpadDecimal", false, 0x2E},
        // Keys that are never digits give the same code either way.
        {"NumpadAdd", false, 0x6B},
        {"Home", true, 0x24},
        {"Tab", false, 0x09},
        {"Escape", false, 0x1B},
        {"F12", false, 0x7B},
        // Places no key map knows.
        {"Fn", false, 0},
        {"", false, 0},
        {"keyq", false, 0},
        {"KeyQ ", false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hostKeyOfPlace(c.code, c.keypadDigit), c.hostKey) << '"' << c.code << '"';
}

// Every key of the MO5 can be typed from a browser, by the place its default host key has.
TEST(KeyPlaces, EveryMo5KeyHasAPlace) {
    std::vector<std::string> codes;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        codes.push_back(std::string("Key") + letter);
    for (char digit = '0'; digit <= '9'; ++digit)
        codes.push_back(std::string("Digit") + digit);
    for (const char* code :
         {"Escape",       "Minus",        "Equal",       "Backspace", "Tab",          "BracketLeft",
          "BracketRight", "Enter",        "ControlLeft", "Semicolon", "Quote",        "Backquote",
          "ShiftLeft",    "Backslash",    "Comma",       "Period",    "Slash",        "ShiftRight",
          "Space",        "ControlRight", "Insert",      "Delete",    "Home",         "End",
          "ArrowLeft",    "ArrowUp",      "ArrowRight",  "ArrowDown", "IntlBackslash"})
        codes.push_back(code);
    for (const Mo5Key& key : mo5Keys) {
        bool found = false;
        for (const std::string& code : codes)
            found = found || hostKeyOfPlace(code, false) == key.defaultHostKey;
        EXPECT_TRUE(found) << key.label;
    }
}

class Gamepads : public ::testing::Test {
  protected:
    void SetUp() override { forgetGamepads(); }
    void TearDown() override { forgetGamepads(); }

    static GamepadReading pad(int index, double x = 0, double y = 0) {
        GamepadReading reading;
        reading.index = index;
        reading.connected = true;
        reading.stickX = x;
        reading.stickY = y;
        return reading;
    }

    static std::vector<JoystickEvent> events() {
        std::vector<JoystickEvent> all;
        for (JoystickEvent event; nextGamepadEvent(event);)
            all.push_back(event);
        return all;
    }
};

bool isMove(const JoystickEvent& event, int joystick, int x, int y) {
    return event.kind == JoystickEvent::move && event.joystick == joystick && event.x == x && event.y == y;
}

bool isButton(const JoystickEvent& event, int joystick, int button, bool down) {
    return event.kind == (down ? JoystickEvent::buttonDown : JoystickEvent::buttonUp) &&
           event.joystick == joystick && event.button == button;
}

TEST_F(Gamepads, TheStickMovesItsJoystickAndATrembleIsNotReported) {
    readGamepad(pad(3, -1, 1)); // the first one seen is joystick 0, whatever its index
    std::vector<JoystickEvent> seen = events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(isMove(seen[0], 0, 0, 65535));
    readGamepad(pad(3, -0.98, 0.99)); // less than the threshold away
    EXPECT_TRUE(events().empty());
    readGamepad(pad(3, 0, 0));
    seen = events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(isMove(seen[0], 0, 32768, 32768));
    // Values a gamepad should never give stay within the joystick's range.
    readGamepad(pad(3, 7, std::nan("")));
    seen = events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(isMove(seen[0], 0, 65535, 0));
}

TEST_F(Gamepads, TheCrossGoesBeforeTheStickAndIsExact) {
    GamepadReading reading = pad(0, 0.5, 0.5);
    reading.crossUp = true;
    reading.crossLeft = true;
    readGamepad(reading);
    std::vector<JoystickEvent> seen = events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(isMove(seen[0], 0, 0, 0));
    // The cross let go: the stick's place, reported at once.
    readGamepad(pad(0, 0.5, 0.5));
    seen = events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(isMove(seen[0], 0, 49151, 49151));
}

TEST_F(Gamepads, TheFirstTwoButtonsAreTheFireAndTheSecondButtonEachChangeOnce) {
    GamepadReading reading = pad(0);
    reading.firstButton = true;
    readGamepad(reading);
    readGamepad(reading); // still down: nothing new
    reading.secondButton = true;
    readGamepad(reading);
    reading.firstButton = false;
    readGamepad(reading);
    const std::vector<JoystickEvent> seen = events();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(isButton(seen[0], 0, 1, true));
    EXPECT_TRUE(isButton(seen[1], 0, 2, true));
    EXPECT_TRUE(isButton(seen[2], 0, 1, false));
}

TEST_F(Gamepads, AThirdWaitsAndTakesThePlaceOfOneDisconnected) {
    readGamepad(pad(0, 1, 0));
    GamepadReading second = pad(1);
    second.firstButton = true;
    readGamepad(second);
    readGamepad(pad(2, -1, 0)); // no place for it
    std::vector<JoystickEvent> seen = events();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(isMove(seen[0], 0, 65535, 32768));
    EXPECT_TRUE(isButton(seen[1], 1, 1, true));

    // Joystick 1 unplugged: its fire comes up, and the one waiting becomes joystick 1.
    GamepadReading gone = second;
    gone.connected = false;
    readGamepad(gone);
    seen = events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(isButton(seen[0], 1, 1, false));
    readGamepad(pad(2, -1, 0));
    seen = events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(isMove(seen[0], 1, 0, 32768));

    // Joystick 0 unplugged while pushed comes back to the centre.
    GamepadReading first = pad(0, 1, 0);
    first.connected = false;
    readGamepad(first);
    seen = events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(isMove(seen[0], 0, 32768, 32768));
}

TEST_F(Gamepads, OneDisconnectedWhileWaitingNeverTakesAPlace) {
    readGamepad(pad(0));
    readGamepad(pad(1));
    readGamepad(pad(2));
    GamepadReading gone = pad(2);
    gone.connected = false;
    readGamepad(gone); // gave up waiting
    GamepadReading first = pad(0);
    first.connected = false;
    readGamepad(first);
    events();
    readGamepad(pad(5, 1, 1)); // the next one seen takes the free place
    const std::vector<JoystickEvent> seen = events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(isMove(seen[0], 0, 65535, 65535));
}

} // namespace
