#pragma once
// The main window's keys: the shortcut keys, and every other key for the MO5 keyboard, by position or
// by character as the keyboard option says.

#include <string>

#include "desktop/key_codes.h"

// A key that went down where the keys go to the machine.
struct KeyPress {
    WindowsKey key;
    bool autoRepeat;
    bool altHeld;
    bool controlHeld;
    std::u32string text; // what the key types in the host's layout, as the key event gives it
};

// Where a press went, so that its release follows it there.
enum class KeyDelivery {
    nowhere,     // a shortcut, a menu key, a repeat
    byPosition,  // the MO5 key at the key's place is down until the key comes up
    byCharacter, // the key typed its character, a whole tap of the MO5 keys: its release changes nothing
};

// A key went down. An auto-repeated press is dropped, shortcuts included, except that by character a
// held key types its character again, as the host repeats it. Alt with Return switches full screen;
// any other press with Alt held is a menu key, as are Alt and F10 themselves (the keyboard watcher
// opens the menus with them). Shortcuts run; any other key wakes a paused machine and goes on to the
// MO5: by character, a key that types a character types it (Backspace erases the character before the
// cursor) and the Shift keys only serve the host's layout, while Control and the keys that type no
// character stay keys at their places.
KeyDelivery mainWindowKeyPressed(const KeyPress& press);
// A key came up: the MO5 key it drives is released.
void mainWindowKeyReleased(const WindowsKey& key, bool autoRepeat);
// Scroll Lock: off blacks the picture and pauses; on resumes with a hard reset and the tape rewound.
void powerSwitch();
