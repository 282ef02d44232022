// SAP archives: the file mounted as the user's disk, converted to an image beside it (or found to be an
// earlier conversion's copy, when one is there), and that image mounted and unmounted.
// Input: a byte whose low bits say how the archive is completed (0 not at all, 1 and 2 with erased
// sectors to the whole length of format 1 or 2, 3 to one byte short of format 1) and whose bit 2 puts
// a copy of the archive's image under its name first; then the archive's first bytes.

#include "fuzz/support.h"
#include "media/disk.h"
#include "tests/support/sap_builder.h"

namespace {

constexpr size_t headerSize = 66;
constexpr size_t archiveSize(int format) {
    return headerSize + (format == 1 ? 80 : 40) * 16 * (4 + (format == 1 ? 256 : 128) + 2);
}

FuzzBytes input(int choice, const FuzzBytes& archive) {
    return joined({{uint8_t(choice)}, archive});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader in(data, size);
    const int choice = in.byte();
    FuzzBytes archive = in.rest();
    static constexpr size_t completed[] = {0, archiveSize(1), archiveSize(2), archiveSize(1) - 1};
    if (archive.size() < completed[choice & 3]) archive.resize(completed[choice & 3], 0xE5 ^ 0xB3);
    startInput();
    writeScratchFile("Game.SAP", archive);
    if (choice & 4) {
        std::vector<uint8_t> image;
        if (readSapImage(scratchPath("Game.SAP"), image) == SapProblem::none)
            writeScratchFile("game.fd", image);
    }
    if (mountDiskFile(scratchPath("Game.SAP"))) unmountDisk();
    return 0;
}

// An archive's header and first sectors, so that the inputs stay small: the completion makes the rest.
FuzzBytes archiveStart(int format) {
    const FuzzBytes whole = sapArchive(format);
    return FuzzBytes(whole.begin(), whole.begin() + headerSize + 3 * (6 + (format == 1 ? 256 : 128)));
}

std::vector<FuzzSeed> fuzzSeeds() {
    return {
        {"format-1", input(1, archiveStart(1))},
        {"format-2-copied", input(4 | 2, archiveStart(2))},
        {"one-short", input(3, archiveStart(1))},
        {"not-completed", input(0, archiveStart(2))},
    };
}
