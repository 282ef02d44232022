// Snapshots and RAM files: the file loaded as the menu's Load does (checked whole, then restored with a
// hard reset), and the restored machine run for a moment.
// Input: a byte choosing the kind, then
//  - kind 0: the file as it is, named .mrx, or a RAM file (bit 1: "s.ram", bit 2: "sRAM");
//  - kind 1: patches over a snapshot of a running machine with a tape (made once by the program's own
//    writer), each three bytes of offset, a length byte and that many bytes; a patch past the end
//    lengthens the file, so that images and state blocks of any length can be made; restored from
//    memory as a load restores what it has read (a file of two megabytes at every input would cost
//    more than the rest).
// The slots' folders the file names are put back to the scratch folder before loading, so that nothing
// is ever looked for, locked or written elsewhere; file names lose their slashes.

#include <algorithm>
#include <cstring>

#include "fuzz/support.h"
#include "machine/reset.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/snapshot.h"
#include "persist/snapshot_spans.h"

namespace {

// The machine the patches start from: the built-in firmware running with the sample tape mounted and
// partly read.
const FuzzBytes& baseSnapshot() {
    static const FuzzBytes bytes = [] {
        startInput();
        writeScratchFile("t.k7", sampleTape());
        mediaSlots.tape = {scratchFolder(), "t.k7"};
        hardReset();
        setTapePosition(40);
        runMachineFor(40000);
        FuzzBytes encoded;
        SnapshotOutcome outcome;
        encodeSnapshot(encoded, outcome);
        return encoded;
    }();
    return bytes;
}

// Into one buffer for every input: a new one of two megabytes at each would cost more than the load.
FuzzBytes& patched(FuzzReader& in) {
    static FuzzBytes bytes;
    bytes = baseSnapshot();
    while (in.more()) {
        const size_t offset = size_t(in.byte() << 16 | in.word()) % (bytes.size() + 4096);
        const FuzzBytes patch = in.bytes(size_t(in.byte()));
        if (offset + patch.size() > bytes.size()) bytes.resize(offset + patch.size(), 0);
        std::copy(patch.begin(), patch.end(), bytes.begin() + ptrdiff_t(offset));
    }
    return bytes;
}

// Every path field that holds a path: folders become the scratch folder, names lose their slashes.
void keepPathsInScratch(FuzzBytes& bytes) {
    if (bytes.size() < snapshotFixedSize) return;
    size_t offset = 0;
    for (const SnapshotSpan& span : snapshotSpans) {
        uint8_t* field = bytes.data() + offset;
        offset += span.size;
        if (span.kind != SpanKind::path || !std::memchr(field, 0, span.size) || field[0] == 0) continue;
        if (span.pathPart == &MediaSlot::directory) {
            const std::string& folder = scratchFolder();
            std::fill(field, field + span.size, 0);
            std::copy(folder.begin(), folder.end(), field);
        } else {
            std::replace(field, field + span.size, uint8_t('/'), uint8_t('_'));
        }
    }
}

FuzzBytes input(int kind, const FuzzBytes& rest) {
    return joined({{uint8_t(kind)}, rest});
}

// A patch of `bytes` at `offset`, as the input writes it.
FuzzBytes patch(size_t offset, const FuzzBytes& bytes) {
    return joined(
        {{uint8_t(offset >> 16), uint8_t(offset >> 8), uint8_t(offset), uint8_t(bytes.size())}, bytes});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader in(data, size);
    const int kind = in.byte();
    if (kind & 1) {
        FuzzBytes& bytes = patched(in);
        keepPathsInScratch(bytes);
        startInput();
        if (restoreSnapshot(bytes.data(), bytes.size()).ok) runMachineFor(20000);
        return 0;
    }
    const std::string name = kind & 2 ? "s.ram" : kind & 4 ? "sRAM" : "s.mrx";
    FuzzBytes file = in.rest();
    keepPathsInScratch(file);
    startInput();
    writeScratchFile(name, file);
    if (loadSnapshot(scratchPath(name)).ok) runMachineFor(20000);
    return 0;
}

std::vector<FuzzSeed> fuzzSeeds() {
    FuzzBytes ramFile(ramFileSize, 0);
    for (size_t i = 0; i < ramFileSize; ++i)
        ramFile[i] = uint8_t(i * 7);
    // The processor's registers and the tape's length in the record.
    size_t tapeLengthAt = 0;
    for (int i = 0; i < tapeLengthSpan; ++i)
        tapeLengthAt += snapshotSpans[i].size;
    const FuzzBytes tail = patch(tapeLengthAt, {0x00, 0x10, 0x00, 0x00});
    return {
        {"whole", input(1, {})},
        {"long-tape", input(1, tail)},
        {"ram", input(2, ramFile)},
        {"short", input(0, {uint8_t(snapshotFormatWord), uint8_t(snapshotFormatWord >> 8),
                            uint8_t(snapshotFormatWord >> 16), uint8_t(snapshotFormatWord >> 24), 0, 0})},
    };
}
