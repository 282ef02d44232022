#pragma once
// The project's own firmware for the system ROM space (0xC000..0xFFFF), assembled from
// resources/firmware/*.asm and built into the program; the machine runs it when the user has not
// supplied the MO5 system ROM.

#include <cstddef>

extern const unsigned char builtinFirmwareImage[]; // 16384 bytes, byte 0 at address 0xC000
extern const std::size_t builtinFirmwareImageSize;
