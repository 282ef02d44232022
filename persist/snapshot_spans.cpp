/*
 * Defines the table of the snapshot's fixed part and the functions that turn one span into file
 * bytes and back. Each row points at a live variable, memory block, option or slot path, so
 * writing reads the machine directly and restoring writes straight into it. On the way in, a field
 * goes through spanAcceptable first, because restoreSpan checks no values. The functions depend
 * only on the row they are given, so they serve other span tables too.
 */
#include "persist/snapshot_spans.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "cpu/cpu6809.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "media/disk.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "persist/option_fields.h"
#include "persist/snapshot.h"
#include "persist/snapshot_stream.h"
#include "video/present.h"
#include "video/renderer.h"

static_assert(sizeof(int) == 4, "the spans hold the machine's int variables as 32-bit words");

namespace {

int32_t formatWord = snapshotFormatWord; // a file of another format is refused, so this never changes

// What the registers of the TO family hold on an MO5: the gate array's palette is zero, the page
// selectors of the ROMs and of the RAM bank stay at 0, the timer stands at 0xFFFF after a reset.
int32_t zeroWord = 0;
// Kept as a 32-bit word like the others, so the file holds it as FF FF 00 00.
int32_t timerAfterReset = 0xFFFF;
// Not const, because a span points to writable memory; its row is marked as not restored, so a
// load leaves the zeros in place.
uint8_t zeroPalette[32] = {};

constexpr int32_t byteMax = 0xFF, wordMax = 0xFFFF;

using namespace snapshot_span;

} // namespace

// The order of the rows is the file's layout, and constants in the header name some rows by index.
// The format word and 21 options fill rows 0 to 21, hence optionSpanCount = 22 and cartridgeSpan =
// 22. Adding, removing or moving a row shifts every offset after it and calls for new values of
// those constants and of snapshotSpanCount. A count larger than the number of rows still compiles
// and leaves empty spans at the end.
const SnapshotSpan snapshotSpans[snapshotSpanCount] = {
    word("format word", &formatWord, snapshotFormatWord, snapshotFormatWord),
    option("language", &Options::language),
    option("model", &Options::model),
    option("family", &Options::family),
    option("controller", &Options::controller),
    option("memoryExpansion", &Options::memoryExpansion),
    option("processorKHz", &Options::processorKHz),
    option("stopOnInvalidOpcode", &Options::stopOnInvalidOpcode),
    option("numericKeypad", &Options::numericKeypad),
    option("joysticks", &Options::joysticks),
    option("lightPen", &Options::lightPen),
    option("mouse", &Options::mouse),
    option("sdvanInterface", &Options::sdvanInterface),
    option("sdvantInterface", &Options::sdvantInterface),
    option("cfvanInterface", &Options::cfvanInterface),
    option("tapeDevice", &Options::tapeDevice),
    option("synthesizer", &Options::synthesizer),
    option("soundVolume", &Options::soundVolume),
    option("gamma", &Options::gamma),
    option("zoomWidth", &Options::zoomWidth),
    option("zoomHeight", &Options::zoomHeight),
    option("screenshotFormat", &Options::screenshotFormat),

    bytes("cartridge image", cartridgeImage, cartridgeImageSize),
    bytes("ram", ram, ramSize),
    bytes("I/O registers", ioRegisters, sizeof ioRegisters),
    bytes("I/O directions", ioDirections, sizeof ioDirections),
    bytes("gate array palette", zeroPalette, sizeof zeroPalette, false),
    writtenWord("system ROM page", &zeroWord),
    writtenWord("internal ROM page", &zeroWord),
    word("video plane", &planeSelect, 0, 1),
    word("controller ROM page", &controllerRomPage, 0, controllerRomPageCount - 1),
    word("cartridge bank", &cartridgeBank, 0, cartridgeBankCount - 1),
    writtenWord("RAM bank", &zeroWord),
    writtenWord("timer counter", &timerAfterReset),
    writtenWord("timer latch", &timerAfterReset),

    word("CC", &cpu.CC, 0, byteMax),
    word("PC", &cpu.PC, 0, wordMax),
    word("DP", &cpu.DP, 0, byteMax),
    word("A", &cpu.A, 0, byteMax),
    word("B", &cpu.B, 0, byteMax),
    word("X", &cpu.X, 0, wordMax),
    word("Y", &cpu.Y, 0, wordMax),
    word("U", &cpu.U, 0, wordMax),
    word("S", &cpu.S, 0, wordMax),
    words("display colours", currentColours, 16),
    // The window stays as it is: a flag that disagreed with it would keep full screen from being left.
    writtenWord("full screen", &fullScreen),
    word("border colour", &borderColour, 0, 15),

    word("disk length", &diskImage.length, 0, diskBufferSize),
    word("disk kind", &diskImage.kind, kindNone, kindDoubleDensity),
    word("disk write protection", &diskImage.writeProtected, 0, 1),
    // The request's fields are taken afresh from the parameter block at every request.
    word("disk buffer address", &diskImage.bufferAddress, INT32_MIN, INT32_MAX),
    word("disk blocks per unit", &diskImage.blocksPerUnit, INT32_MIN, INT32_MAX),
    word("disk sector size", &diskImage.sectorSize, 128, 256),
    word("disk unit", &diskImage.unit, INT32_MIN, INT32_MAX),
    word("disk track", &diskImage.track, INT32_MIN, INT32_MAX),
    word("disk sector", &diskImage.sector, INT32_MIN, INT32_MAX),
    path("disk folder", &MediaSlots::disk, &MediaSlot::directory),
    path("disk file name", &MediaSlots::disk, &MediaSlot::fileName),
    bytes("disk image", diskImage.data, diskBufferSize),

    word("tape write protection", &tapeImage.writeProtected, 0, 1),
    word("tape position", &tapeImage.position, 0, maxTapeLength + 1),
    word("tape length", &tapeImage.length, 0, maxTapeLength),
    word("tape mounted", &tapeImage.mounted, 0, 1),
    word("tape modified", &tapeImage.modified, 0, 1),
    path("tape folder", &MediaSlots::tape, &MediaSlot::directory),
    path("tape file name", &MediaSlots::tape, &MediaSlot::fileName),

    // The card offset is any the MO5 gave; the length is the header and the image, or 0 without a card.
    word("SD card index", &sdCard.cardIndex, INT32_MIN, INT32_MAX),
    word("SD length", &sdCard.length, 0, int32_t(maxSdImageSize + sdHeaderSize)),
    path("SD folder", &MediaSlots::sd, &MediaSlot::directory),
    path("SD file name", &MediaSlots::sd, &MediaSlot::fileName),
    // No CompactFlash card is emulated: nothing to keep, and an image another writer put there is skipped.
    writtenWord("CF state", &zeroWord),
    writtenWord("CF length", &zeroWord),
    path("CF folder", &MediaSlots::cf, &MediaSlot::directory),
    path("CF file name", &MediaSlots::cf, &MediaSlot::fileName),
};

