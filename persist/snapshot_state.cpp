#include "persist/snapshot_state.h"

#include <algorithm>
#include <cstring>

#include "cpu/cpu6809.h"
#include "cpu/interrupts.h"
#include "host/host.h"
#include "machine/clock.h"
#include "machine/memory.h"
#include "media/tape.h"
#include "persist/snapshot_spans.h"
#include "persist/snapshot_stream.h"
#include "sound/sound.h"
#include "video/frame_picture.h"
#include "video/present.h"
#include "video/renderer.h"

namespace {

using namespace snapshot_span;

// What the block holds that is not a variable of the machine: the cartridge in the slot, and the
// picture as its colours and one index a pixel. Filled in just before the block is written, and read
// from the block before they are used.
int32_t cartridgeKind = 0;
int32_t cartridgeBytes = 0;
constexpr int maxPictureColours = 256;
int32_t pictureColourCount = 0; // 0: the picture is not kept (more colours than the block holds)
uint32_t pictureColours[maxPictureColours];
uint8_t pictureIndices[framePicturePixels];

// The sound stream's debt in thousandths of a cycle: below one sample's share at the highest speed,
// and above minus the longest step past a budget. Wider than that is no file of ours.
constexpr int32_t debtLimit = 1 << 20;

// The fields of version 1, in file order.
constexpr SnapshotSpan stateFields[] = {
    word("interrupt requests", &cpu.interruptRequests, 0, irqRequest | firqRequest | nmiRequest),
    word("SYNC wait", &cpu.syncState, 0, 2),
    word("cycle in line", &machineClock.cycleInLine, 0, cyclesPerLine - 1),
    word("line", &machineClock.line, 0, linesPerFrame - 1),
    word("columns drawn", &machineClock.columnsDrawn, 0, columnsPerLine),
    word("video offset", &machineClock.videoOffset, 0, 0x2000),
    word("picture cursor", &machineClock.outputCursor, 0, framePicturePixels),
    word("frames to skip", &framesToSkip, 0, INT32_MAX),
    word("tape bit", &tapeImage.bitMask, 0, 0x80),
    word("tape byte", &tapeImage.lastByte, 0, 0xFF),
    word("sound debt", &cycleDebt, -debtLimit, debtLimit),
    word("last sample", &lastSample, 0, 0xFF),
    word("cartridge kind", &cartridgeKind, cartridgeNone, cartridgeLargeImage),
    word("cartridge size", &cartridgeBytes, 0, cartridgeImageSize),
    word("picture colour count", &pictureColourCount, 0, maxPictureColours),
    words("picture colours", pictureColours, maxPictureColours),
    bytes("picture", pictureIndices, framePicturePixels),
};
constexpr int stateFieldCount = int(std::size(stateFields));
constexpr int cartridgeKindField = 12;
constexpr int cartridgeSizeField = 13;
constexpr int pictureColourCountField = 14;
constexpr int pictureIndicesField = 16;
static_assert(stateFields[cartridgeKindField].word == &cartridgeKind &&
              stateFields[cartridgeSizeField].word == &cartridgeBytes &&
              stateFields[pictureColourCountField].word == &pictureColourCount &&
              stateFields[pictureIndicesField].bytes == pictureIndices);

constexpr SpanOffsets<stateFieldCount> fieldOffsets = offsetsOf(stateFields);
// The fields of the version this program writes; a block of a later version may hold more.
constexpr uint32_t fieldsSize = fieldOffsets.at[stateFieldCount];

// The picture as its distinct colours and one index a pixel; none kept when it has more colours than
// that (no picture the renderer draws in one frame has: at most 16 a palette).
void encodePicture() {
    int count = 0;
    uint32_t last = 0;
    int lastIndex = -1;
    for (int i = 0; i < framePicturePixels; ++i) {
        const uint32_t pixel = framePicture[i];
        if (lastIndex < 0 || pixel != last) {
            uint32_t* end = pictureColours + count;
            uint32_t* found = std::find(pictureColours, end, pixel);
            if (found == end) {
                if (count == maxPictureColours) {
                    pictureColourCount = 0;
                    std::memset(pictureColours, 0, sizeof pictureColours);
                    std::memset(pictureIndices, 0, sizeof pictureIndices);
                    return;
                }
                pictureColours[count++] = pixel;
            }
            last = pixel;
            lastIndex = int(found - pictureColours);
        }
        pictureIndices[i] = uint8_t(lastIndex);
    }
    std::fill(pictureColours + count, pictureColours + maxPictureColours, 0u);
    pictureColourCount = count;
}

void decodePicture() {
    for (int i = 0; i < framePicturePixels; ++i)
        framePicture[i] = pictureColours[pictureIndices[i]];
}

const uint8_t* fieldAt(const uint8_t* block, int field) {
    return block + stateBlockHeaderSize + fieldOffsets.at[field];
}

} // namespace

