/*
 * Builds a trace line in two halves: the start is made from the address and interrupt a step
 * begins with, and appendRegisters adds what the step left. traceLineBeforeStep must therefore run
 * before the step, and the appendRegisters that reads the processor after it.
 */
#include "ui/trace_line.h"

#include <cstdio>

#include "cpu/cpu6809.h"
#include "cpu/disassembler.h"
#include "cpu/interrupts.h"
#include "ui/named_lines.h"

namespace {

void padTo(std::string& line, size_t column) {
    if (line.size() < column) line.resize(column, ' ');
}

} // namespace

StepRegisters currentRegisters() {
    // Filled by position, so the order must match the fields of StepRegisters.
    return {cpu.A, cpu.B, cpu.X, cpu.Y, cpu.U, cpu.S, cpu.DP, cpu.CC};
}

std::string stepLineStart(int pc, int interrupt) {
    const char* name = nullptr;
    switch (interrupt) {
    case nmiRequest: name = "NMI"; break;
    case firqRequest: name = "FIRQ"; break;
    case irqRequest: name = "IRQ"; break;
    default: return namedDisassembly(pc).text;
    }
    char address[8];
    std::snprintf(address, sizeof address, "%04X", pc & 0xFFFF);
    std::string line = address;
    padTo(line, mnemonicColumn);
    return line + name;
}

std::string traceLineBeforeStep() {
    return stepLineStart(cpu.PC, interruptToTake());
}

void appendRegisters(std::string& line, const StepRegisters& r) {
    char registers[80];
    std::snprintf(registers, sizeof registers, "A=%02X B=%02X X=%04X Y=%04X U=%04X S=%04X DP=%02X CC=%02X",
                  r.a, r.b, r.x, r.y, r.u, r.s, r.dp, r.cc);
    padTo(line, registerColumn);
    // A line of 30 characters was padded to 48 and needs nothing more; one of 52 gets a single
    // blank.
    if (line.size() > size_t(registerColumn)) line += ' '; // after an operand named at length
    line += registers;
}

void appendRegisters(std::string& line) {
    appendRegisters(line, currentRegisters());
}
