#include "machine/run_loop.h"

#include "cpu/cpu6809.h"
#include "cpu/interrupts.h"
#include "cpu/memory_map.h"
#include "cpu/step.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/traps.h"
#include "ui/main_services.h"
#include "video/present.h"
#include "video/renderer.h"

MachineClock machineClock{};
int columnsDueMask = 0;

namespace {

// -1 while the current line has a picture to draw, 0 otherwise: columnsDueMask after each step of it
// but the first. The renderer draws the lines 48..263 of the frames that are not skipped.
int lineDrawnMask = 0;

inline int drawnMaskOfCurrentLine() {
    const bool pictureLine = unsigned(machineClock.line - firstTopBorderLine) < unsigned(pictureLines);
    return pictureLine && framesToSkip == 0 ? -1 : 0;
}

// The first 8 and the last 8 picture lines are border only.
inline int borderOnlyLine() {
    const int line = machineClock.line;
    return line < firstActiveLine || line >= firstBottomBorderLine;
}

// The sound level is counted when it may change (before a write through the memory entry points and
// before a service) and when a call ends, rather than at every step: the level in force has not been
// counted from soundSince on, a beam position in cycles from the start of the frame.
int soundSince = 0;

inline int beamPosition() {
    return machineClock.line * cyclesPerLine + machineClock.cycleInLine;
}

bool soundCounted = false; // while a run goes on

[[gnu::always_inline]] inline void countSoundLevelNow() {
    const int now = beamPosition();
    machineClock.soundAccumulator += (now - soundSince) * (dacLevel - buzzerLevel);
    soundSince = now;
}

// A call's sound sum starts from 0 where the beam stands.
inline void startSoundCount() {
    machineClock.soundAccumulator = 0;
    soundSince = beamPosition();
}

// The beam leaves line 311: the finished picture is shown, the renderer starts again at the top,
// and the frame interrupt is requested.
inline void endFrame() {
    presentFrame();
    machineClock.line -= linesPerFrame;
    soundSince -= cyclesPerFrame; // the beam position starts again from 0
    machineClock.videoOffset = 0;
    machineClock.outputCursor = 0;
    cpu.interruptRequests |= irqRequest;
    lookForInterrupts();
}

// The beam leaves the line: what is left of its picture is drawn from memory as the step left it.
[[gnu::noinline]] void endLine() {
    if (lineDrawnMask) drawRestOfLine(borderOnlyLine());
    machineClock.cycleInLine -= cyclesPerLine;
    machineClock.line += 1;
    machineClock.columnsDrawn = 0;
    if (machineClock.line > linesPerFrame - 1) {
        endFrame();
        beginPagedReads(); // the host has run: check the page table again
    }
    lineDrawnMask = drawnMaskOfCurrentLine();
    columnsDueMask = 0;
}

// The time a step took: the beam moves on, the columns it passed are due.
[[gnu::always_inline]] inline void countStep(int c, int& done) {
    machineClock.cycleInLine += c;
    done += c;
    columnsDueMask = lineDrawnMask;
}

// The steps of calls of runCycles. A single step (the debugger's) is one instruction, whatever it costs
// and even while paused; a call goes on until its budget is spent. In a run of calls (nextCall given)
// the next call starts as soon as one ends, with the budget nextCall gives when told the cycles the call
// ran (a negative one ends the run); a call with a budget of 1 is one step, as runCycles(1) is, and one
// of 0 or less runs nothing.
template <bool singleStep> int runSteps(int budget, int (*nextCall)(int cycles) = nullptr) {
    for (;;) {
        int done = 0;
        int freeSteps = 0;
        int doneAtFreeSteps = -1; // `done` when freeSteps was last counted: only a step that costs moves it
        const int limit = budget == 1 ? 0 : budget;
        // Only a service (an invalid opcode among them) and the host at a frame's end set the pause: it is
        // looked at before the first step and after those.
        if (budget > 0 && (singleStep || !paused)) do {
                int c = processorStep();
                if (c <= 0) { // instructions cost cycles: only an opcode handed back gets here
                    if (c < 0) {
                        renderBeforePictureChange(); // a service may look at the picture (the light pen)
                        countSoundLevelNow();        // or change the sound level
                        c = dispatchTrap(-c);
                        lookAtVideoLinesAgain(); // may have written the video planes directly
                        beginPagedReads();   // a service may have switched memory (or run the loop itself)
                        lookForInterrupts(); // or changed the requests or CC
                    }
                    if (c == 0) {
                        if (done != doneAtFreeSteps) freeSteps = 0; // a step that cost something came between
                        doneAtFreeSteps = done;
                        if (++freeSteps >= maxFreeStepsInARow) break;
                    }
                    if (!singleStep && paused) {
                        countStep(c, done);
                        if (machineClock.cycleInLine > cyclesPerLine - 1) endLine();
                        break;
                    }
                }
                countStep(c, done);
                if (machineClock.cycleInLine > cyclesPerLine - 1) {
                    endLine();
                    if (!singleStep && paused) break;
                }
            } while (!singleStep && done < limit);
        countSoundLevelNow();
        if (singleStep || !nextCall) return done;
        budget = nextCall(done);
        if (budget < 0) return done;
        machineClock.soundAccumulator = 0; // counted from where the beam stands, as the last call ended
    }
}

} // namespace

void countSoundLevel() {
    if (soundCounted) countSoundLevelNow();
}

void drawColumnsDue() {
    renderColumnsUpTo(columnsDue(), borderOnlyLine());
}

void startRun() {
    // The line, the frames to skip, the clock and the colours may have been changed since the last call.
    // The address decoder says itself when the level is about to change; another memory may change it
    // with any write.
    beforeWriteByte = addressDecoderInstalled() ? nullptr : countSoundLevel;
    soundCounted = true;
    lookAtColoursAgain();
    lineDrawnMask = drawnMaskOfCurrentLine();
    columnsDueMask = 0;
    beginPagedReads();
}

void runCalls(int budget, int (*nextCall)(int cycles)) {
    startSoundCount();
    lookForInterrupts(); // the requests and CC may have been set since the last run
    runSteps<false>(budget, nextCall);
}

void finishRun() {
    beforeWriteByte = nullptr;
    soundCounted = false;
    endPagedReads();
    // Whatever looks at the picture or changes memory next sees it drawn up to the beam.
    renderBeforePictureChange();
    columnsDueMask = 0;
}

int runCycles(int budget) {
    if (budget <= 0) {
        machineClock.soundAccumulator = 0;
        return 0;
    }
    startRun();
    startSoundCount();
    lookForInterrupts(); // the requests and CC may have been set since the last call
    const int done = budget == 1 ? runSteps<true>(budget) : runSteps<false>(budget);
    finishRun();
    return done;
}
