#pragma once
// Following the processor one step at a time, for scripts that debug machine code without a window:
// --trace writes a line per step (the instruction as the disassembler shows it, then the registers as
// the step left them), --until-pc ends the next --frames when the processor is about to execute an
// address. While either is in force the frames run a step at a time, each step as a debugger step is.

#include <string>

#include "headless/run_plan.h"

// --trace FILE: from here on every step is written to FILE, which is checked at once as every file the
// runner writes and takes the trace (replacing what it held) when the trace ends, at --trace-off, at the
// next --trace or at exit; a trace that cannot be written whole leaves the old file as it was.
bool traceStep(const Step& step, RunState& state, std::string& error);
// --trace-off: the trace file is closed.
bool traceOffStep(const Step& step, RunState& state, std::string& error);
// --until-pc ADDR: the next --frames ends early once a step leaves PC on ADDR with no interrupt to take.
bool untilPcStep(const Step& step, RunState& state, std::string& error);

// True while the frames must be run a step at a time: a trace, --until-pc, --break or --watch.
bool watchingSteps(const RunState& state);
// Runs a sample's budget a step at a time for `state`, as produceSampleWith wants its run function.
// Returns the cycles run, fewer when the machine pauses, the --until-pc address is reached or a --break
// or --watch fires.
int runWatchedSteps(RunState& state, int budget);
// At the end of a frames step: says on standard output whether the --until-pc address was reached, and
// forgets it. Time asked for and not run is not owed to the next --frames.
void endUntilPc(RunState& state);
// --wait-pc: the frames run next end when the processor is about to execute `address`, which counts as
// reached at once when it is about to already (an --until-pc given before is forgotten).
void waitForPc(RunState& state, int address);
// After those frames: whether the address was reached; forgotten, as endUntilPc forgets it, but unsaid.
bool forgetUntilPc(RunState& state);
// At exit: the trace file closed; false with a reason when it could not be written whole.
bool finishTrace(RunState& state, std::string& error);
