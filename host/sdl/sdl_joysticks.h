#pragma once
// Host joysticks and gamepads through SDL's joystick subsystem (no SDL video). The first two plugged in
// become joysticks 0 and 1, also when they are plugged in while the program runs; another one waits for
// a free place. Axes 0 and 1 are x and y, the first hat (a gamepad's cross) pushes to the edges, buttons
// 0 and 1 are buttons 1 and 2. An axis is reported once it has moved by 2000 or more since its last
// report, so the jitter of a stick at rest sends nothing. The desktop program puts these functions
// into its host record.

#include "host/host.h"

// Starts the joystick subsystem; the joysticks present are taken at the next events.
void sdlOpenJoysticks();
// The next joystick event, false when there is none; polls SDL when none is waiting.
bool sdlNextJoystickEvent(JoystickEvent& event);
// Closes the joysticks and the subsystem.
void sdlCloseJoysticks();
