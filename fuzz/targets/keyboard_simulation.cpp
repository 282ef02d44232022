// The keyboard simulation's text: a text (UTF-8 or code page 1252, with accented letters, control
// characters, line ends of every kind) loaded as the clipboard or a text file gives it, and typed into
// a machine whose keyboard routine stores what it gets, batch after batch, a line or a character at a
// time, with characters added while it types.
// Input: a byte of flags (bit 0 from a file, bit 1 a character a batch, bit 2 characters added after
// the first batch: the input's last byte says how many of its last bytes), then the text.

#include <algorithm>

#include "fuzz/support.h"
#include "input/keyboard_simulation.h"
#include "machine/firmware.h"
#include "machine/reset.h"

namespace {

// A system ROM: at reset a stack, then the keyboard wait at 0xF1FD; the character returned at 0xF299
// is stored at 0x2100, and the wait begins again.
FuzzBytes keyStoringRom() {
    FuzzBytes rom(0x4000, 0x12);
    const auto place = [&](int address, const FuzzBytes& code) {
        std::copy(code.begin(), code.end(), rom.begin() + (address - 0xC000));
    };
    place(0xC000, {0x10, 0xCE, 0x20, 0x00, 0x7E, 0xF1, 0xFD});     // LDS #$2000, JMP $F1FD
    place(keyWaitAddress, {0x20, 0xFE});                           // BRA *
    place(keyReturnAddress, {0xF7, 0x21, 0x00, 0x7E, 0xF1, 0xFD}); // STB $2100, JMP $F1FD
    place(0xFFFE, {0xC0, 0x00});
    return rom;
}

FuzzBytes input(int flags, const std::string& text) {
    return joined({{uint8_t(flags)}, bytesOf(text)});
}

constexpr int maxBatches = 5000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzBytes rom = keyStoringRom();
    FuzzReader in(data, size);
    const int flags = in.byte();
    FuzzBytes text = in.rest();
    FuzzBytes added;
    if ((flags & 4) && !text.empty()) {
        const size_t count = std::min<size_t>(text.back(), text.size() - 1);
        added.assign(text.end() - 1 - ptrdiff_t(count), text.end() - 1);
        text.resize(text.size() - 1 - count);
    }
    startInput();
    useSystemRomImage(rom.data(), rom.size());
    hardReset();
    charactersPerBatch = flags & 2 ? 1 : 256;
    const std::string_view textView(reinterpret_cast<const char*>(text.data()), text.size());
    if (flags & 1) {
        writeScratchFile("text.txt", text);
        simulationFile = scratchPath("text.txt");
        simulateFromFile();
    } else {
        loadSimulationText(textView);
    }
    for (int batch = 0; batch < maxBatches && simulationState == 1; ++batch) {
        if (!runSimulationBatch()) break;
        if (batch == 0 && !added.empty())
            typeAtKeyboardRead(std::string_view(reinterpret_cast<const char*>(added.data()), added.size()));
    }
    stopSimulation();
    return 0;
}

std::vector<FuzzSeed> fuzzSeeds() {
    return {
        {"listing", input(0, "10 PRINT \"\xC3\xA9t\xC3\xA9\"\r\n20 GOTO 10\n")},
        {"file-1252", input(1, "10 REM \xE0 \xE7 \xEA\r30 END\n")},
        {"characters-added", input(2 | 4, "RUN\nLIST\n\x05")},
        {"controls", input(0, std::string("A\0B\x16\x41\x61\tC\r\n", 10))},
    };
}
