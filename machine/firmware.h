#pragma once
// The machine's own firmware: the system ROM and the disk-controller ROMs, read from the user's files
// at every hard reset, or given once by the command line or a test.

#include <cstddef>
#include <cstdint>
#include <string>

constexpr const char* systemRomFileName = "mo5.rom";
// The controller option of the CD90-351, the one model whose ROM has four pages switched through 0xA7D8.
constexpr int cd90351Controller = 4;

// The file name of a controller model's ROM (controller option 1..6), or null for none.
const char* controllerRomFileName(int controller);

// Copies the system ROM into systemRom: the image given to useSystemRom*, else mo5.rom from the firmware
// folders. False, with systemRom untouched, when there was none.
bool loadSystemRom();
// Reads `path` once and uses it instead of the lookup from then on. False (the user told why, nothing
// changed) when it cannot be read or is not 16384 bytes.
bool useSystemRomFile(const std::string& path);
bool useSystemRomImage(const uint8_t* bytes, size_t size);

// Copies the ROM of a controller model into `pages` (four pages of 2048 bytes; a one-page model fills
// the first 1984 bytes of page 0): the image given to useControllerRom*, else its file from the firmware
// folders. False, with `pages` untouched, for model 0 and when there was none.
bool loadControllerRom(int controller, uint8_t* pages);
// As useSystemRom*, for one controller model: 1984 or 2048 bytes (8192 for the CD90-351).
bool useControllerRomFile(int controller, const std::string& path);
bool useControllerRomImage(int controller, const uint8_t* bytes, size_t size);

// Back to the lookup for every image.
void forgetGivenFirmware();
