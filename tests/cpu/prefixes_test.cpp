// The page prefixes and the hand-back of opcodes this processor does not implement.

#include "cpu_fixture.h"

namespace {

// Runs opcodes behind the 0x10 and 0x11 page prefixes and checks that the last prefix of a run
// picks the page. A value with no instruction comes back from cpuStep as the negated opcode,
// prefix included, with PC just past its bytes and the other registers as they were; a positive
// result is a cycle count.
class Prefixes : public CpuTest {};

TEST_F(Prefixes, ARunOfPrefixesActsAsItsLastOne) {
    EXPECT_EQ(stepAt(0x1000, {0x10, 0x10, 0x8E, 0x12, 0x34}), 4); // LDY #$1234
    EXPECT_EQ(cpu.Y, 0x1234);
    EXPECT_EQ(cpu.PC, 0x1005);

    EXPECT_EQ(stepAt(0x1000, {0x11, 0x10, 0x8E, 0x43, 0x21}), 4); // still LDY
    EXPECT_EQ(cpu.Y, 0x4321);

    placeBytes(0xFFF2, {0x56, 0x78});
    EXPECT_EQ(stepAt(0x1000, {0x10, 0x11, 0x3F}), 20); // SWI3
    EXPECT_EQ(cpu.PC, 0x5678);
}

TEST_F(Prefixes, PrefixedOpcodeMayWrapAroundTheTop) {
    placeBytes(0xFFFF, {0x10});
    placeBytes(0x0000, {0x8E, 0xAB, 0xCD});
    EXPECT_EQ(stepAt(0xFFFF, {0x10}), 4);
    EXPECT_EQ(cpu.Y, 0xABCD);
    EXPECT_EQ(cpu.PC, 0x0003);
}

TEST_F(Prefixes, APrefixBeforeAPageZeroOnlyByteIsNoInstruction) {
    cpu.A = 0x55;
    EXPECT_EQ(stepAt(0x1000, {0x10, 0x86, 0x77}), -0x1086);
    EXPECT_EQ(cpu.PC, 0x1002);
    EXPECT_EQ(cpu.A, 0x55);
    // Only the last prefix and the byte after it form the value, 0x1112, while PC moves past all
    // four bytes.
    EXPECT_EQ(stepAt(0x1000, {0x10, 0x10, 0x11, 0x12}), -0x1112);
    EXPECT_EQ(cpu.PC, 0x1004);
}

TEST_F(Prefixes, ServiceOpcodeStopsOnTheReturnAfterIt) {
    cpu.A = 0x42;
    cpu.CC = 0x05;
    const Cpu6809 before = cpu;
    EXPECT_EQ(stepAt(0xF181, {0x11, 0xF1, 0x39}), -0x11F1);
    EXPECT_EQ(cpu.PC, 0xF183);
    Cpu6809 expected = before;
    expected.PC = 0xF183;
    EXPECT_TRUE(sameRegisters(cpu, expected));
}

TEST_F(Prefixes, UndefinedPageZeroOpcode) {
    EXPECT_EQ(stepAt(0x3000, {0x18}), -0x18);
    EXPECT_EQ(cpu.PC, 0x3001);
    EXPECT_EQ(stepAt(0x3000, {0x41}), -0x41);
    EXPECT_EQ(stepAt(0x3000, {0x42}), -0x42);
}

TEST_F(Prefixes, MemoryOfNothingButPrefixesDoesNotHangTheStep) {
    std::fill(std::begin(flatMemory), std::end(flatMemory), uint8_t(0x10));
    cpu.PC = 0x1000;
    const Cpu6809 before = cpu;
    const int result = cpuStep();
    EXPECT_EQ(result, -0x1010);
    Cpu6809 expected = before;
    // Where the step gives up within the run is left open here, so PC is copied from the result
    // and the other registers are compared.
    expected.PC = cpu.PC;
    EXPECT_TRUE(sameRegisters(cpu, expected));
}

} // namespace
