#pragma once
// Pushes and pulls of registers on the S or U stack, selected by a post-byte: bit 7 PC, bit 6 the other
// stack pointer, bit 5 Y, bit 4 X, bit 3 DP, bit 2 B, bit 1 A, bit 0 CC. Each returns the bytes it moves,
// the instruction's extra cycles. They serve PSH/PUL, calls and returns, interrupt entry and RTI, and are
// written out where they are used: most transfers move one or two registers, and a call would cost more
// than that.

#include <array>
#include <cstddef>
#include <cstdint>

#include "cpu/cpu6809.h"
#include "cpu/interrupts.h"
#include "cpu/operands.h"

namespace stack_transfer {

[[gnu::always_inline]] inline void push8(int& p, int value) {
    p = (p - 1) & 0xFFFF;
    busWrite(p, value);
}
[[gnu::always_inline]] inline void push16(int& p, int value) {
    push8(p, value & 0xFF);
    push8(p, (value >> 8) & 0xFF);
}
[[gnu::always_inline]] inline int pull8(int& p) {
    const int value = busRead(p);
    p = (p + 1) & 0xFFFF;
    return value;
}
[[gnu::always_inline]] inline int pull16(int& p) {
    const int high = pull8(p);
    return (high << 8) | pull8(p);
}

// One cycle per byte moved: the 8-bit registers are in the low nibble of the post-byte, the 16-bit
// ones above it.
constexpr int countBytesMoved(int postByte) {
    int bytes = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (postByte & (1 << bit)) bytes += bit < 4 ? 1 : 2;
    return bytes;
}
inline constexpr auto bytesMovedTable = [] {
    std::array<uint8_t, 256> table{};
    for (int postByte = 0; postByte < 256; ++postByte)
        table[std::size_t(postByte)] = uint8_t(countBytesMoved(postByte));
    return table;
}();

} // namespace stack_transfer

// Registers from bit 7 down, each 16-bit one ending big-endian at the lowest address it occupies.
[[gnu::always_inline]] inline int pushRegisters(int32_t& stack, int32_t& otherStack, int postByte) {
    using namespace stack_transfer;
    int p = stack;
    if (postByte & 0x80) push16(p, cpu.PC);
    if (postByte & 0x40) push16(p, otherStack);
    if (postByte & 0x20) push16(p, cpu.Y);
    if (postByte & 0x10) push16(p, cpu.X);
    if (postByte & 0x08) push8(p, cpu.DP);
    if (postByte & 0x04) push8(p, cpu.B);
    if (postByte & 0x02) push8(p, cpu.A);
    if (postByte & 0x01) push8(p, cpu.CC);
    stack = p;
    return bytesMovedTable[std::size_t(postByte & 0xFF)];
}

// Registers from bit 0 up.
[[gnu::always_inline]] inline int pullRegisters(int32_t& stack, int32_t& otherStack, int postByte) {
    using namespace stack_transfer;
    int p = stack;
    if (postByte & 0x01) {
        cpu.CC = pull8(p);
        masksMayHaveChanged();
    }
    if (postByte & 0x02) cpu.A = pull8(p);
    if (postByte & 0x04) cpu.B = pull8(p);
    if (postByte & 0x08) cpu.DP = pull8(p);
    if (postByte & 0x10) cpu.X = pull16(p);
    if (postByte & 0x20) cpu.Y = pull16(p);
    if (postByte & 0x40) otherStack = pull16(p);
    if (postByte & 0x80) cpu.PC = pull16(p);
    stack = p;
    return bytesMovedTable[std::size_t(postByte & 0xFF)];
}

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
