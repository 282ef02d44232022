// Floppy images: the file mounted as the user's disk (by its length a quick disk, single or double
// density, or longer than the buffer), then the four sector services driven with fuzzed parameter
// blocks, under a fuzzed controller, drives on or off, protected or not; the disk written back.
// Input: controller, flags (bit 0 a .qd name, bit 1 writable, bit 2 a 40-track controller ROM), the
// length the file is padded to, the number of request bytes, the requests, then the file's first bytes.

#include "media/disk.h"
#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "fuzz/support.h"
#include "machine/memory.h"
#include "persist/options.h"

namespace {

// The lengths an image is padded to: each kind at its usual size and at its edges.
constexpr int32_t paddedLengths[] = {0,
                                     quickDiskLength,
                                     singleDensityLength - 1,
                                     singleDensityLength,
                                     doubleDensityLength - 1,
                                     doubleDensityLength,
                                     2 * doubleDensityLength,
                                     diskBufferSize,
                                     diskBufferSize + 1};
constexpr int lengthChoices = sizeof paddedLengths / sizeof paddedLengths[0];

enum Service { initService, formatService, readService, writeService, drivesSwitch, protect, services };

// The parameter block at 0x2048 and the buffer it names, then the service.
void request(FuzzReader& in) {
    const int service = in.below(services);
    if (service == drivesSwitch) {
        options.diskDrives = in.flag();
        return;
    }
    if (service == protect) {
        setDiskWriteProtected(in.flag() ? 0 : 1);
        return;
    }
    for (int address = 0x2048; address <= 0x2050; ++address)
        writeByte(address, in.byte());
    writeByte(0x2058, in.byte());
    switch (service) {
    case initService: diskInitService(); break;
    case formatService: diskFormatService(); break;
    case readService: diskReadService(); break;
    case writeService: diskWriteService(); break;
    }
}

std::array<uint8_t, controllerRomPageSize> fortyTrackRom;

FuzzBytes input(int controller, int flags, int lengthChoice, const FuzzBytes& requests,
                const FuzzBytes& file) {
    return joined({{uint8_t(controller), uint8_t(flags), uint8_t(lengthChoice), uint8_t(requests.size())},
                   requests,
                   file});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader in(data, size);
    const int controller = in.below(7);
    const int flags = in.byte();
    const int32_t padded = paddedLengths[in.below(lengthChoices)];
    const FuzzBytes requests = in.bytes(size_t(in.byte()));
    FuzzBytes file = in.rest();
    if (file.size() < size_t(padded)) file.resize(size_t(padded), 0xE5);
    startInput();
    options.controller = controller;
    if (flags & 4) {
        fortyTrackRom.fill(0x12);
        fortyTrackRom[1] = 0x4B;
        controllerRomPages[0] = fortyTrackRom.data();
    }
    const std::string name = flags & 1 ? "d.qd" : "d.fd";
    if (!file.empty() || !(flags & 8)) writeScratchFile(name, file);
    if (mountDiskFile(scratchPath(name)) && (flags & 2)) setDiskWriteProtected(0);
    FuzzReader requestReader(requests.data(), requests.size());
    while (requestReader.more())
        request(requestReader);
    writeBackDisk();
    unmountDisk();
    return 0;
}

std::vector<FuzzSeed> fuzzSeeds() {
    // Read sector 1 of track 20 into 0x3000, write it to sector 2, format unit 0, initialise.
    const FuzzBytes requests = {
        readService,   0, 0, 0, 20, 1, 0, 0x30, 0x00, 0, writeService, 0, 0, 0, 20, 2, 0, 0x30, 0x00, 0,
        formatService, 0, 0, 0, 0,  0, 0, 0x30, 0x00, 0, initService,  0, 0, 0, 0,  0, 0, 0,    0,    0};
    const FuzzBytes quickRequests = {readService,  0, 0, 0, 0, 1,   0, 0x30, 0, 0,
                                     writeService, 0, 0, 0, 1, 144, 0, 0x30, 0, 0};
    return {
        {"double", input(2, 2, 5, requests, FuzzBytes(256, 0x11))},
        {"single", input(3, 2 | 4, 3, requests, FuzzBytes(128, 0x22))},
        {"quick", input(5, 1 | 2, 1, quickRequests, FuzzBytes(128, 0x33))},
        {"new", input(4, 2 | 8, 0, requests, {})},
    };
}
