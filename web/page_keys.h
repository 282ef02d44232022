#pragma once
// The keys of the page, by their place (web/key_positions.h), as the desktop's main window takes them:
// a few are the emulator's own (Pause, Escape, F7, Control+Backspace), every other key the map
// knows drives the MO5 keyboard through the host key queue, and a key held is let go when the page
// loses the keyboard. The keys the browser keeps for itself (F5, F11, F12, and anything with Alt) are
// left to it.

#include <string_view>

// A key went down; true when the page used it (the browser's own use of the key is then stopped).
// `repeat` is the browser's auto-repeat, which presses no MO5 key again.
bool pageKeyDown(std::string_view code, bool keypadTypesDigit, bool controlHeld, bool altHeld, bool repeat);
// A key went up; true when it was one the page used.
bool pageKeyUp(std::string_view code);
// The page lost the keyboard (another window, another tab): the MO5 keys it held are let go.
void releasePageKeys();
// The host record's shiftKeysDown: bit 0 the left Shift held, bit 1 the right one.
int pageShiftKeysDown();
