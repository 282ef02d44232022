#include "persist/snapshot.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unistd.h>

#include "host/host.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "media/disk.h"
#include "media/tape.h"
#include "persist/option_fields.h"
#include "persist/regular_file.h"
#include "persist/replace_file.h"
#include "persist/snapshot_spans.h"
#include "persist/snapshot_state.h"
#include "persist/snapshot_stream.h"
#include "ui/main_services.h"
#include "ui/media_window.h"
#include "ui/status_bar.h"
#include "video/renderer.h"

KeptCardFields keptCardFields;

namespace {

constexpr int rowNotSnapshot = 301;
constexpr int rowTruncated = 302;
constexpr int rowOutOfRange = 303;
constexpr int rowUnreadable = 304;
constexpr int rowUnwritable = 305;
constexpr int rowPathTooLong = 306;
constexpr int rowRamFileSize = 307;
constexpr int rowOtherCartridge = 308;
constexpr int rowMediaNotSaved = 309;
constexpr int rowFolder = 344;

// Room after a restored tape image, so that the MO5's next saves do not reallocate at once.
constexpr int32_t tapeHeadroom = 256;
// The cartridge space the extension and the cartridges share; the reset clears its first 64 KiB.
constexpr size_t clearedCartridgeBytes = 0x10000;

SnapshotOutcome refusal(int row, std::string detail = {}) {
    return {false, row, std::move(detail)};
}

// The offset of every span in the file, and the end of the fixed part.
const SpanOffsets<snapshotSpanCount>& spanOffsets() {
    static const SpanOffsets<snapshotSpanCount> offsets = offsetsOf(snapshotSpans);
    return offsets;
}

void restoreSpans(const uint8_t* bytes, int first, int end) {
    for (int i = first; i < end; ++i)
        restoreSpan(snapshotSpans[i], bytes + spanOffsets().at[i]);
}

int32_t storedWord(const uint8_t* bytes, int span) {
    return get32(bytes + spanOffsets().at[span]);
}

bool anyByteSet(const uint8_t* bytes, size_t size) {
    return std::any_of(bytes, bytes + size, [](uint8_t b) { return b != 0; });
}

// A snapshot made with a cartridge needs that cartridge mounted when it is restored: its kind and size
// come from the mount, only its bytes from the file. The state block says which kind and size the
// snapshot was made with. Read-only cartridges are compared whole; with none mounted the file's
// cartridge space must be as a reset leaves it. The memory extension and the 128 KiB image are memory
// the program writes, so their bytes may differ. A file without the block that finds the extension in
// place of its cartridge is told by the extension register: a cartridge's program leaves it as the
// power-on left it (0), while its bytes fill the space the extension would have had cleared.
bool otherCartridgeNeeded(const uint8_t* bytes, const StateBlockFound& block) {
    const uint8_t* stored = bytes + spanOffsets().at[cartridgeSpan];
    if (block.check == StateBlockCheck::valid) {
        const KeptCartridge kept = keptCartridgeOf(block);
        if (kept.type != cartridgeType || kept.size != cartridgeSize) return true;
    } else if (cartridgeType == cartridgeExtension) {
        const uint8_t extensionRegister = bytes[spanOffsets().at[ioRegistersSpan] + extensionRegisterIndex];
        return extensionRegister == 0 && anyByteSet(stored, clearedCartridgeBytes);
    }
    switch (cartridgeType) {
    case cartridgePlain:
    case cartridgeBankedByReads: return std::memcmp(stored, cartridgeImage, size_t(cartridgeSize)) != 0;
    case cartridgeNone: return anyByteSet(stored, clearedCartridgeBytes);
    default: return false;
    }
}

// The images after the fixed part, each with the span of its length.
void restoreImages(const uint8_t* bytes) {
    const uint8_t* at = bytes + snapshotFixedSize;
    TapeImage& t = tapeImage;
    t.data.assign(size_t(t.length) + tapeHeadroom, 0);
    std::copy(at, at + t.length, t.data.begin());
    at += t.length;
    t.bitMask = 0;
    ++t.changes;
    keptCardFields.sdData.assign(at, at + keptCardFields.sdLength);
    at += keptCardFields.sdLength;
    keptCardFields.cfData.assign(at, at + keptCardFields.cfLength);
}

// What the machine works out from its registers and options, worked out again for the restored ones.
// The colours drawn are the file's own; the palette they come from follows the restored gamma.
void refreshDerivedState() {
    uint32_t restoredColours[16];
    std::copy(currentColours, currentColours + 16, restoredColours);
    computePalette();
    std::copy(restoredColours, restoredColours + 16, currentColours);
    refreshPortOutputs();
    forgetDrawnPicture();
    renderWholeFrame();
    host.translateMenu();
    refreshMediaWindow();
    updateStatusBar();
}

// The whole file in memory; false when it is not a regular file (a FIFO named by mistake is told
// without waiting on it) or cannot be read whole.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    int64_t size = 0;
    const int fd = openRegularFile(path, size);
    if (fd < 0) return false;
    bytes.resize(size_t(size));
    const bool read = readExactly(fd, bytes.data(), bytes.size());
    close(fd);
    return read;
}

void restoreRamFile(const std::vector<uint8_t>& bytes) {
    std::copy(bytes.begin(), bytes.end(), ram);
    forgetDrawnPicture();
    renderWholeFrame();
}

