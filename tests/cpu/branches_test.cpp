// Short and long branches, subroutine calls and returns: conditions, targets, cycles, and the memory
// accesses each makes.

#include "cpu_fixture.h"

namespace {

constexpr int N = ccN, Z = ccZ, V = ccV, C = ccC;

// One row serves both branch lengths: low 0x7 gives 0x27 for the short form and 0x10 0x27 for the
// long one.
struct ConditionCase {
    int low; // low nibble of the opcode
    // The whole register before the step, so flags not named in a row are clear.
    int cc;
    bool taken;
};

// Each condition with flag sets on both sides of it.
const std::vector<ConditionCase> conditionCases = {
    {0x0, 0, true},          {0x0, N | Z | V | C, true},  // BRA
    {0x1, 0, false},         {0x1, N | Z | V | C, false}, // BRN
    {0x2, 0, true},          {0x2, C, false},
    {0x2, Z, false}, // BHI
    {0x3, 0, false},         {0x3, C, true},
    {0x3, Z, true},                                   // BLS
    {0x4, Z | N | V, true},  {0x4, C, false},         // BCC
    {0x5, C, true},          {0x5, Z | N | V, false}, // BCS
    {0x6, N | V | C, true},  {0x6, Z, false},         // BNE
    {0x7, Z, true},          {0x7, N | V | C, false}, // BEQ
    {0x8, N | Z | C, true},  {0x8, V, false},         // BVC
    {0x9, V, true},          {0x9, N | Z | C, false}, // BVS
    {0xA, Z | V | C, true},  {0xA, N, false},         // BPL
    {0xB, N, true},          {0xB, Z | V | C, false}, // BMI
    {0xC, 0, true},          {0xC, N | V, true},
    {0xC, N, false},         {0xC, V, false}, // BGE
    {0xD, N, true},          {0xD, V, true},
    {0xD, 0, false},         {0xD, N | V, false}, // BLT
    {0xE, 0, true},          {0xE, N | V, true},
    {0xE, Z, false},         {0xE, N, false},
    {0xE, Z | N | V, false}, // BGT
    {0xF, Z, true},          {0xF, N, true},
    {0xF, V, true},          {0xF, 0, false},
    {0xF, N | V, false}, // BLE
};

class Branches : public CpuTest {};

TEST_F(Branches, ShortBranchesTakeTheirConditionsAndReadTheOffsetOnlyWhenTaken) {
    for (const ConditionCase& t : conditionCases) {
        // GoogleTest calls SetUp once per test, not per row; this call starts each row from the
        // fixture's state instead of what the previous row left.
        SetUp();
        cpu.CC = t.cc;
        record();
        const int cycles = stepAt(0x1000, {0x20 | t.low, 0x10});
        EXPECT_EQ(cycles, 3);
        // The offset counts from the end of the two-byte instruction: 0x1002 + 0x10 = 0x1012.
        EXPECT_EQ(cpu.PC, t.taken ? 0x1012 : 0x1002)
            << std::hex << "opcode 0x" << (0x20 | t.low) << " CC 0x" << t.cc;
        // One read for the opcode, and a second for the offset only when the branch is taken.
        EXPECT_EQ(flatMemoryAccesses.size(), t.taken ? 2u : 1u) << std::hex << "opcode 0x" << (0x20 | t.low);
        EXPECT_EQ(cpu.CC, t.cc);
    }
}

TEST_F(Branches, LongBranchesCostOneMoreWhenTaken) {
    for (const ConditionCase& t : conditionCases) {
        if (t.low == 0x0) continue; // 0x1020 is no instruction; LBRA is 0x16
        SetUp();
        cpu.CC = t.cc;
        record();
        // The offset is stored high byte first: 0x0100, added to 0x1004, gives 0x1104.
        const int cycles = stepAt(0x1000, {0x10, 0x20 | t.low, 0x01, 0x00});
        EXPECT_EQ(cycles, t.taken ? 6 : 5) << std::hex << "opcode 0x10" << (0x20 | t.low) << " CC 0x" << t.cc;
        EXPECT_EQ(cpu.PC, t.taken ? 0x1104 : 0x1004) << std::hex << "opcode 0x10" << (0x20 | t.low);
        // The prefix and the opcode are always read; the two offset bytes only when the branch is
        // taken.
        EXPECT_EQ(flatMemoryAccesses.size(), t.taken ? 4u : 2u)
            << std::hex << "opcode 0x10" << (0x20 | t.low);
    }
}

TEST_F(Branches, BackwardTargetsAndWrapAround) {
    // 0xFE is -2, which leads from 0x1002 back to the branch itself.
    EXPECT_EQ(stepAt(0x1000, {0x20, 0xFE}), 3); // BRA *
    EXPECT_EQ(cpu.PC, 0x1000);
    // 0xFFF2 + 0x7F = 0x10071, cut to 16 bits: 0x0071.
    EXPECT_EQ(stepAt(0xFFF0, {0x20, 0x7F}), 3);
    EXPECT_EQ(cpu.PC, 0x0071);
    // The instruction has three bytes, so the sum is 0x0013 - 0x0100, which wraps to 0xFF13.
    EXPECT_EQ(stepAt(0x0010, {0x16, 0xFF, 0x00}), 5); // LBRA -256 wraps below zero
    EXPECT_EQ(cpu.PC, 0xFF13);
}

TEST_F(Branches, OpcodeZeroOneFetchesItsByteAndDoesNothingElse) {
    // A mix of set and clear bits, so that both a flag wrongly set and one wrongly cleared can
    // show.
    cpu.CC = 0x2A;
    const Cpu6809 before = cpu;
    record();
    EXPECT_EQ(stepAt(0x1000, {0x01, 0x99}), 3);
    EXPECT_EQ(flatMemoryAccesses.size(), 2u);
    // Only PC may differ from the copy taken before the step; it passes the opcode and the byte
    // after it.
    Cpu6809 expected = before;
    expected.PC = 0x1002;
    EXPECT_TRUE(sameRegisters(cpu, expected)) << describeRegisters(cpu);
}

TEST_F(Branches, LongBranchNeverAndAlways) {
    record();
    EXPECT_EQ(stepAt(0x1000, {0x10, 0x21, 0x12, 0x34}), 5); // LBRN: the offset is stepped over unread
    EXPECT_EQ(cpu.PC, 0x1004);
    // Checked before the next step, so the two accesses are the prefix and opcode of LBRN alone.
    EXPECT_EQ(flatMemoryAccesses.size(), 2u);
    EXPECT_EQ(stepAt(0x1004, {0x16, 0x00, 0x10}), 5); // LBRA
    EXPECT_EQ(cpu.PC, 0x1017);
}

TEST_F(Branches, SubroutineBranchStacksTheReturnAddressBeforeReadingItsOffset) {
    cpu.S = 0x8000;
    record();
    EXPECT_EQ(stepAt(0x1000, {0x8D, 0x20}), 7); // BSR
    // S is decremented before each write and the low byte goes first, so the return address 0x1002
    // ends up with its high byte at the lower address.
    const std::vector<MemoryAccess> expected = {readOf(0x1000, 0x8D), writeOf(0x7FFF, 0x02),
                                                writeOf(0x7FFE, 0x10), readOf(0x1001, 0x20)};
    EXPECT_EQ(flatMemoryAccesses, expected);
    EXPECT_EQ(cpu.PC, 0x1022);
    EXPECT_EQ(cpu.S, 0x7FFE);

    // Recording starts afresh, but S carries on from 0x7FFE, so the return address 0x3003 goes to
    // 0x7FFD and 0x7FFC.
    record();
    EXPECT_EQ(stepAt(0x3000, {0x17, 0x01, 0x00}), 9); // LBSR
    const std::vector<MemoryAccess> expectedLong = {readOf(0x3000, 0x17), writeOf(0x7FFD, 0x03),
                                                    writeOf(0x7FFC, 0x30), readOf(0x3001, 0x01),
                                                    readOf(0x3002, 0x00)};
    EXPECT_EQ(flatMemoryAccesses, expectedLong);
    EXPECT_EQ(cpu.PC, 0x3103);
}

TEST_F(Branches, SubroutineBranchReadsAnOffsetItsOwnStackingOverwrote) {
    // With S just above the instruction, the return address lands on the offset byte before it is read.
    cpu.S = 0x2003;
    // The return address 0x2002 puts 0x02 at 0x2002 and 0x20 at 0x2001, over the offset 0x05. The
    // branch therefore goes to 0x2022; an offset read before the stacking would give 0x2007.
    EXPECT_EQ(stepAt(0x2000, {0x8D, 0x05}), 7);
    EXPECT_EQ(flatMemory[0x2001], 0x20);
    EXPECT_EQ(cpu.PC, 0x2002 + 0x20);
}

TEST_F(Branches, JumpsToSubroutineDecodeFirstThenStack) {
    cpu.S = 0x8000;
    cpu.X = 0x4000;
    record();
    EXPECT_EQ(stepAt(0x1000, {0xAD, 0x84}), 7); // JSR ,X
    // Unlike BSR, the byte after the opcode is read before the two stack writes, because the
    // target must be known first.
    const std::vector<MemoryAccess> expected = {readOf(0x1000, 0xAD), readOf(0x1001, 0x84),
                                                writeOf(0x7FFF, 0x02), writeOf(0x7FFE, 0x10)};
    EXPECT_EQ(flatMemoryAccesses, expected);
    EXPECT_EQ(cpu.PC, 0x4000);

    // X still holds 0x4000, now the address of a pointer: the indirect form jumps to the word
    // stored there, for three cycles more.
    placeBytes(0x4000, {0x50, 0x00});
    EXPECT_EQ(stepAt(0x1000, {0xAD, 0x94}), 10); // JSR [,X]
    EXPECT_EQ(cpu.PC, 0x5000);
    EXPECT_EQ(stepAt(0x1000, {0x9D, 0x40}), 7); // JSR <$40, DP = 0x20
    EXPECT_EQ(cpu.PC, 0x2040);
    EXPECT_EQ(stepAt(0x1000, {0xBD, 0x12, 0x34}), 8); // JSR $1234
    EXPECT_EQ(cpu.PC, 0x1234);
    // The extended form has three bytes, so the stacked return address is 0x1003.
    EXPECT_EQ(wordAt(cpu.S), 0x1003);
}

TEST_F(Branches, ReturnFromSubroutine) {
    cpu.S = 0xFFFF; // the return address wraps: high byte at 0xFFFF, low byte at 0x0000
    flatMemory[0xFFFF] = 0x12;
    flatMemory[0x0000] = 0x34;
    EXPECT_EQ(stepAt(0x1000, {0x39}), 5);
    EXPECT_EQ(cpu.PC, 0x1234);
    // S goes up by 2 modulo 65536: 0xFFFF + 2 gives 0x0001.
    EXPECT_EQ(cpu.S, 0x0001);
}

TEST_F(Branches, JumpsInEveryMode) {
    // The test sets no registers: the expected targets rely on the fixture's DP of 0x20 here and X
    // of 0x4000 below.
    EXPECT_EQ(stepAt(0x1000, {0x0E, 0x80}), 3);
    EXPECT_EQ(cpu.PC, 0x2080);
    EXPECT_EQ(stepAt(0x1000, {0x6E, 0x88, 0x10}), 4); // JMP $10,X
    EXPECT_EQ(cpu.PC, 0x4010);
    EXPECT_EQ(stepAt(0x1000, {0x7E, 0xC0, 0x00}), 4);
    EXPECT_EQ(cpu.PC, 0xC000);
}

} // namespace