// Shifts give the lowest byte first whatever the host's own byte order: 0x12345678 is stored as 78
// 56 34 12.
void put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

// The bytes are joined as unsigned and only the result is made signed, so negative words survive
// the round trip: FF FF FF FF reads back as -1.
int32_t get32(const uint8_t* at) {
    return int32_t(uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24);
}

const std::string& pathOf(const SnapshotSpan& span) {
    // Two member pointers applied in turn: the first picks the slot, the second its folder or file
    // name. Both are null in spans of other kinds, so this is for path spans only.
    return mediaSlots.*span.slot.*span.pathPart;
}

// Each kind must hand over exactly span.size bytes, since offsetsOf computes the place of every
// later span from the sizes. Single words and paths are built in the local field and sent by the
// last line; blocks and word lists go to the sink in their own case and return.
void writeSpan(const SnapshotSpan& span, SnapshotSink& sink) {
    uint8_t field[pathFieldSize];
    switch (span.kind) {
    case SpanKind::option: put32(field, uint32_t(options.*span.option)); break;
    case SpanKind::word: put32(field, uint32_t(*span.word)); break;
    case SpanKind::words:
        // The size is in bytes: the 16 display colours have size 64, which gives 16 rounds of 4
        // bytes.
        for (uint32_t i = 0; i < span.size / 4; ++i) {
            put32(field, span.words[i]);
            sink.put(field, 4);
        }
        return;
    case SpanKind::bytes: sink.put(span.bytes, span.size); return;
    case SpanKind::path: {
        const std::string& path = pathOf(span);
        // Clearing the field first gives the path its terminator and keeps leftover stack bytes
        // out of the file. At most 259 characters are copied, so the last of the 260 bytes stays
        // zero.
        std::memset(field, 0, sizeof field);
        std::memcpy(field, path.data(), std::min(path.size(), size_t(pathFieldSize - 1)));
        break;
    }
    }
    sink.put(field, span.size);
}

namespace {

// The range a word of the file must lie in.
bool wordInRange(const SnapshotSpan& span, int32_t value) {
    // An option row leaves minimum and maximum at 0, so its range has to come from the option
    // table; an option without a row there is refused.
    if (span.kind == SpanKind::option) {
        const OptionField* row = optionFieldOf(span.option);
        return row != nullptr && optionInRange(*row, value);
    }
    // Both ends belong to the range: the video plane, 0 to 1, takes 0 and 1 and refuses -1 and 2.
    return value >= span.minimum && value <= span.maximum;
}

} // namespace

bool spanAcceptable(const SnapshotSpan& span, const uint8_t* field) {
    switch (span.kind) {
    case SpanKind::option:
    // A word that will not be restored passes with any value, so a file that holds another
    // machine's timer or page registers is not refused for them.
    case SpanKind::word: return !span.restored || wordInRange(span, get32(field));
    // restoreSpan reads the field as a C string, so without a zero among its 260 bytes it would
    // run on into the next span.
    case SpanKind::path: return std::memchr(field, 0, pathFieldSize) != nullptr;
    case SpanKind::bytes:
    // Accepted without a look at the contents. A block with rules of its own needs a further check
    // by the caller, as findStateBlock does for the picture's indices.
    case SpanKind::words: return true;
    }
    return false;
}

// Overwrites live state at once, so a caller should have checked all its spans before restoring
// the first; otherwise a bad value halfway would leave the machine part old, part new.
void restoreSpan(const SnapshotSpan& span, const uint8_t* field) {
    // The span still takes up its bytes in the file, so skipping it moves no other offset.
    if (!span.restored) return;
    switch (span.kind) {
    case SpanKind::option: options.*span.option = get32(field); return;
    case SpanKind::word: *span.word = get32(field); return;
    case SpanKind::bytes: std::memcpy(span.bytes, field, span.size); return;
    case SpanKind::words:
        // Value i starts at byte 4 * i: colour 3 comes from bytes 12 to 15 of the field.
        for (uint32_t i = 0; i < span.size / 4; ++i)
            span.words[i] = uint32_t(get32(field + 4 * i));
        return;
    // The assignment copies up to the first zero, so whatever another program left after the
    // terminator is ignored.
    case SpanKind::path: mediaSlots.*span.slot.*span.pathPart = reinterpret_cast<const char*>(field); return;
    }
}