const SnapshotSpan* const stateBlockFields = stateFields;
const int stateBlockFieldCount = stateFieldCount;

size_t stateBlockSize() {
    return stateBlockHeaderSize + fieldsSize;
}

void writeStateBlock(SnapshotSink& sink) {
    cartridgeKind = cartridgeType;
    cartridgeBytes = cartridgeSize;
    encodePicture();
    uint8_t header[stateBlockHeaderSize];
    std::memcpy(header, stateBlockTag, sizeof stateBlockTag);
    put32(header + 4, uint32_t(stateBlockVersion));
    put32(header + 8, fieldsSize);
    sink.put(header, sizeof header);
    for (const SnapshotSpan& field : stateFields)
        writeSpan(field, sink);
}

StateBlockFound findStateBlock(const uint8_t* bytes, size_t size) {
    StateBlockFound found;
    if (size < stateBlockHeaderSize || std::memcmp(bytes, stateBlockTag, sizeof stateBlockTag) != 0)
        return found; // nothing of ours follows the images
    const int32_t version = get32(bytes + 4);
    const uint32_t length = uint32_t(get32(bytes + 8));
    if (version < 1) {
        found.check = StateBlockCheck::outOfRange;
        found.field = "state block version";
        return found;
    }
    if (length > size - stateBlockHeaderSize || length < fieldsSize) {
        found.check = StateBlockCheck::truncated;
        return found;
    }
    for (int i = 0; i < stateFieldCount; ++i) {
        if (!spanAcceptable(stateFields[i], fieldAt(bytes, i))) {
            found.check = StateBlockCheck::outOfRange;
            found.field = stateFields[i].name;
            return found;
        }
    }
    const int32_t colours = get32(fieldAt(bytes, pictureColourCountField));
    const uint8_t* indices = fieldAt(bytes, pictureIndicesField);
    if (colours > 0 && std::any_of(indices, indices + framePicturePixels,
                                   [colours](uint8_t index) { return index >= colours; })) {
        found.check = StateBlockCheck::outOfRange;
        found.field = stateFields[pictureIndicesField].name;
        return found;
    }
    found.check = StateBlockCheck::valid;
    found.at = bytes;
    return found;
}

KeptCartridge keptCartridgeOf(const StateBlockFound& block) {
    return {get32(fieldAt(block.at, cartridgeKindField)), get32(fieldAt(block.at, cartridgeSizeField))};
}

void restoreStateBlock(const StateBlockFound& block) {
    for (int i = 0; i < stateFieldCount; ++i)
        restoreSpan(stateFields[i], fieldAt(block.at, i));
    // A snapshot of another speed, or of warp, skips no more than this one would.
    framesToSkip = std::min(framesToSkip, framesSkippedPerPicture());
    lookForInterrupts();
    if (pictureColourCount == 0) return; // the picture drawn from memory stays
    decodePicture();
    forgetDrawnPicture(); // the renderer's record of what it drew is not this picture's
    host.presentPicture(pictureWidth, pictureHeight);
}
