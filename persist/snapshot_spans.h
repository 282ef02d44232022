#pragma once
// The spans of a snapshot, in file order: one table that the writer, the reader and the rewind history
// all walk, so that what is written is what is read back. Offsets follow from the sizes; the file's
// fixed part is their sum.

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

constexpr int snapshotSpanCount = 74;
// The spans read before the hard reset of a load: the format word and the options.
constexpr int optionSpanCount = 22;
constexpr uint32_t pathFieldSize = 260;

extern const SnapshotSpan snapshotSpans[snapshotSpanCount];

// The spans that hold the lengths of the three images after the fixed part (L1, L2, L3).
constexpr int tapeLengthSpan = 61;
constexpr int sdLengthSpan = 67;
constexpr int cfLengthSpan = 71;
constexpr int cartridgeSpan = 22;
constexpr int diskSectorSizeSpan = 52;
