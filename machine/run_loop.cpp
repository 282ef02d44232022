#include "machine/run_loop.h"

#include "cpu/cpu6809.h"
#include "machine/clock.h"
#include "machine/io.h"
#include "machine/traps.h"
#include "ui/main_services.h"
#include "video/present.h"
#include "video/renderer.h"

MachineClock machineClock{};

namespace {

// The renderer draws the lines 48..263; the first 8 and the last 8 of them are border only.
inline void catchUpRendering() {
    const int line = machineClock.line;
    if (unsigned(line - firstTopBorderLine) >= unsigned(pictureLines)) return;
    renderUpToBeam(line < firstActiveLine || line >= firstBottomBorderLine);
}

// The beam leaves line 311: the finished picture is shown, the renderer starts again at the top,
// and the frame interrupt is requested.
inline void endFrame() {
    presentFrame();
    machineClock.line -= linesPerFrame;
    machineClock.videoOffset = 0;
    machineClock.outputCursor = 0;
    cpu.interruptRequests |= irqRequest;
}

// Steps that cost nothing (opcodes that are no service) do not move time. A program lost in memory
// that holds nothing else would never let the call end; after this many of them in a row the call
// returns as if paused, and the host stays responsive.
constexpr int maxFreeStepsInARow = 0x10000;

} // namespace

int runCycles(int budget) {
    machineClock.soundAccumulator = 0;
    if (budget <= 0) return 0;
    int done = 0;
    int freeSteps = 0;
    do {
        if (budget != 1 && paused) return done;
        int c = cpuStep();
        if (c < 0) c = dispatchTrap(-c);
        if (c != 0) {
            freeSteps = 0;
        } else if (++freeSteps >= maxFreeStepsInARow) {
            return done;
        }
        machineClock.cycleInLine += c;
        machineClock.soundAccumulator += c * (dacLevel - buzzerLevel);
        catchUpRendering();
        done += c;
        if (machineClock.cycleInLine > cyclesPerLine - 1) {
            machineClock.cycleInLine -= cyclesPerLine;
            machineClock.line += 1;
            machineClock.columnsDrawn = 0;
            if (machineClock.line > linesPerFrame - 1) endFrame();
        }
    } while (done < budget);
    return done;
}
