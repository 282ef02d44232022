#include "web/key_positions.h"

#include <cstdint>

#include "input/keyboard_mapping.h"

namespace {

struct KeyPlace {
    std::string_view code; // KeyboardEvent.code
    uint8_t hostKey;
    uint8_t withoutNumLock; // for the keypad keys that double as movement keys; 0 for the others
};

// clang-format off
constexpr KeyPlace keyPlaces[] = {
    {"Escape", 0x1B, 0},
    // The digit row, the two keys after it (- and = on a US keyboard), Backspace.
    {"Digit1", 0x31, 0}, {"Digit2", 0x32, 0}, {"Digit3", 0x33, 0}, {"Digit4", 0x34, 0},
    {"Digit5", 0x35, 0}, {"Digit6", 0x36, 0}, {"Digit7", 0x37, 0}, {"Digit8", 0x38, 0},
    {"Digit9", 0x39, 0}, {"Digit0", 0x30, 0}, {"Minus", 0xBD, 0}, {"Equal", 0xBB, 0},
    {"Backspace", 0x08, 0},
    // Tab, the top letter row, [ ], Enter.
    {"Tab", 0x09, 0}, {"KeyQ", 0x51, 0}, {"KeyW", 0x57, 0}, {"KeyE", 0x45, 0}, {"KeyR", 0x52, 0},
    {"KeyT", 0x54, 0}, {"KeyY", 0x59, 0}, {"KeyU", 0x55, 0}, {"KeyI", 0x49, 0}, {"KeyO", 0x4F, 0},
    {"KeyP", 0x50, 0}, {"BracketLeft", 0xDB, 0}, {"BracketRight", 0xDD, 0}, {"Enter", hostKeyEnter, 0},
    // The middle row, ; ' and the key left of 1.
    {"ControlLeft", hostKeyLeftControl, 0}, {"KeyA", 0x41, 0}, {"KeyS", 0x53, 0}, {"KeyD", 0x44, 0},
    {"KeyF", 0x46, 0}, {"KeyG", 0x47, 0}, {"KeyH", 0x48, 0}, {"KeyJ", 0x4A, 0}, {"KeyK", 0x4B, 0},
    {"KeyL", 0x4C, 0}, {"Semicolon", 0xBA, 0}, {"Quote", 0xDE, 0}, {"Backquote", 0xC0, 0},
    // The bottom row: the key beside Enter (\ on a US keyboard, * on a French one), the letters, , . /,
    // and the key left of Z on an ISO keyboard (< > on a French one).
    {"ShiftLeft", hostKeyLeftShift, 0}, {"Backslash", 0xDC, 0}, {"KeyZ", 0x5A, 0}, {"KeyX", 0x58, 0},
    {"KeyC", 0x43, 0}, {"KeyV", 0x56, 0}, {"KeyB", 0x42, 0}, {"KeyN", 0x4E, 0}, {"KeyM", 0x4D, 0},
    {"Comma", 0xBC, 0}, {"Period", 0xBE, 0}, {"Slash", 0xBF, 0}, {"ShiftRight", hostKeyRightShift, 0},
    {"IntlBackslash", 0xE2, 0},
    {"AltLeft", 0x12, 0}, {"Space", 0x20, 0}, {"CapsLock", 0x14, 0}, {"AltRight", 0x12, 0},
    {"ControlRight", hostKeyRightControl, 0},
    {"MetaLeft", 0x5B, 0}, {"MetaRight", 0x5C, 0}, {"ContextMenu", 0x5D, 0},
    // The function keys.
    {"F1", 0x70, 0}, {"F2", 0x71, 0}, {"F3", 0x72, 0}, {"F4", 0x73, 0}, {"F5", 0x74, 0},
    {"F6", 0x75, 0}, {"F7", 0x76, 0}, {"F8", 0x77, 0}, {"F9", 0x78, 0}, {"F10", 0x79, 0},
    {"F11", 0x7A, 0}, {"F12", 0x7B, 0},
    {"PrintScreen", 0x2C, 0}, {"ScrollLock", 0x91, 0}, {"Pause", 0x13, 0},
    // Insert, Delete and the movement keys between the letters and the keypad.
    {"Insert", 0x2D, 0}, {"Delete", 0x2E, 0}, {"Home", 0x24, 0}, {"End", 0x23, 0},
    {"PageUp", 0x21, 0}, {"PageDown", 0x22, 0}, {"ArrowLeft", 0x25, 0}, {"ArrowUp", 0x26, 0},
    {"ArrowRight", 0x27, 0}, {"ArrowDown", 0x28, 0},
    // The keypad, with the codes of the movement keys its digits double as.
    {"NumLock", 0x90, 0}, {"NumpadDivide", 0x6F, 0}, {"NumpadMultiply", 0x6A, 0},
    {"NumpadSubtract", 0x6D, 0}, {"NumpadAdd", 0x6B, 0}, {"NumpadEnter", hostKeyKeypadEnter, 0},
    {"Numpad7", 0x67, 0x24}, {"Numpad8", 0x68, 0x26}, {"Numpad9", 0x69, 0x21},
    {"Numpad4", 0x64, 0x25}, {"Numpad5", 0x65, 0x0C}, {"Numpad6", 0x66, 0x27},
    {"Numpad1", 0x61, 0x23}, {"Numpad2", 0x62, 0x28}, {"Numpad3", 0x63, 0x22},
    {"Numpad0", 0x60, 0x2D}, {"NumpadDecimal", 0x6E, 0x2E},
};
// clang-format on

} // namespace

int hostKeyOfPlace(std::string_view code, bool keypadTypesDigit) {
    for (const KeyPlace& place : keyPlaces) {
        if (place.code != code) continue;
        return place.withoutNumLock != 0 && !keypadTypesDigit ? place.withoutNumLock : place.hostKey;
    }
    return 0;
}
