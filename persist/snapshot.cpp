#include "persist/snapshot.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <new>
#include <unistd.h>

#include "host/host.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "media/disk.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "persist/option_fields.h"
#include "persist/regular_file.h"
#include "persist/replace_file.h"
#include "persist/snapshot_paths.h"
#include "persist/snapshot_spans.h"
#include "persist/snapshot_state.h"
#include "persist/snapshot_stream.h"
#include "ui/main_services.h"
#include "ui/media_files.h"
#include "ui/media_window.h"
#include "ui/message_table.h"
#include "ui/status_bar.h"
#include "video/renderer.h"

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
constexpr int rowTapeNotMounted = 468; // the snapshot's tape path holds no tape
constexpr int rowDiskNotMounted = 469; // the snapshot's disk path holds no disk
constexpr int rowTooLarge = 470;       // not enough memory for what the snapshot holds
constexpr int rowCardNotSaved = 405;
constexpr int rowCardNotMounted = 409; // the snapshot's SD path holds no card image

// Room after a restored tape image, so that the MO5's next saves do not reallocate at once.
constexpr int32_t tapeHeadroom = 256;
// The cartridge space the extension and the cartridges share; the reset clears its first 64 KiB.
constexpr size_t clearedCartridgeBytes = 0x10000;

SnapshotOutcome refusal(int row, std::string detail = {}) {
    return {false, row, std::move(detail)};
}

