/*
 * Moves the registers selected by a post-byte between the processor and one of its two stacks.
 * Push and pull visit the registers in opposite orders, so a pull with the same post-byte undoes a
 * push. Both work on a local stack pointer, store it back after the last transfer, and add the
 * bytes moved to whatever cpu.extraCycles already holds.
 */
#include "cpu/stack_transfers.h"

#include <array>

#include "cpu/operands.h"

namespace {

inline void push8(int& p, int value) {
    p = (p - 1) & 0xFFFF;
    busWrite(p, value);
}
// Low byte first, at the higher address: pushing 0x1234 with p at 0x0000 puts 0x34 at 0xFFFF and
// 0x12 at 0xFFFE.
inline void push16(int& p, int value) {
    push8(p, value & 0xFF);
    push8(p, (value >> 8) & 0xFF);
}
inline int pull8(int& p) {
    const int value = busRead(p);
    p = (p + 1) & 0xFFFF;
    return value;
}
inline int pull16(int& p) {
    // Pulled in its own statement, since C++ does not fix the order in which the operands of | are
    // evaluated.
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
// Filled at compile time; post-byte 0x83 (PC, A, CC) gives 2 + 1 + 1 = 4.
constexpr auto bytesMovedTable = [] {
    std::array<uint8_t, 256> table{};
    for (int postByte = 0; postByte < 256; ++postByte)
        table[postByte] = uint8_t(countBytesMoved(postByte));
    return table;
}();

} // namespace

void pushRegisters(int32_t& stack, int32_t& otherStack, int postByte) {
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
    cpu.extraCycles += bytesMovedTable[postByte & 0xFF];
}

void pullRegisters(int32_t& stack, int32_t& otherStack, int postByte) {
    int p = stack;
    if (postByte & 0x01) cpu.CC = pull8(p);
    if (postByte & 0x02) cpu.A = pull8(p);
    if (postByte & 0x04) cpu.B = pull8(p);
    if (postByte & 0x08) cpu.DP = pull8(p);
    if (postByte & 0x10) cpu.X = pull16(p);
    if (postByte & 0x20) cpu.Y = pull16(p);
    if (postByte & 0x40) otherStack = pull16(p);
    if (postByte & 0x80) cpu.PC = pull16(p);
    stack = p;
    cpu.extraCycles += bytesMovedTable[postByte & 0xFF];
}
