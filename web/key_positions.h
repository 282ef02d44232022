#pragma once
// The browser's keys as the host key codes of the MO5 key map. A browser names each key by its place on
// the keyboard (KeyboardEvent.code: "KeyQ" is the key left of W whatever the layout types with it, the
// French A), with the names of a US keyboard; the host key code of a place is the refined Windows
// virtual-key code that place has on a US layout (input/keyboard_mapping.h). So every layout drives the
// MO5 keys by position, as on the desktop.

#include <string_view>

// The host key code of a place, or 0 for a place the key map has no code for. The keypad's digit keys
// give their digit codes while they type digits (Num Lock on: `keypadTypesDigit`) and the codes of the
// movement keys they double as otherwise (Home, the arrows, ...), as on the desktop.
int hostKeyOfPlace(std::string_view code, bool keypadTypesDigit);
