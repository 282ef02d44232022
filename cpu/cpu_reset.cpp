// The processor record and its power-on values.

#include "cpu/cpu6809.h"
#include "cpu/interrupts.h"
#include "cpu/operands.h"

Cpu6809 cpu{};

void cpuReset() {
    cpu = Cpu6809{};
    cpu.CC = ccI; // F stays clear
    cpu.PC = readWord(vectorReset);
    lookForInterrupts();
}
