#include "machine/rom_patches.h"

#include <cstring>

namespace {

constexpr uint8_t rts = 0x39;

// A service opcode 0x11 0xFn followed by RTS.
constexpr RomPatch service(uint16_t offset, uint8_t code) {
    return {offset, 3, {0x11, code, rts}};
}
// The routine returns at once.
constexpr RomPatch returnAtOnce(uint16_t offset) {
    return {offset, 1, {rts, 0, 0}};
}

constexpr int systemRomBase = 0xC000;

constexpr RomPatch systemPatches[] = {
    service(0xF168 - systemRomBase, 0xF0), // tape: read one bit
    service(0xF181 - systemRomBase, 0xF1), // tape: read one byte
    service(0xF1AF - systemRomBase, 0xF2), // tape: write one byte
    service(0xF548 - systemRomBase, 0xF7), // light pen: read position
    service(0xF713 - systemRomBase, 0xFA), // printer: output one byte
};

constexpr RomPatch cq90028Patches[] = {
    service(0x2C7, 0xF6), // write sector
    service(0x3B8, 0xF5), // read sector
    service(0x46C, 0xF4), // format
};

constexpr RomPatch cd90015Patches[] = {
    service(0x0CD, 0xF3),                       // drive initialisation
    service(0x12A, 0xF6),                       // write sector
    service(0x1AD, 0xF5),                       // read sector
    returnAtOnce(0x344),  service(0x3C1, 0xF4), // format
};

constexpr RomPatch cd90640Patches[] = {
    service(0x12E, 0xF3),                       // drive initialisation
    service(0x17D, 0xF6),                       // write sector
    service(0x202, 0xF5),                       // read sector
    returnAtOnce(0x30C),  service(0x32C, 0xF4), // format
};

constexpr RomPatch cd90351Patches[] = {
    service(0x041, 0xF4), // format
    service(0x1C5, 0xF3), // drive initialisation
    service(0x23E, 0xF6), // write sector
    service(0x468, 0xF5), // read sector
};

// By controller option: none, CQ90-028, CD90-015, CD90-640, CD90-351; the KT62 models run unpatched.
constexpr std::span<const RomPatch> patchesByController[] = {
    {}, cq90028Patches, cd90015Patches, cd90640Patches, cd90351Patches, {}, {},
};
constexpr int controllerModels = sizeof patchesByController / sizeof patchesByController[0];

} // namespace

const std::span<const RomPatch> systemRomPatches = systemPatches;

std::span<const RomPatch> controllerRomPatches(int controller) {
    if (controller < 0 || controller >= controllerModels) return {};
    return patchesByController[controller];
}

void applyRomPatches(uint8_t* image, size_t size, std::span<const RomPatch> patches) {
    for (const RomPatch& patch : patches) {
        if (size_t(patch.offset) + patch.length > size) continue;
        std::memcpy(image + patch.offset, patch.bytes, patch.length);
    }
}
