#pragma once
// The two key map files, "mo5qwerty.key" and "joysticks.key": 256 bytes, byte n for host key code n,
// no header, opened by bare name in the current directory.

#include <array>
#include <cstdint>

// Reads a key map file over `map`: its first 256 bytes, 0xFF for the entries past the end of a short
// file. False, leaving `map` alone, when the name holds no regular file (a FIFO would block for ever)
// or it cannot be read.
bool readKeyMapFile(const char* name, std::array<uint8_t, 256>& map);
