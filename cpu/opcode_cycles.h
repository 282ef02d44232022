#pragma once
// Cycle counts of every opcode value, by page: [0] page 0, [1] prefix 0x10, [2] prefix 0x11.
// Low 7 bits: the base count; bit 7 (cyclesPlusExtra): the step adds cpu.extraCycles (indexed extra,
// long branch taken, bytes pushed or pulled). 0: no instruction.

#include <cstdint>

constexpr uint8_t cyclesPlusExtra = 0x80;

extern const uint8_t opcodeCycles[3][256];

// Page index of an opcode value: 0x00..0xFF -> 0, 0x10xx -> 1, 0x11xx -> 2.
constexpr int opcodePage(int opcode) {
    return opcode < 0x100 ? 0 : (opcode >> 8) - 0x0F;
}
