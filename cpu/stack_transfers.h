#pragma once
// Pushes and pulls of registers on the S or U stack, selected by a post-byte: bit 7 PC, bit 6 the other
// stack pointer, bit 5 Y, bit 4 X, bit 3 DP, bit 2 B, bit 1 A, bit 0 CC. Each adds the bytes it moves to
// cpu.extraCycles. They serve PSH/PUL, calls and returns, interrupt entry and RTI.

#include <cstdint>

#include "cpu/cpu6809.h"
#include "cpu/operands.h"

// Registers from bit 7 down, each 16-bit one ending big-endian at the lowest address it occupies.
void pushRegisters(int32_t& stack, int32_t& otherStack, int postByte);
// Registers from bit 0 up.
void pullRegisters(int32_t& stack, int32_t& otherStack, int postByte);

// The push and the pull of PC alone on S (post-byte 0x80), written out for the calls and returns.
[[gnu::always_inline]] inline void pushReturnAddress() {
    const int pc = cpu.PC;
    busWrite((cpu.S - 1) & 0xFFFF, pc & 0xFF);
    busWrite((cpu.S - 2) & 0xFFFF, pc >> 8);
    cpu.S = (cpu.S - 2) & 0xFFFF;
    cpu.extraCycles += 2;
}
[[gnu::always_inline]] inline void pullReturnAddress() {
    const int high = busRead(cpu.S);
    const int low = busRead((cpu.S + 1) & 0xFFFF);
    cpu.PC = (high << 8) | low;
    cpu.S = (cpu.S + 2) & 0xFFFF;
    cpu.extraCycles += 2;
}

// Post-bytes of the transfers the processor makes by itself.
constexpr int stackPC = 0x80;
constexpr int stackCC = 0x01;
constexpr int stackAll = 0xFF;
constexpr int stackAllButCC = 0xFE;
