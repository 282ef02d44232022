#pragma once
// The state block: what a machine needs to go on exactly where it stood, beyond the snapshot's record.
//
// The record (persist/snapshot_spans.h) is what other programs read and write, and it has no field for
// the interrupt requests pending, the SYNC wait, where the beam is in its frame and how far that
// frame's picture is drawn, the frames still to be skipped, the bit of the tape byte being read, the
// sound stream's share of a cycle still owed, the picture itself, nor the kind of cartridge that was in
// the slot. Restored without them, a machine saved as its frame interrupt was raised misses that
// interrupt, and one saved mid-frame starts its frame afresh. They follow the tape, SD and CF images,
// where those programs stop reading:
//
//   "VXST", the version (32 bits), the length of the fields that follow (32 bits), the fields.
//
// A later version only adds fields after those of the versions before it, so a reader takes the fields
// it knows and skips the rest. The fields are 32-bit little-endian words, as in the record, and the
// picture: its distinct colours and one byte per pixel naming one of them. docs/snapshot-files.md
// describes them one by one.
//
// Contract: writeStateBlock hands the whole block to the sink. findStateBlock tells what follows the
// images: nothing of ours (another program's file, or one written before the block), a valid block, or
// one cut short or holding a value out of range, which makes the whole file refused. restoreStateBlock
// takes a valid block back, after the rest of the snapshot has been restored.

#include <cstddef>
#include <cstdint>

struct SnapshotSink;
struct SnapshotSpan;

constexpr uint8_t stateBlockTag[4] = {'V', 'X', 'S', 'T'};
constexpr int32_t stateBlockVersion = 1;
constexpr size_t stateBlockHeaderSize = 12;

// The fields this program writes, in file order after the header.
extern const SnapshotSpan* const stateBlockFields;
extern const int stateBlockFieldCount;

void writeStateBlock(SnapshotSink& sink);
// The size of the block writeStateBlock writes, header included.
size_t stateBlockSize();

enum class StateBlockCheck { absent, valid, truncated, outOfRange };
struct StateBlockFound {
    StateBlockCheck check = StateBlockCheck::absent;
    const char* field = nullptr; // the field out of range
    const uint8_t* at = nullptr; // the block's first byte, when valid
};
// Looks at the `size` bytes that follow a snapshot's images.
StateBlockFound findStateBlock(const uint8_t* bytes, size_t size);

// The kind (cartridgeType) and size of what was in the cartridge space when the block was written.
struct KeptCartridge {
    int32_t type;
    int32_t size;
};
KeptCartridge keptCartridgeOf(const StateBlockFound& block);

// The processor's requests and wait, the beam, the frames to skip, the tape bit, the sound stream's
// debt and last sample, and the picture (when the block holds one: else the picture drawn from memory
// stays) are those of the block; the picture is presented.
void restoreStateBlock(const StateBlockFound& block);
