#pragma once
// Rewind: the machine taken back a few seconds, to take back a mistake.
//
// Every half second of emulated time (11025 sound samples that ran the processor) the whole machine is
// written, as a snapshot would be, into a history that keeps the last 60 seconds. The states are kept
// in pages of 4 KiB, and a page that holds the same bytes as in the state before is shared with it
// rather than copied: the memories and the disk, tape and card images cost only the pages that changed.
// The oldest states go first when the history passes its 60 seconds or its 64 MiB (and the size of the
// SD card's image, which the states share while it stays as it is). Going back restores a
// kept state exactly as a snapshot file is restored (the options, a hard reset, then the rest), and
// forgets the states after it: the machine then runs on from there.

#include <cstddef>
#include <cstdint>

#include "persist/snapshot.h"

constexpr int64_t rewindSamplesPerSecond = 22050;
constexpr int64_t rewindSamplesPerState = rewindSamplesPerSecond / 2;
constexpr int rewindStatesKept = 120;
constexpr size_t rewindMemoryLimit = size_t(64) << 20;
// What the window's key and menu command take back.
constexpr int64_t rewindStepSamples = 5 * rewindSamplesPerSecond;

// Emulated time in samples that ran the processor, and when the next state is due.
extern int64_t rewindClock;
extern int64_t nextRewindState;

// Keeps a state of the machine now.
void keepRewindState();
// Called for every sample that ran the processor.
inline void countRewindSample() {
    if (++rewindClock >= nextRewindState) keepRewindState();
}

// Takes the machine back `samples` of emulated time: to the newest kept state at least that old, or to
// the oldest kept when none is. Refused, with nothing changed, when no state is kept (nothingKeptReason)
// or when the tape, disk or card in use cannot be written back before the state's replace them.
SnapshotOutcome rewindBy(int64_t samples);
constexpr int nothingKeptReason = 0; // the reason of a refusal with nothing kept: no row, nothing to tell
// The window's Ctrl+Backspace and Tools menu command: 5 seconds back, paused meanwhile; nothing when
// nothing is kept yet, a box when the media in use could not be saved first.
void rewindFiveSeconds();

// The history: states kept, their emulated time span, the memory they take (pages and their records).
int rewindStateCount();
int64_t oldestRewindTime();
size_t rewindMemoryUsed();
// Forgets every state; the clock starts again from 0.
void clearRewindHistory();
