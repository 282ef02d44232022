#pragma once
// The arithmetic and logic of the instruction set with their condition codes. Each function takes its
// operands as values, sets the flags its operation defines in cpu.CC, leaves the others alone and
// returns the result reduced to its width.

#include "cpu/cpu6809.h"

// N from bit 7 (bit 15) of an unreduced result, Z from its low 8 (16) bits.
[[gnu::always_inline]] inline int flagsNZ8(int r) {
    return ((r >> 4) & ccN) | ((r & 0xFF) == 0 ? ccZ : 0);
}
[[gnu::always_inline]] inline int flagsNZ16(int r) {
    return ((r >> 12) & ccN) | ((r & 0xFFFF) == 0 ? ccZ : 0);
}

// Overflow is the carry into the top bit XOR the carry out of it; with r unreduced both sit in
// (a ^ m ^ r) and r itself, for additions and subtractions alike.
[[gnu::always_inline]] inline int overflow8(int a, int m, int r) {
    return (((a ^ m ^ r) ^ (r >> 1)) >> 6) & ccV;
}
[[gnu::always_inline]] inline int overflow16(int a, int m, int r) {
    return (((a ^ m ^ r) ^ (r >> 1)) >> 14) & ccV;
}

[[gnu::always_inline]] inline void setCC(int cleared, int set) {
    cpu.CC = (cpu.CC & ~cleared) | set;
}

// ADD, ADC: all of H N Z V C.
[[gnu::always_inline]] inline int add8(int a, int m, int carry) {
    const int r = a + m + carry;
    setCC(ccH | ccN | ccZ | ccV | ccC,
          (((a ^ m ^ r) & 0x10) << 1) | flagsNZ8(r) | overflow8(a, m, r) | ((r >> 8) & ccC));
    return r & 0xFF;
}

// SUB, SBC, CMP, NEG: H is left alone; C is the borrow.
[[gnu::always_inline]] inline int sub8(int a, int m, int borrow) {
    const int r = a - m - borrow;
    setCC(ccN | ccZ | ccV | ccC, flagsNZ8(r) | overflow8(a, m, r) | ((r >> 8) & ccC));
    return r & 0xFF;
}

[[gnu::always_inline]] inline int add16(int a, int m) {
    const int r = a + m;
    setCC(ccN | ccZ | ccV | ccC, flagsNZ16(r) | overflow16(a, m, r) | ((r >> 16) & ccC));
    return r & 0xFFFF;
}

[[gnu::always_inline]] inline int sub16(int a, int m) {
    const int r = a - m;
    setCC(ccN | ccZ | ccV | ccC, flagsNZ16(r) | overflow16(a, m, r) | ((r >> 16) & ccC));
    return r & 0xFFFF;
}

// AND, BIT, OR, EOR, LD, ST, TST: N and Z of the value, V cleared.
[[gnu::always_inline]] inline int logic8(int r) {
    setCC(ccN | ccZ | ccV, flagsNZ8(r));
    return r;
}
[[gnu::always_inline]] inline int logic16(int r) {
    setCC(ccN | ccZ | ccV, flagsNZ16(r));
    return r;
}

[[gnu::always_inline]] inline int clear8() {
    setCC(ccN | ccZ | ccV | ccC, ccZ);
    return 0;
}
[[gnu::always_inline]] inline int negate8(int m) {
    return sub8(0, m, 0);
}
[[gnu::always_inline]] inline int complement8(int m) {
    const int r = m ^ 0xFF;
    setCC(ccN | ccZ | ccV | ccC, flagsNZ8(r) | ccC);
    return r;
}
[[gnu::always_inline]] inline int increment8(int m) {
    const int r = (m + 1) & 0xFF;
    setCC(ccN | ccZ | ccV, flagsNZ8(r) | (m == 0x7F ? ccV : 0));
    return r;
}
[[gnu::always_inline]] inline int decrement8(int m) {
    const int r = (m - 1) & 0xFF;
    setCC(ccN | ccZ | ccV, flagsNZ8(r) | (m == 0x80 ? ccV : 0));
    return r;
}

// Right shifts: C from bit 0, V left alone.
[[gnu::always_inline]] inline int shiftRight8(int m) { // LSR
    const int r = m >> 1;
    setCC(ccN | ccZ | ccC, flagsNZ8(r) | (m & ccC));
    return r;
}
[[gnu::always_inline]] inline int shiftRightArithmetic8(int m) { // ASR
    const int r = (m >> 1) | (m & 0x80);
    setCC(ccN | ccZ | ccC, flagsNZ8(r) | (m & ccC));
    return r;
}
[[gnu::always_inline]] inline int rotateRight8(int m) { // ROR
    const int r = (m >> 1) | ((cpu.CC & ccC) << 7);
    setCC(ccN | ccZ | ccC, flagsNZ8(r) | (m & ccC));
    return r;
}

// Left shifts: C from bit 7, V = bit 7 XOR bit 6.
[[gnu::always_inline]] inline int leftShiftFlags(int m, int r) {
    return flagsNZ8(r) | (((m ^ (m << 1)) >> 6) & ccV) | (m >> 7);
}
[[gnu::always_inline]] inline int shiftLeft8(int m) { // ASL, LSL
    const int r = (m << 1) & 0xFF;
    setCC(ccN | ccZ | ccV | ccC, leftShiftFlags(m, r));
    return r;
}
[[gnu::always_inline]] inline int rotateLeft8(int m) { // ROL
    const int r = ((m << 1) | (cpu.CC & ccC)) & 0xFF;
    setCC(ccN | ccZ | ccV | ccC, leftShiftFlags(m, r));
    return r;
}
