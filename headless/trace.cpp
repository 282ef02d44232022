#include "headless/trace.h"

#include <cstdio>

#include "cpu/cpu6809.h"
#include "cpu/interrupts.h"
#include "headless/breaks.h"
#include "headless/steps.h"
#include "machine/clock.h"
#include "machine/run_loop.h"
#include "ui/main_services.h"
#include "ui/trace_line.h"

namespace {

// The trace takes its file's name; false, with the reason, when it could not be written whole (the old
// file of that name is then as it was).
bool closeTrace(RunState& state, std::string& error) {
    if (!state.trace.isOpen()) return true;
    const ReplaceResult written = state.trace.commit();
    if (written == ReplaceResult::written) return true;
    error = cannotWrite("trace", state.tracePath, written);
    return false;
}

// The next step is about to execute the --until-pc address: PC is on it and no interrupt comes first.
bool untilPcReached(const RunState& state) {
    return state.untilPc >= 0 && cpu.PC == state.untilPc && interruptToTake() == 0;
}

} // namespace

bool traceStep(const Step& step, RunState& state, std::string& error) {
    if (!closeTrace(state, error)) return false;
    state.tracePath = step.text;
    const ReplaceResult opened = state.trace.open(step.text);
    if (opened == ReplaceResult::written) return true;
    error = cannotWrite("trace", step.text, opened);
    return false;
}

bool traceOffStep(const Step&, RunState& state, std::string& error) {
    return closeTrace(state, error);
}

bool untilPcStep(const Step& step, RunState& state, std::string&) {
    state.untilPc = step.first;
    state.untilReached = false;
    return true;
}

bool watchingSteps(const RunState& state) {
    return state.trace.isOpen() || state.untilPc >= 0 || !state.breaks.empty();
}

// Each step as the debugger makes it: one runCycles of 1, which runs while paused too, so the pause is
// looked at here as the run loop would; and as the run loop, a call lost among opcodes that cost
// nothing ends after a whole turn of them.
int runWatchedSteps(RunState& state, int budget) {
    int done = 0, freeSteps = 0;
    int accumulator = 0;
    while (done < budget && !paused && !state.untilReached && !state.breakFired &&
           freeSteps < maxFreeStepsInARow) {
        const bool tracing = state.trace.isOpen();
        std::string line = tracing ? traceLineBeforeStep() : std::string();
        const int instruction = cpu.PC & 0xFFFF;
        beforeBreakStep(state);
        const int cycles = runCycles(1);
        accumulator += machineClock.soundAccumulator;
        done += cycles;
        freeSteps = cycles == 0 ? freeSteps + 1 : 0;
        if (tracing) {
            appendRegisters(line);
            line += '\n';
            state.trace.write(reinterpret_cast<const uint8_t*>(line.data()), line.size());
        }
        state.untilReached = untilPcReached(state);
        afterBreakStep(state, instruction);
    }
    machineClock.soundAccumulator = accumulator;
    return done;
}

void endUntilPc(RunState& state) {
    if (state.untilPc < 0) return;
    std::printf("until-pc %04X: %s\n", state.untilPc, state.untilReached ? "reached" : "not reached");
    forgetUntilPc(state);
}

bool forgetUntilPc(RunState& state) {
    const bool reached = state.untilReached;
    if (reached) state.target = state.passed;
    state.untilPc = -1;
    state.untilReached = false;
    return reached;
}

void waitForPc(RunState& state, int address) {
    state.untilPc = address;
    state.untilReached = untilPcReached(state);
}

bool finishTrace(RunState& state, std::string& error) {
    return closeTrace(state, error);
}
