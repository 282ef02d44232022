#pragma once
// Snapshot files (.mrx): the whole machine in one file, and the RAM files beside them.
//
// A snapshot is a plain dump of a fixed list of spans (the options, the memories, the I/O registers,
// the processor, the picture's colours, the disk, the tape and the card bookkeeping), 32-bit integers
// little-endian and paths in 260-byte fields, 1,968,620 bytes in all; the tape, SD and CF images follow
// it. The SD image is the card's whole contents, its generated header included; the CompactFlash card is
// not emulated, so its state and length are written as 0 and a CF image in a file read is skipped. The one
// table of spans in persist/snapshot_spans.h serves the writer, the reader and the rewind history alike, so
// the three can never disagree.
//
// Contract: saveSnapshot writes the whole file through the safe file replacement or leaves what was
// there. loadSnapshot reads and checks the whole file before it changes anything: a file that cannot be
// read, is shorter than it declares, has another format word or holds a value out of range leaves the
// machine exactly as it was and says why. A name ending in "ram" (in any letter case) is a RAM file both
// ways: the first 49,152 bytes of ram, the two video planes and the user RAM.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "media/file_kind.h"

constexpr int32_t snapshotFormatWord = 20130531;
constexpr size_t snapshotFixedSize = 1968620;
constexpr size_t ramFileSize = 49152;

// Why a save or a load did not happen: a message-table row, and the name of the span at fault when
// there is one (for "out of range").
struct SnapshotOutcome {
    bool ok = true;
    int reasonRow = 0;
    std::string detail;
    // A file plainly of another kind (a picture, a recording, a text): what it is, and what it was
    // taken for; reasonRow is not used then.
    FileKind foreign = FileKind::unknown;
    MediumKind takenAs = MediumKind::snapshot;
};
// The reason of a refused save or load in a language: its row's text with the detail after it, or what
// the file is instead of a snapshot.
std::string snapshotReasonText(const SnapshotOutcome& outcome, int language);

// True when the last three characters of the path are "ram", in any letter case.
bool isRamFileName(const std::string& path);

// The bytes of a snapshot of the current machine; false (and the reason) when a media path does not
// fit its field.
bool encodeSnapshot(std::vector<uint8_t>& bytes, SnapshotOutcome& outcome);
// Checks a whole snapshot as read from a file; nothing changes.
SnapshotOutcome checkSnapshot(const uint8_t* bytes, size_t size);
// Restores a whole snapshot when checkSnapshot accepts it and the tape and disk in use are written back
// (refused otherwise, with nothing changed): the options, a hard reset, the rest of the machine, then
// what is worked out from it (palette, picture, sound levels, status bar, menu language). The restored
// disk counts as not modified.
SnapshotOutcome restoreSnapshot(const uint8_t* bytes, size_t size);

// Writes a snapshot or a RAM file, silently. `asNewFile`: only where nothing has that name yet, taken
// and filled in one step, as the numbered files are (a name taken meanwhile fails, as unwritable).
SnapshotOutcome saveSnapshot(const std::string& path, bool asNewFile = false);
// Restores a snapshot or a RAM file, silently (a cartridge that differs from the snapshot's is warned
// about through the deferred warnings).
SnapshotOutcome loadSnapshot(const std::string& path);
