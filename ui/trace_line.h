#pragma once
// The lines of a trace, one per step of the processor, as the runner's --trace and the debugger's trace
// write them and its list of the last instructions shows them: the instruction at PC as the disassembler
// shows it (its operand by name when symbols are loaded), or the interrupt the step takes instead ("IRQ",
// "FIRQ", "NMI" at the mnemonic column), then from registerColumn the registers as the step left them:
//
//   C057 8EC95D     LDX    #$C95D              3  A=12 B=34 X=C95D Y=0000 U=0000 S=23F6 DP=00 CC=84

#include <string>

constexpr int registerColumn = 48;

// The registers a step left, as a trace line shows them.
struct StepRegisters {
    int a, b, x, y, u, s, dp, cc;
};
StepRegisters currentRegisters();

// The start of a step's line: the instruction at `pc`, or the interrupt `interrupt` (nmiRequest,
// firqRequest, irqRequest; 0 for none) taken there.
std::string stepLineStart(int pc, int interrupt);
// The start of the line of the step about to run, from the processor as it is.
std::string traceLineBeforeStep();
// Appends the registers, "A=12 B=34 X=5678 Y=9ABC U=DEF0 S=1234 DP=56 CC=78", at registerColumn.
void appendRegisters(std::string& line, const StepRegisters& registers);
void appendRegisters(std::string& line);
