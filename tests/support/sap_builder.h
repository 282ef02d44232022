#pragma once
// SAP archives for the tests.

#include <cstddef>
#include <cstdint>
#include <vector>

// A SAP archive of one face (format 1: 80 tracks of 256-byte sectors; 2: 40 tracks of 128), its last
// `dropped` bytes cut off: the header, then for every sector a 4-byte header, the data XOR 0xB3 and a
// 2-byte CRC. The sectors hold `sector index + byte index` so that each one is recognisable.
std::vector<uint8_t> sapArchive(int format, size_t dropped = 0);
