#pragma once
// The runner's breakpoints: --break ADDR[:CONDITION] and --watch ADDR[-END]:r|w|rw[:CONDITION] are steps
// that arm an entry for the next --frames (ui/breakpoints.h), which then runs a step at a time and ends
// at the first hit of one of them: PC about to execute ADDR, or a read or write of the range, when the
// condition holds after the step. That --frames says on standard output which one fired, or that none
// did, and tells the report ("breakFired", and "break" (its place among them, from 1), "breakAddress"
// and "breakOption"), and forgets them; the time asked for and not run is not owed to the next
// --frames.

#include <string>

#include "headless/run_plan.h"

// The entry of a --break or --watch value; false with the reason (for the option's error line).
bool parseBreakValue(const std::string& value, Breakpoint& entry, std::string& reason);
bool parseWatchValue(const std::string& value, Breakpoint& entry, std::string& reason);

// --break or --watch: the step's entry, read from its value when the command line was, is armed for the
// next --frames.
bool armBreakStep(const Step& step, RunState& state, std::string& error);

// At the start and the end of a frames step.
void armBreaks(RunState& state);
void endBreaks(RunState& state);
// Around each step of a watched frames step.
void beforeBreakStep(RunState& state);
void afterBreakStep(RunState& state, int instruction);
