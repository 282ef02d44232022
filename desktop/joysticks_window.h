#pragma once
// The joysticks window "joysticktool" (menu 9202): both MO5 joysticks drawn as the machine sees them,
// and twenty push buttons that hold a direction, a diagonal or a button down for as long as they are
// held, for a user without a gamepad or a keypad.

class QDialog;

// The window while it is open, else null.
extern QDialog* joysticksWindow;

// Opens the window, or brings it to the front. While it is open, the removable media and the options
// (commands 9101 and 9102) are greyed.
void openJoysticksWindow();
