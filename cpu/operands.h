#pragma once
// Operand primitives of the processor: every byte it reads or writes is one access, in the order the
// instruction makes its accesses, through the memory entry points or straight to plain memory.

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"

// One access of the processor: straight to plain memory where its page allows it, else through the entry
// points.
[[gnu::always_inline]] inline int busRead(int address) {
    const unsigned a = unsigned(address) & 0xFFFF;
    const uintptr_t page = directPages.read[a >> 12];
    if (page) [[likely]]
        return *reinterpret_cast<const uint8_t*>(page + a);
    return readByte(int(a));
}
[[gnu::always_inline]] inline void busWrite(int address, int value) {
    const unsigned a = unsigned(address) & 0xFFFF;
    const uintptr_t page = directPages.write[a >> 12];
    if (page) [[likely]] {
        *reinterpret_cast<uint8_t*>(page + a) = uint8_t(value);
        return;
    }
    if (beforeWriteByte) beforeWriteByte();
    writeByte(int(a), value);
}

// The byte at PC; PC moves past it, reduced to 16 bits. (A PC left wider by a service needs no reducing
// first: only its low 16 bits are taken.) PC moves before the byte is read, which no reader looks at.
[[gnu::always_inline]] inline int fetchByte() {
    const unsigned pc = unsigned(cpu.PC) & 0xFFFF;
    const uintptr_t page = directPages.read[pc >> 12];
    cpu.PC = int((pc + 1) & 0xFFFF);
    if (page) [[likely]]
        return *reinterpret_cast<const uint8_t*>(page + pc);
    return readByte(int(pc));
}

// Big-endian word: high byte at the address, then low byte at the next one (0xFFFF wraps to 0x0000).
[[gnu::always_inline]] inline int readWord(int address) {
    const int high = busRead(address);
    return (high << 8) | busRead(address + 1);
}

[[gnu::always_inline]] inline void writeWord(int address, int value) {
    busWrite(address, (value >> 8) & 0xFF);
    busWrite(address + 1, value & 0xFF);
}

// The word at PC; PC moves past it.
[[gnu::always_inline]] inline int fetchWord() {
    const int high = fetchByte();
    return (high << 8) | fetchByte();
}

[[gnu::always_inline]] inline int signExtend8(int value) {
    return (value ^ 0x80) - 0x80;
}

[[gnu::always_inline]] inline int registerD() {
    return (cpu.A << 8) | cpu.B;
}
[[gnu::always_inline]] inline void setRegisterD(int value) {
    cpu.A = (value >> 8) & 0xFF;
    cpu.B = value & 0xFF;
}

// Effective addresses. Each leaves its result in cpu.effectiveAddress and returns it.
[[gnu::always_inline]] inline int directAddress() {
    return cpu.effectiveAddress = (cpu.DP << 8) | fetchByte();
}
[[gnu::always_inline]] inline int extendedAddress() {
    return cpu.effectiveAddress = fetchWord();
}
// The extra cycles of the indexed forms with post-byte bit 7 set, by bits 4-0 (bit 4 set: indirect); the
// 5-bit offset forms (bit 7 clear) cost 1.
extern const int8_t indexedExtraCycles[32];
constexpr int fiveBitOffsetExtraCycles = 1;

// Base register of the indexed forms by post-byte bits 6-5.
extern int32_t* const indexRegisters[4];
// The decode of a post-byte with bit 7 set and of what follows it.
int indexedAddressOf(int post);

// Post-byte decode of the indexed modes; assigns cpu.extraCycles its indexed extra. The commonest forms
// (5-bit offsets, ,R+ and ,R) are decoded where the instruction is; the others in indexedAddressOf.
[[gnu::always_inline]] inline int indexedAddress() {
    const int post = fetchByte();
    int32_t& r = *indexRegisters[(post >> 5) & 3];
    if (!(post & 0x80)) {
        cpu.extraCycles = fiveBitOffsetExtraCycles;
        return cpu.effectiveAddress = (r + ((post & 0x1F) ^ 0x10) - 0x10) & 0xFFFF;
    }
    if ((post & 0x9B) != 0x80) return indexedAddressOf(post);
    // ,R+ (0x80) and ,R (0x84).
    const int address = r;
    const int increment = post & 0x04 ? 0 : 1;
    r = (address + increment) & 0xFFFF;
    cpu.extraCycles = indexedExtraCycles[post & 0x1F];
    return cpu.effectiveAddress = address;
}
