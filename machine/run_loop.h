#pragma once
// The heart beat: runs whole processor steps for a budget of cycles, keeps the beam position, draws the
// picture as the beam passes, presents each frame and raises the frame interrupt.

#include "machine/clock.h"
#include "video/renderer.h"

// Runs steps until at least `budget` cycles have run and returns the cycles actually run. Returns early
// (possibly 0) while the emulation is paused. A budget of exactly 1 is a single step: one instruction (or
// interrupt entry, or service), even one that costs nothing, and it runs while paused too.
int runCycles(int budget);

// runCycles is a run of one call: startRun, the call, finishRun. The sound pacing makes the calls of a
// buffer in one run, one after the other with only its own accounting between them: between startRun
// and finishRun nothing else may change what the run loop looks at (memory and its layout, the clock,
// the picture, the frames to skip), and then each call ends as a separate call of runCycles would.
// What separate calls do between them only for what may change outside them (the page table checked,
// the picture drawn up to the beam) the run does at its two ends.
void startRun();
void finishRun();
// Calls of a run one after the other, at once: the first with `budget`, each next one with the budget
// `nextCall` gives when told the cycles the call before ran, until it gives a negative one. Nothing
// between the calls but nextCall itself, which changes nothing the run loop looks at.
void runCalls(int budget, int (*nextCall)(int cycles));

// The sound level of a run is counted when it may change rather than at every step: called before the
// level (dacLevel, buzzerLevel) changes, this counts the steps so far at the old level, and the step
// that changes it, as every step, at the level it leaves. Nothing outside a run.
void countSoundLevel();

// Steps that cost nothing (opcodes that are no service) do not move time. A program lost in memory
// that holds nothing else would never let a call end; after this many of them in a row runCycles
// returns as if paused, and the host stays responsive.
constexpr int maxFreeStepsInARow = 0x10000;

// The picture of a column is what memory and the border held at the end of the step after which the beam
// had passed it. Rather than drawing after every step, the run loop keeps the number of columns of the
// current line due by the end of the last step, and draws them only when something they show is about to
// change (a write to a video byte that one of them shows, a write to an input/output register, a
// service), when the line ends and when runCycles returns. None outside runCycles, on lines without
// picture, in skipped frames, and during the first step of a line (its columns are taken after that
// step): columnsDueMask is -1 from the end of a step that leaves columns due, else 0.
extern int columnsDueMask;
inline int columnsDue() {
    return columnsPassedAt(machineClock.cycleInLine) & columnsDueMask;
}

// Draws the columns due that are not drawn yet.
void drawColumnsDue();

// Called before a store that may change the picture (by the address decoder) and before a service.
inline void renderBeforePictureChange() {
    if (machineClock.columnsDrawn < columnsDue()) drawColumnsDue();
}
// Called by the address decoder before a store to the video planes at `offset` (0..0x1FFF).
inline void renderBeforeVideoStore(int offset) {
    const int due = columnsDue();
    if (machineClock.columnsDrawn < due && columnsShowVideoByte(due, offset)) drawColumnsDue();
}