// The first `size` bytes (`whole`: all the file) when they plainly are no `medium`; ok otherwise.
SnapshotOutcome foreignRefusal(MediumKind medium, const std::vector<uint8_t>& bytes, size_t size,
                               bool whole) {
    const FileKind kind = foreignKind(medium, bytes.data(), size, whole);
    if (kind == FileKind::unknown) return {};
    SnapshotOutcome outcome = refusal(0);
    outcome.foreign = kind;
    outcome.takenAs = medium;
    return outcome;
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

// The images after the fixed part, each with the span of its length; the card's goes into `sdData`,
// taken before anything changed. A CompactFlash image is passed over.
void restoreImages(const uint8_t* bytes, std::unique_ptr<uint8_t[]> sdData) {
    const uint8_t* at = bytes + snapshotFixedSize;
    TapeImage& t = tapeImage;
    t.data.assign(size_t(t.length) + tapeHeadroom, 0);
    std::copy(at, at + t.length, t.data.begin());
    at += t.length;
    t.bitMask = 0;
    ++t.changes;
    if (sdCard.length > 0) std::copy(at, at + sdCard.length, sdData.get());
    sdCard.data = std::move(sdData);
    sdCard.modified = 0;
    ++sdCard.changes;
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

// The fixed part of a file whose format word is right and which holds it whole: every field in range,
// and the images' lengths within what the recorder and the cards hold.
SnapshotOutcome checkFixedPart(const uint8_t* bytes) {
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
    // A card's contents begin with its 1024-byte header.
    const int32_t sdLength = storedWord(bytes, sdLengthSpan);
    if (sdLength > 0 && sdLength < sdHeaderSize)
        return refusal(rowOutOfRange, snapshotSpans[sdLengthSpan].name);
    if (storedWord(bytes, cfLengthSpan) < 0) return refusal(rowOutOfRange, snapshotSpans[cfLengthSpan].name);
    return {};
}

// The fixed part and the images after it, as the fixed part declares them.
uint64_t declaredSize(const uint8_t* bytes) {
    return uint64_t(snapshotFixedSize) + uint32_t(storedWord(bytes, tapeLengthSpan)) +
           uint32_t(storedWord(bytes, sdLengthSpan)) + uint32_t(storedWord(bytes, cfLengthSpan));
}

// The whole file checked, and the state block after its images found.
SnapshotOutcome checkSnapshotFile(const uint8_t* bytes, size_t size, StateBlockFound& block) {
    if (size < 4 || get32(bytes) != snapshotFormatWord) return refusal(rowNotSnapshot);
    if (size < snapshotFixedSize) return refusal(rowTruncated);
    const SnapshotOutcome fixed = checkFixedPart(bytes);
    if (!fixed.ok) return fixed;
    const uint64_t declared = declaredSize(bytes);
    if (uint64_t(size) < declared) return refusal(rowTruncated);
    block = findStateBlock(bytes + declared, size - size_t(declared));
    switch (block.check) {
    case StateBlockCheck::truncated: return refusal(rowTruncated);
    case StateBlockCheck::outOfRange: return refusal(rowOutOfRange, block.field);
    default: return {};
    }
}

// Room after the images for the state block, of this version or a later one; what lies past it is not
// read (another program's addition, or nothing of any snapshot's).
constexpr size_t stateBlockRoom = 1 << 20;

// Memory for `size` bytes of a file, or the refusal that there is not enough of it.
bool reserveFor(std::vector<uint8_t>& bytes, size_t size) {
    try {
        bytes.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        bytes.clear();
        bytes.shrink_to_fit();
        return false;
    }
}

// Reads the file on to `total` bytes in all (`bytes` holds its first bytes already).
SnapshotOutcome readOnTo(int fd, std::vector<uint8_t>& bytes, size_t total) {
    const size_t held = bytes.size();
    if (!reserveFor(bytes, total)) return refusal(rowTooLarge);
    if (!readExactly(fd, bytes.data() + held, total - held)) return refusal(rowUnreadable);
    return {};
}

// What a snapshot file of `size` bytes holds, never more than it may: the fixed part first, checked (the
// format word, every field in range, the images' lengths), then the images it declares and the room of a
// state block, and no byte past them; so that no file content, however large the file or the lengths it
// claims, makes the program allocate more than a snapshot can hold. A RAM file is read only when it has
// its size.
SnapshotOutcome readSnapshotBytes(int fd, uint64_t size, bool ramFile, std::vector<uint8_t>& bytes) {
    if (ramFile) {
        // Read as far as a RAM file goes, to tell a file of another kind from one of another size.
        const size_t head = size_t(std::min<uint64_t>(size, ramFileSize));
        SnapshotOutcome outcome = readOnTo(fd, bytes, head);
        if (outcome.ok) outcome = foreignRefusal(MediumKind::ramFile, bytes, head, head == size);
        if (outcome.ok && size != ramFileSize) return refusal(rowRamFileSize);
        return outcome;
    }
    const size_t fixed = size_t(std::min<uint64_t>(size, snapshotFixedSize));
    SnapshotOutcome outcome = readOnTo(fd, bytes, fixed);
    if (!outcome.ok) return outcome;
    if (fixed < 4 || get32(bytes.data()) != snapshotFormatWord) {
        outcome = foreignRefusal(MediumKind::snapshot, bytes, fixed, fixed == size);
        return outcome.ok ? refusal(rowNotSnapshot) : outcome;
    }
    if (fixed < snapshotFixedSize) return refusal(rowTruncated);
    outcome = checkFixedPart(bytes.data());
    if (!outcome.ok) return outcome;
    const uint64_t declared = declaredSize(bytes.data());
    if (size < declared) return refusal(rowTruncated);
    return readOnTo(fd, bytes, size_t(std::min(size, declared + stateBlockRoom)));
}

// The file at `path` as readSnapshotBytes takes it; false, with the refusal, when it is not taken.
bool readSnapshotFile(const std::string& path, std::vector<uint8_t>& bytes, SnapshotOutcome& outcome) {
    int64_t size = 0;
    const int fd = openRegularFile(path, size);
    if (fd < 0) {
        outcome = refusal(namesFolder(path) ? rowFolder : rowUnreadable);
        return false;
    }
    outcome = readSnapshotBytes(fd, uint64_t(size), isRamFileName(path), bytes);
    close(fd);
    if (!outcome.ok) bytes.clear();
    return outcome.ok;
}

// Whether `path` holds a regular file of the kind the slot takes, by its extension.
bool holdsMediumOf(const std::string& path, MediaSlot MediaSlots::*slot) {
    const MediumFileKind* kind = mediumFileKind(path);
    return kind != nullptr && kind->slot == slot && checkRegularFile(path) == FileCheck::regular;
}

// The media of a snapshot file: their images are the snapshot's, their paths the snapshot's too, not the
// user's. Restoring never writes a file by itself: nothing counts as changed until the MO5 writes, and a
// write-back to such a path then asks first (persist/snapshot_paths.h). A path that holds no file of its
// medium's kind (a folder, a device, a file of another kind) is not mounted at all.
void settleMediaOfSnapshotFile() {
    tapeImage.modified = 0;
    const std::string tapePath = mediaSlots.tape.path();
    if (!mediaSlots.tape.fileName.empty()) {
        if (!holdsMediumOf(tapePath, &MediaSlots::tape)) {
            unmountTape();
            postWarning(rowTapeNotMounted);
        } else {
            noteSnapshotPath(tapePath);
            // Writable in the snapshot: only with the lock of the file, as every writable tape.
            if (!tapeImage.writeProtected) setTapeWriteProtected(0);
        }
    }
    const std::string diskPath = mediaSlots.disk.path();
    if (diskMounted()) {
        if (!holdsMediumOf(diskPath, &MediaSlots::disk)) {
            unmountDisk();
            postWarning(rowDiskNotMounted);
        } else {
            noteSnapshotPath(diskPath);
        }
    }
    const std::string sdPath = mediaSlots.sd.path();
    if (sdCardMounted()) {
        if (!holdsMediumOf(sdPath, &MediaSlots::sd)) {
            unmountSdCard();
            postWarning(rowCardNotMounted);
        } else {
            noteSnapshotPath(sdPath);
        }
    }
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
    sink.putImage(tapeImage.data.data(), size_t(tapeImage.length), tapeImage.changes);
    sink.putImage(sdCard.data.get(), size_t(sdCard.length), sdCard.changes);
    writeStateBlock(sink);
    outcome = {};
    return true;
}

bool encodeSnapshot(std::vector<uint8_t>& bytes, SnapshotOutcome& outcome) {
    bytes.clear();
    bytes.reserve(snapshotFixedSize + size_t(tapeImage.length) + size_t(sdCard.length) + stateBlockSize());
    BufferSink sink(bytes);
    return writeSnapshotStream(sink, outcome);
}

SnapshotOutcome checkSnapshot(const uint8_t* bytes, size_t size) {
    StateBlockFound block;
    return checkSnapshotFile(bytes, size, block);
}

SnapshotOutcome restoreSnapshot(const uint8_t* bytes, size_t size) {
    StateBlockFound block;
    const SnapshotOutcome outcome = checkSnapshotFile(bytes, size, block);
    if (!outcome.ok) return outcome;
    // The card's memory is taken before anything changes: the restore cannot stop half-way for it.
    const int32_t sdLength = storedWord(bytes, sdLengthSpan);
    std::unique_ptr<uint8_t[]> sdData;
    if (sdLength > 0) {
        sdData.reset(new (std::nothrow) uint8_t[size_t(sdLength)]);
        if (!sdData) return refusal(rowTooLarge);
    }
    // The snapshot's images replace the ones in memory: what the MO5 wrote to them must reach their files
    // first, or stay.
    if (!writeBackTape() || !writeBackDisk()) return refusal(rowMediaNotSaved);
    if (!writeBackSdCard()) return refusal(rowCardNotSaved);
    restoreSpans(bytes, 0, optionSpanCount);
    forceMachineModel();
    // The restored options take effect: ROMs, controller, cartridge and media as a power-on gives them.
    hardReset();
    const bool cartridgeDiffers = otherCartridgeNeeded(bytes, block);
    restoreSpans(bytes, optionSpanCount, snapshotSpanCount);
    restoreImages(bytes, std::move(sdData));
    settleRestoredDisk();
    settleRestoredSdCard();
    refreshDerivedState();
    if (block.check == StateBlockCheck::valid) restoreStateBlock(block);
    if (cartridgeDiffers) postWarning(rowOtherCartridge);
    return outcome;
}

std::string snapshotReasonText(const SnapshotOutcome& outcome, int language) {
    if (outcome.foreign != FileKind::unknown)
        return foreignKindText(outcome.foreign, outcome.takenAs, language);
    std::string text = messageText(outcome.reasonRow, language);
    if (!outcome.detail.empty()) text += " " + outcome.detail;
    return text;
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
    SnapshotOutcome read;
    if (!readSnapshotFile(path, bytes, read)) return read;
    if (isRamFileName(path)) {
        restoreRamFile(bytes);
        return {};
    }
    const SnapshotOutcome outcome = restoreSnapshot(bytes.data(), bytes.size());
    if (outcome.ok) settleMediaOfSnapshotFile();
    return outcome;
}
