#pragma once
// The two key map files, "mo5qwerty.key" and "joysticks.key": 256 bytes, byte n for host key code n,
// no header, opened by bare name in the current directory.
//
// The codes of the files are those every installation of the machine's key map uses, the ones the
// table of MO5 keys gives by default: the Windows virtual-key code each key has on a French keyboard
// (its A is 0x41, its M 0x4D, its ")" 0xDB, its "!" 0xDF). In memory a host key code names a key's
// place by the code that place has on a US keyboard (desktop/key_codes.h), whatever the layout in use.
// The two agree but for fourteen places of the letter rows and their punctuation; the maps are
// translated from one to the other as the files are read and written, so that the files go from one
// installation to another as they are.

#include <array>
#include <cstdint>

using KeyMap = std::array<uint8_t, 256>;

// Reads a key map file as it is: its first 256 bytes, 0xFF for the entries past the end of a short
// file. False, leaving `bytes` alone, when the name holds no regular file (a FIFO would block for ever)
// or it cannot be read.
bool readKeyMapFile(const char* name, KeyMap& bytes);

// The code a file gives the key at the place of host key code `code` (0..255), and back.
int fileCodeOfHostKey(int code);
int hostKeyOfFileCode(int fileCode);
// A map in memory from the bytes of a file, and the bytes of a file from a map.
KeyMap mapOfFileBytes(const KeyMap& bytes);
KeyMap fileBytesOfMap(const KeyMap& map);
