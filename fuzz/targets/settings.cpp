// The settings file: read over the defaults, then written and read again, which must give the same file
// (what is read is kept as it is written, so that nothing changes by a session that changes nothing).
// Input: the file.

#include <cstdio>
#include <cstdlib>

#include "fuzz/support.h"
#include "persist/options.h"
#include "persist/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startInput();
    writeScratchFile(settingsFileName, data, size);
    setSettingsDefaults();
    if (readSettingsFile(scratchPath(settingsFileName)) != SettingsRead::read) return 0;
    const std::vector<uint8_t> once = encodeSettings();
    writeScratchFile(settingsFileName, once);
    setSettingsDefaults();
    if (readSettingsFile(scratchPath(settingsFileName)) != SettingsRead::read) {
        std::fprintf(stderr, "settings written from a file read are not read back\n");
        std::abort();
    }
    if (encodeSettings() != once) {
        std::fprintf(stderr, "settings read back differ from those written\n");
        std::abort();
    }
    return 0;
}

std::vector<FuzzSeed> fuzzSeeds() {
    std::vector<FuzzSeed> seeds;
    startInput();
    setSettingsDefaults();
    seeds.push_back({"defaults", encodeSettings()});
    options.language = 2;
    options.controller = 4;
    options.processorKHz = 9999;
    options.keyboardMode = keyboardByCharacter;
    options.smoothScaling = 1;
    seeds.push_back({"changed", encodeSettings()});
    return seeds;
}
