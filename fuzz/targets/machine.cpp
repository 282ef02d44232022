// The machine itself on random memory: after a hard reset (the built-in firmware, or the input as the
// system ROM), memory, the cartridge space and the registers are filled from the input and the
// processor runs for a bounded number of cycles, meeting every opcode, service opcode, register of the
// PIAs and extension and bank switch that the bytes make it meet.
// Input: a byte of options (bits 0-2 the controller, bit 3 the memory extension, bit 4 stop on an
// invalid opcode, bit 5 the game extension, bit 6 the input as the system ROM, bit 7 as the cartridge),
// a byte of the card's interfaces (bit 0 SDVAN, bit 1 SDVANT, bit 2 a card in the slot), a byte of the
// processor frequency, the registers (PC, S, U, X, Y, D, DP, CC), then the bytes that fill memory,
// repeated.

#include <algorithm>
#include <cstring>

#include "cpu/cpu6809.h"
#include "fuzz/support.h"
#include "machine/firmware.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "video/renderer.h"

namespace {

// In pieces as large as the part filled so far: a loop over every byte, its comparisons traced, would
// take most of an input's time.
void fillRepeating(uint8_t* memory, size_t size, const FuzzBytes& pattern) {
    size_t filled = std::min(size, pattern.size());
    std::memcpy(memory, pattern.data(), filled);
    while (filled < size) {
        const size_t piece = std::min(filled, size - filled);
        std::memcpy(memory + filled, memory, piece);
        filled += piece;
    }
}

FuzzBytes input(int choices, const std::vector<int>& registers, const FuzzBytes& memory) {
    FuzzBytes words;
    for (const int r : registers)
        words.insert(words.end(), {uint8_t(r >> 8), uint8_t(r)});
    return joined({{uint8_t(choices), 7, 10}, words, memory});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader in(data, size);
    const int choices = in.byte();
    const int interfaces = in.byte();
    const int frequency = 100 + in.byte() * 39; // 100..10045, past the top of the option's range too
    int registers[8];
    for (int& r : registers)
        r = in.word();
    const FuzzBytes pattern = in.rest();
    if (pattern.empty()) return 0;
    startInput();
    options.controller = (choices & 7) % 7;
    options.memoryExpansion = choices & 8 ? 15 : 13;
    options.stopOnInvalidOpcode = (choices >> 4) & 1;
    options.joysticks = (choices >> 5) & 1;
    options.processorKHz = frequency;
    options.sdvanInterface = interfaces & 1;
    options.sdvantInterface = (interfaces >> 1) & 1;
    if (interfaces & 4) {
        writeScratchFile("c.sd", FuzzBytes(2048, 0xC3));
        mediaSlots.sd = {scratchFolder(), "c.sd"};
    }
    if (choices & 0x40) {
        FuzzBytes rom(systemRomSize);
        fillRepeating(rom.data(), rom.size(), pattern);
        useSystemRomImage(rom.data(), rom.size());
    }
    hardReset();
    fillRepeating(ram, 0x10000, pattern);
    if (choices & 0x80) {
        fillRepeating(cartridgeImage, cartridgeImageSize, pattern);
        cartridgeType = cartridgeLargeImage;
        cartridgeSize = cartridgeImageSize;
    }
    forgetDrawnPicture();
    cpu.PC = registers[0], cpu.S = registers[1], cpu.U = registers[2], cpu.X = registers[3];
    cpu.Y = registers[4], cpu.A = registers[5] >> 8, cpu.B = registers[5] & 0xFF;
    cpu.DP = registers[6] >> 8, cpu.CC = registers[6] & 0xFF;
    runMachineFor(20000);
    return 0;
}

std::vector<FuzzSeed> fuzzSeeds() {
    // A loop that stores into the screen, switches the plane and reads the keyboard port.
    const FuzzBytes loop = {0x8E, 0x00, 0x00, 0xA7, 0x80, 0x4C, 0xB6, 0xA7, 0xC1, 0x73,
                            0xA7, 0xC0, 0x8C, 0x1F, 0x40, 0x26, 0xF2, 0x20, 0xED};
    FuzzBytes services; // service opcodes one after the other, then a jump back
    for (int code = 0xF0; code <= 0xFC; ++code)
        services.insert(services.end(), {0x11, uint8_t(code)});
    services.insert(services.end(), {0x7E, 0x00, 0x00});
    FuzzBytes counting(256);
    for (int i = 0; i < 256; ++i)
        counting[size_t(i)] = uint8_t(i);
    return {
        {"screen-loop", input(0x20, {0x0000, 0x9F00, 0x9E00, 0, 0, 0, 0x2000, 0}, loop)},
        {"services", input(0x08 | 2, {0x0000, 0x9F00, 0, 0x2000, 0, 0, 0x2000, 0}, services)},
        {"counting-rom", input(0x40 | 0x10, {0xC000, 0x9F00, 0, 0, 0, 0, 0, 0x50}, counting)},
        {"cartridge", input(0x80, {0xB000, 0x9F00, 0, 0, 0, 0, 0, 0}, counting)},
    };
}
