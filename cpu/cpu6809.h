#pragma once
// The one 6809 processor of the machine: its registers, its two entry points, and the masks that go with
// them.

#include <cstdint>

struct Cpu6809 {
    // Each field stays within its own width: 0..255 for 8-bit registers, 0..65535 for 16-bit ones.
    int32_t A, B, X, Y, U, S, PC, DP, CC;
    // Emulator state, not registers of the chip: not stored in snapshots, not shown by the debugger.
    int32_t interruptRequests; // bit 0 IRQ, bit 1 FIRQ, bit 2 NMI
    int32_t syncState;         // 0 not in SYNC, 1 waiting, 2 released by an IRQ request
    int32_t extraCycles;       // variable part of the current instruction's cycles, set by those with one
    int32_t effectiveAddress;  // operand address of the last memory decode; EXG's temporary
};

extern Cpu6809 cpu;

// Condition-code bits of CC.
enum : int32_t {
    ccE = 0x80, // entire state stacked
    ccF = 0x40, // FIRQ masked
    ccH = 0x20, // half carry
    ccI = 0x10, // IRQ masked
    ccN = 0x08,
    ccZ = 0x04,
    ccV = 0x02,
    ccC = 0x01,
};

// Bits of cpu.interruptRequests.
enum : int32_t {
    irqRequest = 1,
    firqRequest = 2,
    nmiRequest = 4,
};

// Power-on values; PC from the reset vector at 0xFFFE, read through the memory entry points.
void cpuReset();

// One interrupt entry or one instruction. Returns its cycle count, or minus the opcode value
// (0x00..0xFF, 0x10xx, 0x11xx) of an opcode this processor does not implement, with PC just past it.
int cpuStep();
