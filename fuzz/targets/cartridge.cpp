// Cartridges: the file named in the cartridge slot, mounted by a hard reset as at start-up (typed by its
// size, refused when empty or made for another family), then the machine run for a moment, which
// starts the cartridge and switches its banks as its code asks.
// Input: a byte choosing the name's extension and whether the memory extension is on, then the file.

#include "fuzz/support.h"
#include "machine/reset.h"
#include "persist/media_slots.h"
#include "persist/options.h"

namespace {

const char* const names[] = {"c.rom", "c.m5", "c.m7", "C.ROM"};

FuzzBytes input(int choice, const FuzzBytes& file) {
    return joined({{uint8_t(choice)}, file});
}

// A cartridge whose code at 0xB000 reads the bank switches at 0xBFFC..0xBFFF in turn, then loops.
FuzzBytes bankingCartridge(size_t size) {
    FuzzBytes image(size, 0x12); // NOP
    const FuzzBytes code = {0xB6, 0xBF, 0xFC, 0xB6, 0xBF, 0xFD, 0xB6,
                            0xBF, 0xFE, 0xB6, 0xBF, 0xFF, 0x20, 0xF2};
    std::copy(code.begin(), code.end(), image.begin());
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader in(data, size);
    const int choice = in.byte();
    const FuzzBytes file = in.rest();
    startInput();
    writeScratchFile(names[choice & 3], file);
    mediaSlots.cartridge = {scratchFolder(), names[choice & 3]};
    options.memoryExpansion = choice & 4 ? 15 : 13;
    hardReset();
    runMachineFor(20000);
    return 0;
}

std::vector<FuzzSeed> fuzzSeeds() {
    return {
        {"plain", input(0, bankingCartridge(0x4000))},
        {"banked", input(1 | 4, bankingCartridge(0x10000))},
        {"large", input(2, bankingCartridge(0x20000))},
        {"to-family", input(3, {0x20, 0x41, 0x42})},
        {"empty", input(0, {})},
    };
}
