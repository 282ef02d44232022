// Firmware files: the system ROM "mo5.rom" and the controller ROM of the chosen controller, found in
// the firmware folder by a hard reset (or given as files the way the runner's --rom and
// --controller-rom give them), size-checked, installed and patched; then the machine run for a moment
// on them.
// Input: the controller (0..6), a byte of flags (bit 0 a system ROM file, bit 1 a controller ROM file,
// bit 2 given rather than found, bit 3 the system ROM padded to 16384 bytes, bits 4-5 the controller
// ROM padded to 1984, 2048 or 8192 bytes), the two-byte length of the system ROM's bytes that follow,
// those bytes, then the controller ROM's bytes.

#include "machine/firmware.h"
#include "fuzz/support.h"
#include "machine/reset.h"
#include "persist/options.h"

namespace {

constexpr size_t controllerSizes[] = {0, 1984, 2048, 8192};

FuzzBytes input(int controller, int flags, const FuzzBytes& system, const FuzzBytes& controllerRom) {
    return joined({{uint8_t(controller), uint8_t(flags), uint8_t(system.size() >> 8), uint8_t(system.size())},
                   system,
                   controllerRom});
}

// A system ROM whose reset vector runs a loop that reads the disk controller's window.
FuzzBytes loopingRom() {
    FuzzBytes rom(0x4000, 0x12);
    const FuzzBytes loop = {0xB6, 0xA0, 0x01, 0x20, 0xFB}; // at 0xC000: LDA $A001, BRA to it
    std::copy(loop.begin(), loop.end(), rom.begin());
    rom[0x3FFE] = 0xC0, rom[0x3FFF] = 0x00;
    return rom;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader in(data, size);
    const int controller = in.below(7);
    const int flags = in.byte();
    FuzzBytes system = in.bytes(size_t(in.word()));
    FuzzBytes controllerRom = in.rest();
    if (flags & 8) system.resize(0x4000, 0x12);
    const size_t controllerSize = controllerSizes[(flags >> 4) & 3];
    if (controllerSize) controllerRom.resize(controllerSize, 0x12);
    startInput();
    options.controller = controller;
    const char* controllerName = controllerRomFileName(controller);
    if (flags & 1) writeScratchFile(systemRomFileName, system);
    if ((flags & 2) && controllerName) writeScratchFile(controllerName, controllerRom);
    if (flags & 4) {
        if (flags & 1) useSystemRomFile(scratchPath(systemRomFileName));
        if ((flags & 2) && controllerName) useControllerRomFile(controller, scratchPath(controllerName));
    }
    hardReset();
    runMachineFor(20000);
    return 0;
}

std::vector<FuzzSeed> fuzzSeeds() {
    const FuzzBytes controllerRom(2048, 0x4B);
    return {
        {"system-and-controller", input(2, 1 | 2 | 8 | 0x20, loopingRom(), controllerRom)},
        {"given", input(4, 1 | 2 | 4 | 8 | 0x30, loopingRom(), controllerRom)},
        {"wrong-sizes", input(1, 1 | 2, FuzzBytes(100, 0x12), FuzzBytes(1000, 0x12))},
        {"built-in", input(0, 0, {}, {})},
    };
}