// Collects the stream in one buffer, for a file.
struct BufferSink : SnapshotSink {
    std::vector<uint8_t>& bytes;
    explicit BufferSink(std::vector<uint8_t>& into) : bytes(into) {}
    void put(const uint8_t* data, size_t size) override { bytes.insert(bytes.end(), data, data + size); }
};

} // namespace

bool isRamFileName(const std::string& path) {
    if (path.size() < 3) return false;
    return std::equal(path.end() - 3, path.end(), "ram",
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool writeSnapshotStream(SnapshotSink& sink, SnapshotOutcome& outcome) {
    for (const SnapshotSpan& span : snapshotSpans) {
        if (span.kind == SpanKind::path && pathOf(span).size() >= pathFieldSize) {
            outcome = refusal(rowPathTooLong, span.name);
            return false;
        }
    }
    for (const SnapshotSpan& span : snapshotSpans)
        writeSpan(span, sink);
    sink.putTapeImage(tapeImage.data.data(), size_t(tapeImage.length), tapeImage.changes);
    sink.put(keptCardFields.sdData.data(), keptCardFields.sdData.size());
    sink.put(keptCardFields.cfData.data(), keptCardFields.cfData.size());
    writeStateBlock(sink);
    outcome = {};
    return true;
}

bool encodeSnapshot(std::vector<uint8_t>& bytes, SnapshotOutcome& outcome) {
    bytes.clear();
    bytes.reserve(snapshotFixedSize + size_t(tapeImage.length) + keptCardFields.sdData.size() +
                  keptCardFields.cfData.size() + stateBlockSize());
    BufferSink sink(bytes);
    return writeSnapshotStream(sink, outcome);
}

namespace {

// The whole file checked, and the state block after its images found.
SnapshotOutcome checkSnapshotFile(const uint8_t* bytes, size_t size, StateBlockFound& block) {
    if (size < 4 || get32(bytes) != snapshotFormatWord) return refusal(rowNotSnapshot);
    if (size < snapshotFixedSize) return refusal(rowTruncated);
    for (int i = 0; i < snapshotSpanCount; ++i) {
        const SnapshotSpan& span = snapshotSpans[i];
        if (!spanAcceptable(span, bytes + spanOffsets().at[i])) return refusal(rowOutOfRange, span.name);
    }
    const int64_t tapeLength = storedWord(bytes, tapeLengthSpan);
    const int32_t tapePositionSpan = tapeLengthSpan - 1;
    if (storedWord(bytes, tapePositionSpan) > tapeLength + 1)
        return refusal(rowOutOfRange, snapshotSpans[tapePositionSpan].name);
    const int32_t sectorSize = storedWord(bytes, diskSectorSizeSpan);
    if (sectorSize != 128 && sectorSize != 256)
        return refusal(rowOutOfRange, snapshotSpans[diskSectorSizeSpan].name);
    const int64_t declared = int64_t(snapshotFixedSize) + tapeLength + storedWord(bytes, sdLengthSpan) +
                             storedWord(bytes, cfLengthSpan);
    if (int64_t(size) < declared) return refusal(rowTruncated);
    block = findStateBlock(bytes + declared, size - size_t(declared));
    switch (block.check) {
    case StateBlockCheck::truncated: return refusal(rowTruncated);
    case StateBlockCheck::outOfRange: return refusal(rowOutOfRange, block.field);
    default: return {};
    }
}

} // namespace

SnapshotOutcome checkSnapshot(const uint8_t* bytes, size_t size) {
    StateBlockFound block;
    return checkSnapshotFile(bytes, size, block);
}

SnapshotOutcome restoreSnapshot(const uint8_t* bytes, size_t size) {
    StateBlockFound block;
    const SnapshotOutcome outcome = checkSnapshotFile(bytes, size, block);
    if (!outcome.ok) return outcome;
    // The snapshot's images replace the ones in memory: what the MO5 wrote to them must reach their files
    // first, or stay.
    if (!writeBackTape() || !writeBackDisk()) return refusal(rowMediaNotSaved);
    restoreSpans(bytes, 0, optionSpanCount);
    forceMachineModel();
    // The restored options take effect: ROMs, controller, cartridge and media as a power-on gives them.
    hardReset();
    const bool cartridgeDiffers = otherCartridgeNeeded(bytes, block);
    restoreSpans(bytes, optionSpanCount, snapshotSpanCount);
    restoreImages(bytes);
    settleRestoredDisk();
    refreshDerivedState();
    if (block.check == StateBlockCheck::valid) restoreStateBlock(block);
    if (cartridgeDiffers) postWarning(rowOtherCartridge);
    return outcome;
}

SnapshotOutcome saveSnapshot(const std::string& path, bool asNewFile) {
    std::vector<uint8_t> bytes;
    if (isRamFileName(path)) {
        bytes.assign(ram, ram + ramFileSize);
    } else {
        SnapshotOutcome outcome;
        if (!encodeSnapshot(bytes, outcome)) return outcome;
    }
    const ReplaceResult written = asNewFile ? createNewFile(path, bytes.data(), bytes.size())
                                            : replaceFile(path, bytes.data(), bytes.size());
    if (written == ReplaceResult::notRegular && namesFolder(path)) return refusal(rowFolder);
    if (written != ReplaceResult::written) return refusal(rowUnwritable);
    return {};
}

SnapshotOutcome loadSnapshot(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) return refusal(namesFolder(path) ? rowFolder : rowUnreadable);
    if (isRamFileName(path)) {
        if (bytes.size() != ramFileSize) return refusal(rowRamFileSize);
        restoreRamFile(bytes);
        return {};
    }
    return restoreSnapshot(bytes.data(), bytes.size());
}
