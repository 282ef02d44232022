#pragma once
// Typing by character: the characters the host keyboard types, whatever its layout, typed on the MO5
// with the MO5 keys that type them there. A host key then stands for what is printed on it, not for
// the MO5 key at its place: a French user types LOAD and PRINT "A" as they read on their keys. Games
// that read the keys by their place on the keyboard want the other mode, by position
// (input/keyboard_mapping.h).
//
// Each character goes through the keyboard simulation's table first. A character of the MO5 keyboard
// is one tap of its key, with MAJUSCULE held around it for those the MO5 types shifted (the small
// letters and the second sign of a key, as its label shows them); the taps go through the queue of host
// keys, so that each key is seen down, then up, by the ROM's scan, in order. An accented letter, which
// the table makes the MO5's accent sequence (0x16, the accent, the plain letter), is handed to the ROM's
// keyboard read as the keyboard simulation types it, once the taps before it have been taken; the taps
// after it wait for it.

#include <cstdint>
#include <optional>
#include <string_view>

// The MO5 key that types a character (code page 1252, as the machine receives it), and whether
// MAJUSCULE is held with it.
struct Mo5Stroke {
    int keyIndex; // as mo5Keys
    bool shifted;
};
// The stroke of an MO5 character; none for one no MO5 key types (braces, the pipe, the tilde, ...).
std::optional<Mo5Stroke> strokeOf(uint8_t mo5Character);

// Types the characters a host key typed, at emulated time `now`. A character the MO5 cannot type is
// skipped. False when nothing of them could be typed.
bool typeHostCharacters(std::u32string_view characters, int64_t now);
// Erases the character before the MO5's cursor, as the host's Backspace does: GAUCHE, then EFF.
void eraseCharacterBeforeCursor(int64_t now);
// Moves the typing on at emulated time `now`: an accented letter whose turn has come goes to the
// keyboard simulation, and the taps after it once it has been typed. Called on every timer tick,
// before the simulation's batch.
void advanceTyping(int64_t now);
// Drops whatever still waits to be typed.
void forgetTyping();
