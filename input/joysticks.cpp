#include "input/joysticks.h"

#include "host/host.h"
#include "input/key_map_file.h"
#include "machine/io.h"
#include "persist/options.h"
#include "ui/main_services.h"

const char* const joystickKeyMapFile = "joysticks.key";

namespace {

constexpr uint8_t noAction = 255;
constexpr int joysticksOptionBit = 0x01; // "Emulates Thomson joysticks" in options.numericKeypad

// The bit of each action, in port A for the directions and port B for the buttons.
constexpr int actionBits[joystickActionCount] = {0, 1, 2, 3, 4, 5, 6, 7, 6, 7, 2, 3};
constexpr bool directionAction(int action) {
    return action < 8;
}
// Up and down, left and right, are pairs: 0 and 1, 2 and 3, ...
constexpr int oppositeOf(int direction) {
    return direction ^ 1;
}

// Centre band of a host joystick's axes: this far or nearer the middle is no deflection.
constexpr int lowEdge = 27767, highEdge = 37768;

struct KeyBinding {
    int code;
    int action;
};
constexpr KeyBinding keypadBindings[] = {
    {0x65, 0}, // keypad 5: joystick 0 up
    {0x62, 1}, // keypad 2: down
    {0x61, 2}, // keypad 1: left
    {0x63, 3}, // keypad 3: right
    {0x6F, 4}, // keypad /: joystick 1 up
    {0x68, 5}, // keypad 8: down
    {0x67, 6}, // keypad 7: left
    {0x69, 7}, // keypad 9: right
    {0xFF, 8}, // keypad Enter: joystick 0 fire
    {0x6B, 9}, // keypad +: joystick 1 fire
};

std::array<uint8_t, 256> builtInMap() {
    std::array<uint8_t, 256> map;
    map.fill(noAction);
    for (const KeyBinding& binding : keypadBindings)
        map[binding.code] = uint8_t(binding.action);
    return map;
}

// One axis as two opposite directions: the one not pushed is let go before the other is pushed.
void axis(int lowDirection, int position) {
    const int highDirection = lowDirection + 1;
    if (position <= lowEdge) {
        joystickAction(highDirection, 1);
        joystickAction(lowDirection, 0);
    } else {
        joystickAction(lowDirection, 1);
        joystickAction(highDirection, position >= highEdge ? 0 : 1);
    }
}

} // namespace

std::array<uint8_t, 256> defaultJoystickKeyMap = builtInMap();
std::array<uint8_t, 256> joystickKeyMap = defaultJoystickKeyMap;

void joystickAction(int action, int state) {
    if (!options.joysticks || action < 0 || action >= joystickActionCount) return;
    const int bit = 1 << actionBits[action];
    if (directionAction(action)) {
        if (!(joystickPortA & (1 << actionBits[oppositeOf(action)]))) return; // its opposite is held
        joystickPortA = state ? joystickPortA | bit : joystickPortA & ~bit;
    } else {
        joystickPortB = state ? joystickPortB | bit : joystickPortB & ~bit;
    }
}

void joystickMove(int joystick, int x, int y) {
    if (joystick < 0 || joystick > 1) return;
    const int up = 4 * joystick;
    axis(up, y);
    axis(up + 2, x);
}

void joystickButton(int joystick, int button, bool down) {
    if (joystick < 0 || joystick > 1 || button < 1 || button > 2) return;
    if (down) setPause(0);
    const int action = button == 1 ? joystick0Fire + joystick : joystick0SecondButton + joystick;
    joystickAction(action, down ? 0 : 1);
}

bool joystickKey(int code, int state) {
    if (code < 0 || code > 0xFF || !(options.numericKeypad & joysticksOptionBit)) return false;
    const int action = joystickKeyMap[code];
    if (action >= keyBindableActions) return false;
    joystickAction(action, state);
    return true;
}

void loadJoystickKeyMap() {
    defaultJoystickKeyMap = builtInMap();
    joystickKeyMap = defaultJoystickKeyMap;
    KeyMap bytes;
    if (readKeyMapFile(joystickKeyMapFile, bytes)) joystickKeyMap = mapOfFileBytes(bytes);
}

void initJoysticks() {
    host.openJoysticks();
}

void pollJoysticks() {
    JoystickEvent event{};
    while (host.nextJoystickEvent(event)) {
        switch (event.kind) {
        case JoystickEvent::move: joystickMove(event.joystick, event.x, event.y); break;
        case JoystickEvent::buttonDown: joystickButton(event.joystick, event.button, true); break;
        case JoystickEvent::buttonUp: joystickButton(event.joystick, event.button, false); break;
        }
    }
}
