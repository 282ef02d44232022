// Key maps: "mo5qwerty.key" and "joysticks.key" read as a hard reset reads them, host keys pressed and
// released through both maps, and the keyboard mapping written and read again, which must give the
// same map (the file this program writes is read back as it was meant).
// Input: two files, each a two-byte length (up to 299 bytes, 0xFFFF: no file) and its bytes, then
// pairs of a host key code and a byte whose bit 7 releases it.

#include <cstdio>
#include <cstdlib>

#include "fuzz/support.h"
#include "input/joysticks.h"
#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"

namespace {

void takeFile(FuzzReader& in, const char* name) {
    const int length = in.word();
    if (length == 0xFFFF) return;
    writeScratchFile(name, in.bytes(size_t(length % 300)));
}

FuzzBytes fileBytes(const FuzzBytes& bytes) {
    return joined({{uint8_t(bytes.size() >> 8), uint8_t(bytes.size())}, bytes});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader in(data, size);
    startInput();
    takeFile(in, keyboardMappingFile);
    takeFile(in, joystickKeyMapFile);
    loadKeyboardMapping();
    loadJoystickKeyMap();
    while (in.more()) {
        const int code = in.byte();
        const int state = in.byte() & 0x80;
        if (!joystickKey(code, state)) applyHostKey(code, state);
    }
    const std::array<uint8_t, 256> read = hostKeyMap;
    if (!saveKeyboardMapping()) return 0;
    loadKeyboardMapping();
    if (hostKeyMap != read) {
        std::fprintf(stderr, "the key map written is read back as another map\n");
        std::abort();
    }
    return 0;
}

std::vector<FuzzSeed> fuzzSeeds() {
    startInput();
    loadKeyboardMapping();
    // A map with a few keys moved, as the mapping window writes it.
    std::swap(hostKeyMap[0x41], hostKeyMap[0x51]);
    hostKeyMap[0x70] = hostKeyMap[0x0D];
    saveKeyboardMapping();
    const FuzzBytes written = readScratchFile(keyboardMappingFile);
    FuzzBytes joysticks(256, 0xFF);
    for (int action = 0; action < 10; ++action)
        joysticks[size_t(0x60 + action)] = uint8_t(action);
    const FuzzBytes keys = {0x41, 0x00, 0x41, 0x80, 0x62, 0x00, 0x68,
                            0x00, 0x62, 0x80, 0xA0, 0x00, 0x51, 0x00};
    const FuzzBytes both = joined({fileBytes(written), fileBytes(joysticks), keys});
    const FuzzBytes none = {0xFF, 0xFF, 0xFF, 0xFF, 0x65, 0x00, 0x60, 0x00};
    return {{"both", both}, {"defaults", none}, {"short", fileBytes({1, 2, 3})}};
}
