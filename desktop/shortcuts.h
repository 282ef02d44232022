#pragma once
// The main window's keys: the shortcut keys, and every other key for the MO5 keyboard.

#include "desktop/key_codes.h"

// A key went down in the main window. An auto-repeated press is dropped entirely, shortcuts included;
// a press with Alt held is a menu key, as are Alt and F10 themselves.
void mainWindowKeyPressed(const WindowsKey& key, bool autoRepeat, bool altHeld);
// A key came up: the MO5 key it drives is released, for every key.
void mainWindowKeyReleased(const WindowsKey& key, bool autoRepeat);
// Scroll Lock: off blacks the picture and pauses; on resumes with a hard reset and the tape rewound.
void powerSwitch();
