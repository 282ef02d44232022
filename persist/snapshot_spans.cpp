/*
 * Lays out the fixed part of a snapshot as one constant table, whose rows tie a stretch of the
 * file to the variable, memory block, option or path that fills it. Small constexpr helpers build
 * the rows, each setting the pointer its kind needs. Rows hold addresses and pointers to members,
 * not values, so code that walks the table reaches the machine as it is at that moment. Registers
 * this machine lacks get variables private to this file, written but not taken back, which keeps
 * their place in the layout.
 */
#include "persist/snapshot_spans.h"

#include <climits>

#include "cpu/cpu6809.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "media/disk.h"
#include "media/tape.h"
#include "persist/snapshot.h"
#include "video/present.h"
#include "video/renderer.h"

// Word and option rows give their size as a literal 4 and point through int32_t, so an int of
// another width would break both the pointers and the offsets.
static_assert(sizeof(int) == 4, "the spans hold the machine's int variables as 32-bit words");

namespace {

// Not const, because a word row points through a plain int32_t*. Its row has the same minimum and
// maximum, which leaves a single acceptable value.
int32_t formatWord = snapshotFormatWord; // a file of another format is refused, so this never changes

// What the registers of the TO family hold on an MO5: the gate array's palette is zero, the page
// selectors of the ROMs and of the RAM bank stay at 0, the timer stands at 0xFFFF after a reset.
int32_t zeroWord = 0;
// Positive 65535 in a 32-bit word, not -1. The timer's counter and latch rows both point here.
int32_t timerAfterReset = 0xFFFF;
uint8_t zeroPalette[32] = {};

// Inclusive limits for 8-bit and 16-bit registers, which are kept in 32-bit variables: a file
// could hold 0x100 for A, and the row's range excludes it.
constexpr int32_t byteMax = 0xFF, wordMax = 0xFFFF;

// The row names a field, not an address, so the code that walks the table must supply the Options
// object to apply it to. In all these helpers the designators must follow the declaration order of
// SnapshotSpan.
constexpr SnapshotSpan option(const char* name, int32_t Options::*field) {
    return {.name = name, .kind = SpanKind::option, .size = 4, .option = field};
}
// Both limits belong to the range, hence the count - 1 of the page and bank rows. INT32_MIN with
// INT32_MAX admits any value.
constexpr SnapshotSpan word(const char* name, int32_t* variable, int32_t minimum, int32_t maximum) {
    return {.name = name,
            .kind = SpanKind::word,
            .size = 4,
            .word = variable,
            .minimum = minimum,
            .maximum = maximum};
}
// A word the file holds that this machine writes but does not take back.
constexpr SnapshotSpan writtenWord(const char* name, int32_t* variable) {
    // Taking such a word back would let a file change a variable that several rows share: a
    // non-zero ROM page would then appear in all three zeroWord rows of the next snapshot. The
    // limits stay at their default 0 and do not describe the value, which is 65535 for the timer.
    return {.name = name, .kind = SpanKind::word, .size = 4, .word = variable, .restored = false};
}
// The row borrows the block, which must outlive the table and hold at least `size` bytes.
constexpr SnapshotSpan bytes(const char* name, uint8_t* block, uint32_t size, bool restored = true) {
    return {.name = name, .kind = SpanKind::bytes, .size = size, .bytes = block, .restored = restored};
}
// Two steps lead to the string: the slot within MediaSlots, then the folder or file name within
// that slot. The field always takes 260 bytes of the file, so with its NUL the longest path part
// is 259 bytes.
constexpr SnapshotSpan path(const char* name, MediaSlot MediaSlots::*slot, std::string MediaSlot::*part) {
    return {.name = name, .kind = SpanKind::path, .size = pathFieldSize, .slot = slot, .pathPart = part};
}

} // namespace

// Position matters: the header names rows by index, such as 22 for the cartridge image, 52 for the
// disk sector size and 61 for the tape length, so adding or moving a row before one of them means
// changing its constant. The format word and 21 options take 22 x 4 = 88 bytes, which puts the
// cartridge image at byte 88. A row too many does not compile, but a missing one leaves a last row
// with a null name.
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
    {.name = "display colours",
     .kind = SpanKind::words,
     .size = sizeof currentColours,
     .words = currentColours},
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

    word("SD card index", &keptCardFields.sdCardIndex, INT32_MIN, INT32_MAX),
    word("SD length", &keptCardFields.sdLength, 0, INT32_MAX),
    path("SD folder", &MediaSlots::sd, &MediaSlot::directory),
    path("SD file name", &MediaSlots::sd, &MediaSlot::fileName),
    word("CF state", &keptCardFields.cfState, INT32_MIN, INT32_MAX),
    word("CF length", &keptCardFields.cfLength, 0, INT32_MAX),
    path("CF folder", &MediaSlots::cf, &MediaSlot::directory),
    path("CF file name", &MediaSlots::cf, &MediaSlot::fileName),
};
