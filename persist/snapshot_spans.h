#pragma once
// The spans of a snapshot, in file order: one table that the writer, the reader and the rewind history
// all walk, so that what is written is what is read back. Offsets follow from the sizes; the file's
// fixed part is their sum. The state block after the images (persist/snapshot_state.h) is a table of
// spans too, written, checked and restored by the same functions.

#include <cstdint>
#include <string>

#include "persist/media_slots.h"
#include "persist/options.h"

enum class SpanKind : uint8_t {
    option, // an Options field; its range is the option table's
    word,   // a 32-bit variable, within [minimum, maximum] when read
    bytes,  // a block of memory, as it is
    words,  // 32-bit values (the display colours), as they are
    path,   // a slot's folder or file name, NUL-terminated in 260 bytes
};

struct SnapshotSpan {
    const char* name; // for the messages about a file that holds a value out of range
    SpanKind kind;
    uint32_t size;
    int32_t Options::*option = nullptr;
    int32_t* word = nullptr;
    int32_t minimum = 0, maximum = 0;
    uint8_t* bytes = nullptr;
    uint32_t* words = nullptr;
    MediaSlot MediaSlots::*slot = nullptr;
    std::string MediaSlot::*pathPart = nullptr;
    // False for what the file holds but this machine does not take from it: the registers of other
    // models (written as those models leave them after a reset) and the window's full-screen state.
    bool restored = true;
};

constexpr uint32_t pathFieldSize = 260;

// The rows of the tables, by kind.
namespace snapshot_span {
constexpr SnapshotSpan option(const char* name, int32_t Options::*field) {
    return {.name = name, .kind = SpanKind::option, .size = 4, .option = field};
}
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
    return {.name = name, .kind = SpanKind::word, .size = 4, .word = variable, .restored = false};
}
constexpr SnapshotSpan bytes(const char* name, uint8_t* block, uint32_t size, bool restored = true) {
    return {.name = name, .kind = SpanKind::bytes, .size = size, .bytes = block, .restored = restored};
}
constexpr SnapshotSpan words(const char* name, uint32_t* values, uint32_t count) {
    return {.name = name, .kind = SpanKind::words, .size = 4 * count, .words = values};
}
constexpr SnapshotSpan path(const char* name, MediaSlot MediaSlots::*slot, std::string MediaSlot::*part) {
    return {.name = name, .kind = SpanKind::path, .size = pathFieldSize, .slot = slot, .pathPart = part};
}
} // namespace snapshot_span

constexpr int snapshotSpanCount = 74;
// The spans read before the hard reset of a load: the format word and the options.
constexpr int optionSpanCount = 22;

extern const SnapshotSpan snapshotSpans[snapshotSpanCount];

// The spans that hold the lengths of the three images after the fixed part (L1, L2, L3).
constexpr int tapeLengthSpan = 61;
constexpr int sdLengthSpan = 67;
constexpr int cfLengthSpan = 71;
constexpr int cartridgeSpan = 22;
constexpr int ioRegistersSpan = 24;
constexpr int diskSectorSizeSpan = 52;

// Where each span of a table starts, from the table's start; at[count] is the end of the last.
template <int count> struct SpanOffsets { uint32_t at[count + 1]; };
template <int count> constexpr SpanOffsets<count> offsetsOf(const SnapshotSpan (&spans)[count]) {
    SpanOffsets<count> o{};
    for (int i = 0; i < count; ++i)
        o.at[i + 1] = o.at[i] + spans[i].size;
    return o;
}

// 32-bit little-endian words, as the file holds them.
void put32(uint8_t* at, uint32_t value);
int32_t get32(const uint8_t* at);

struct SnapshotSink;
// The slot path a path span holds.
const std::string& pathOf(const SnapshotSpan& span);
// One span as the file holds it, handed to the sink (a path must fit its field: see pathOf).
void writeSpan(const SnapshotSpan& span, SnapshotSink& sink);
// Whether the span's bytes in a file are acceptable: a word in its range, a path with its end.
bool spanAcceptable(const SnapshotSpan& span, const uint8_t* field);
// The span's bytes in a file back into the variable, the memory or the slot it comes from.
void restoreSpan(const SnapshotSpan& span, const uint8_t* field);
