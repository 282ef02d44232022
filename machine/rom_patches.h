#pragma once
// The emulator's patches to the firmware: each replaces the start of a device routine by a service
// opcode and RTS (or by RTS alone), so that the emulator performs the routine.

#include <cstddef>
#include <cstdint>
#include <span>

struct RomPatch {
    uint16_t offset; // in the image (system ROM: address - 0xC000; controller ROM: address - 0xA000)
    uint8_t length;
    uint8_t bytes[3];
};

extern const std::span<const RomPatch> systemRomPatches;
// The patches of a controller model's first page (none for models 0, 5, 6 and unknown values).
std::span<const RomPatch> controllerRomPatches(int controller);

// Writes the patches into an image of `size` bytes (a patch that would not fit is left out).
void applyRomPatches(uint8_t* image, size_t size, std::span<const RomPatch> patches);
