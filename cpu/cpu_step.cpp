// The processor's two entry points.

#include "cpu/cpu6809.h"
#include "cpu/execute.h"
#include "cpu/interrupts.h"
#include "cpu/operands.h"

Cpu6809 cpu{};

void cpuReset() {
    cpu = Cpu6809{};
    cpu.CC = ccI; // F stays clear
    cpu.PC = readWord(vectorReset);
}

int cpuStep() {
    cpu.extraCycles = 0;
    // Zero from takeInterruptRequest means no request was taken, masked ones included, so the step
    // goes on to execute an instruction.
    if (cpu.interruptRequests) {
        const int cycles = takeInterruptRequest();
        if (cycles) return cycles;
    }
    return executeInstruction();
}
