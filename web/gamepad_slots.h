#pragma once
// The browser's gamepads as the two host joysticks of the host record. The page reads every gamepad the
// Gamepad API lists at each tick and hands its state here; the first two connected are joysticks 0 and
// 1, also those connected later, and one disconnected gives its place to the next one waiting. As with
// the desktop's joysticks, the cross (the D-pad) moves the joystick while it is pushed, else the first
// stick, and the first two buttons are the fire and the second button.

#include "host/host.h"

// One gamepad as the page read it: `index` is the Gamepad API's. Stick axes are -1..1 (up and left
// negative); the cross and the buttons are down or up.
struct GamepadReading {
    int index = 0;
    bool connected = false;
    double stickX = 0, stickY = 0;
    bool crossUp = false, crossDown = false, crossLeft = false, crossRight = false;
    bool firstButton = false, secondButton = false;
};

// The reading of one gamepad at this tick; what changed becomes the host joystick events.
void readGamepad(const GamepadReading& reading);
// The host record's nextJoystickEvent: the next event since the last call, false when there is none.
bool nextGamepadEvent(JoystickEvent& event);
// Every gamepad forgotten, nothing waiting (a new page session).
void forgetGamepads();
