#pragma once
// The last steps the debugger ran, for the list of the last instructions before the machine stopped: a
// ring of the last 64, each with the address it ran at, the interrupt it took instead of an instruction,
// and the registers it left. Only the debugger's own steps are recorded; the emulation running on its
// own records nothing and pays nothing for it.

#include <string>
#include <vector>

constexpr int historyLength = 64;

// Forgets every step (when the debugger window opens).
void clearStepHistory();
// Around each step the debugger runs: before it, where it starts; after it, what it left.
void recordStepStart();
void recordStepEnd();
// The recorded steps, the oldest first, as trace lines (ui/trace_line.h); the instructions are
// disassembled from memory as it is now.
std::vector<std::string> stepHistoryLines();
