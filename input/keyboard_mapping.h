#pragma once
// From host keys to MO5 keys: the table of the 58 MO5 keys, the host-key map with its built-in default
// and the user's mapping file "mo5qwerty.key", and the handling of one host key press or release.

#include <array>
#include <cstdint>
#include <string>

struct Mo5Key {
    const char* label;  // key cap and, in parentheses, the BASIC keyword it types with the BASIC shift
    int matrixCode;     // 0..57, the code under which the ROM scans the key
    int defaultHostKey; // host key code bound to it by default
};

constexpr int mo5KeyCount = 58;
constexpr int noMo5Key = 255;

extern const Mo5Key mo5Keys[mo5KeyCount];

// Host key code to MO5 key index, or 255 for none. A host key code (0..255) is the refined Windows
// virtual-key code that the key's position has on a US layout, whatever layout the host uses: the
// front end finds it from the key's scan code, so the map binds positions, not characters.
extern std::array<uint8_t, 256> hostKeyMap;
extern std::array<uint8_t, 256> defaultHostKeyMap;

// Host key codes with a meaning of their own.
enum HostKey : int {
    hostKeyLeftShift = 0xA0,
    hostKeyRightShift = 0xA1,
    hostKeyLeftControl = 0xA2,
    hostKeyRightControl = 0xA3,
    hostKeyEnter = 0x0D,
    hostKeyKeypadEnter = 0xFF,
};

// The user's mapping, opened by its bare name in the current directory: 256 bytes, the MO5 key of each
// host key in the byte of that key's code in the files (input/key_map_file.h: the codes of a French
// keyboard, as every installation writes them). It exists only while the map differs from the default.
extern const char* const keyboardMappingFile;

// Rebuilds the default map, copies it to hostKeyMap, then reads "mo5qwerty.key" over it when it opens.
// A file that an earlier version of this program wrote in the codes of memory (US places) is told by
// the default bindings it holds, and read as it was meant.
void loadKeyboardMapping();
// Writes the mapping file when hostKeyMap differs from the default (through a temporary file, so a
// failed write leaves the previous file whole), deletes it when they are equal. False when that failed;
// the map in memory stays in force either way.
bool saveKeyboardMapping();
// A key message's virtual-key code and key data (scan code in bits 16..23, extended flag in bit 24)
// to a host key code that tells the two Shifts, the two Controls and the two Enters apart.
int refineHostKey(int virtualKey, int keyData);
// One press (state 0) or release (state 0x80) of a host key.
void applyHostKey(int code, int state);
// The host's name for a host key code, for display.
std::string hostKeyName(int code);
