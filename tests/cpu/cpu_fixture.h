#pragma once
// A processor on a flat 64 KiB memory of zeros, with helpers to place code and look at the registers.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "cpu/cpu6809.h"
#include "tests/support/flat_memory.h"

inline void placeBytes(int address, const std::vector<int>& bytes) {
    for (int b : bytes)
        flatMemory[address++ & 0xFFFF] = uint8_t(b);
}

// Code at an address with PC on it.
inline void placeCode(int address, const std::vector<int>& bytes) {
    placeBytes(address, bytes);
    cpu.PC = address;
}

inline int stepAt(int address, const std::vector<int>& bytes) {
    placeCode(address, bytes);
    return cpuStep();
}

inline int wordAt(int address) {
    return flatMemory[address & 0xFFFF] << 8 | flatMemory[(address + 1) & 0xFFFF];
}

inline std::string describeRegisters(const Cpu6809& c) {
    char text[160];
    std::snprintf(text, sizeof text, "A=%02X B=%02X X=%04X Y=%04X U=%04X S=%04X PC=%04X DP=%02X CC=%02X", c.A,
                  c.B, c.X, c.Y, c.U, c.S, c.PC, c.DP, c.CC);
    return text;
}

inline bool sameRegisters(const Cpu6809& a, const Cpu6809& b) {
    return a.A == b.A && a.B == b.B && a.X == b.X && a.Y == b.Y && a.U == b.U && a.S == b.S && a.PC == b.PC &&
           a.DP == b.DP && a.CC == b.CC;
}

inline bool operator==(const MemoryAccess& a, const MemoryAccess& b) {
    return a.address == b.address && a.value == b.value && a.write == b.write;
}
inline void PrintTo(const MemoryAccess& a, std::ostream* os) {
    char text[40];
    std::snprintf(text, sizeof text, "%s %04X=%02X", a.write ? "write" : "read", a.address, a.value);
    *os << text;
}
inline MemoryAccess readOf(int address, int value) {
    return {address, value, false};
}
inline MemoryAccess writeOf(int address, int value) {
    return {address, value, true};
}

// Every test starts from the same neutral machine: zeroed memory, registers apart from each other.
class CpuTest : public testing::Test {
  protected:
    void SetUp() override {
        installFlatMemory();
        cpu = Cpu6809{};
        cpu.X = 0x4000;
        cpu.Y = 0x5000;
        cpu.U = 0x6000;
        cpu.S = 0x7000;
        cpu.DP = 0x20;
    }
    void record() {
        flatMemoryAccesses.clear();
        flatMemoryRecording = true;
    }
};
