// Results and condition codes of the arithmetic, logic, shift and adjust instructions at their boundaries.

#include "cpu_fixture.h"

namespace {

// Steps single instructions of an emulated 6809 in flat memory and compares registers, condition
// codes, cycle counts and bus traffic with hand-worked values. The arithmetic tests are tables
// whose rows runFlagCases executes one by one, each on a fresh machine, so rows cannot influence
// each other. The memory tests start from the CpuTest registers instead and call record() just
// before a step whose accesses they check. Processor and memory are globals, so successive steps
// inside one memory test build on what the previous step left behind.
struct FlagCase {
    const char* what;
    std::vector<int> code; // executed at 0x1000
    int a, b, x, cc;       // before
    // All four are compared in every row, so a register the instruction must leave alone repeats
    // its starting value here.
    int resultA, resultB, resultX, resultCC;
};

constexpr int H = ccH, N = ccN, Z = ccZ, V = ccV, C = ccC;

void runFlagCases(const std::vector<FlagCase>& cases) {
    for (const FlagCase& t : cases) {
        installFlatMemory();
        // The reset has to come before the four assignments below, which it would otherwise wipe
        // out.
        cpu = Cpu6809{};
        cpu.A = t.a;
        cpu.B = t.b;
        cpu.X = t.x;
        cpu.CC = t.cc;
        stepAt(0x1000, t.code);
        EXPECT_EQ(cpu.A, t.resultA) << t.what;
        EXPECT_EQ(cpu.B, t.resultB) << t.what;
        EXPECT_EQ(cpu.X, t.resultX) << t.what;
        // CC is compared as a whole. A row proves that a flag is cleared or preserved by setting
        // it beforehand: CMPB equal starts with N, V and C and must end with Z alone.
        EXPECT_EQ(cpu.CC, t.resultCC)
            << t.what << std::hex << ": CC 0x" << cpu.CC << ", expected 0x" << t.resultCC;
    }
}

// V means the signed result does not fit, C a carry or borrow out of bit 7. 7F+01 gives 80: the
// low digits carry (H), the sign flips (N, V), but nothing leaves bit 7. FF+FF+1 is 1FF, so A is
// FF with C, and V stays clear because negative plus negative stayed negative. 00-FF-1 is -100
// hex, which leaves zero and a borrow, hence Z together with C.
TEST(ConditionCodes, EightBitAdditionAndSubtraction) {
    runFlagCases({
        {"ADDA 7F+01 overflows into the sign", {0x8B, 0x01}, 0x7F, 0, 0, 0, 0x80, 0, 0, H | N | V},
        {"ADDA FF+01 carries out", {0x8B, 0x01}, 0xFF, 0, 0, 0, 0x00, 0, 0, H | Z | C},
        {"ADDA 80+80 carries and overflows", {0x8B, 0x80}, 0x80, 0, 0, 0, 0x00, 0, 0, Z | V | C},
        {"ADDA 08+08 half carry only", {0x8B, 0x08}, 0x08, 0, 0, 0, 0x10, 0, 0, H},
        {"ADDA clears a stale H", {0x8B, 0x01}, 0x01, 0, 0, H | C, 0x02, 0, 0, 0},
        {"ADDB on B", {0xCB, 0x70}, 0, 0x10, 0, 0, 0, 0x80, 0, N | V},
        {"ADCA adds the carry", {0x89, 0x00}, 0x0F, 0, 0, C, 0x10, 0, 0, H},
        {"ADCA FF+FF+1", {0x89, 0xFF}, 0xFF, 0, 0, C, 0xFF, 0, 0, H | N | C},
        {"ADCA 7F+00+1 overflows", {0x89, 0x00}, 0x7F, 0, 0, C, 0x80, 0, 0, H | N | V},
        {"SUBA 00-01 borrows", {0x80, 0x01}, 0x00, 0, 0, 0, 0xFF, 0, 0, N | C},
        {"SUBA 80-01 overflows", {0x80, 0x01}, 0x80, 0, 0, 0, 0x7F, 0, 0, V},
        {"SUBA 7F-FF overflows and borrows", {0x80, 0xFF}, 0x7F, 0, 0, 0, 0x80, 0, 0, N | V | C},
        {"SUBA leaves H as it was", {0x80, 0x05}, 0x05, 0, 0, H, 0x00, 0, 0, H | Z},
        {"SUBA 10-01 does not set H", {0x80, 0x01}, 0x10, 0, 0, 0, 0x0F, 0, 0, 0},
        {"CMPA keeps A", {0x81, 0x20}, 0x10, 0, 0, H, 0x10, 0, 0, H | N | C},
        {"CMPB equal", {0xC1, 0x42}, 0, 0x42, 0, N | V | C, 0, 0x42, 0, Z},
        {"SBCA subtracts the borrow", {0x82, 0x00}, 0x00, 0, 0, C, 0xFF, 0, 0, N | C},
        {"SBCA 80-00-1 overflows", {0x82, 0x00}, 0x80, 0, 0, C, 0x7F, 0, 0, V},
        {"SBCA 00-FF-1 borrows to zero", {0x82, 0xFF}, 0x00, 0, 0, C | H, 0x00, 0, 0, H | Z | C},
        {"NEGA 80 overflows", {0x40}, 0x80, 0, 0, 0, 0x80, 0, 0, N | V | C},
        {"NEGA 00 no borrow", {0x40}, 0x00, 0, 0, N | V | C, 0x00, 0, 0, Z},
        {"NEGB 01", {0x50}, 0, 0x01, 0, 0, 0, 0xFF, 0, N | C},
    });
}

// Logic, loads and TST clear V and leave C alone, while COM sets C whatever the operand. INC and
// DEC also preserve C, and set V only on the steps 7F to 80 and 80 to 7F. CLRA starts with the
// upper four CC bits set to show that it changes only the lower four.
TEST(ConditionCodes, EightBitLogicLoadsAndIncrements) {
    runFlagCases({
        {"ANDA to zero clears V, keeps C", {0x84, 0x0F}, 0xF0, 0, 0, V | C, 0x00, 0, 0, Z | C},
        {"BITA keeps A", {0x85, 0x80}, 0x81, 0, 0, V, 0x81, 0, 0, N},
        {"ORA", {0x8A, 0x01}, 0x80, 0, 0, V | Z, 0x81, 0, 0, N},
        {"EORA to zero", {0x88, 0xFF}, 0xFF, 0, 0, N | V, 0x00, 0, 0, Z},
        {"LDA negative", {0x86, 0x80}, 0x00, 0, 0, V | C | H, 0x80, 0, 0, H | N | C},
        {"COMA 00", {0x43}, 0x00, 0, 0, V, 0xFF, 0, 0, N | C},
        {"COMB FF", {0x53}, 0, 0xFF, 0, 0, 0, 0x00, 0, Z | C},
        {"INCA 7F overflows, keeps C", {0x4C}, 0x7F, 0, 0, C, 0x80, 0, 0, N | V | C},
        {"INCA FF wraps to zero", {0x4C}, 0xFF, 0, 0, V, 0x00, 0, 0, Z},
        {"DECA 80 overflows", {0x4A}, 0x80, 0, 0, 0, 0x7F, 0, 0, V},
        {"DECA 01", {0x4A}, 0x01, 0, 0, N | C, 0x00, 0, 0, Z | C},
        {"DECB 00 wraps", {0x5A}, 0, 0x00, 0, 0, 0, 0xFF, 0, N},
        {"CLRA keeps H and the masks", {0x4F}, 0x55, 0, 0, 0xF0 | N | V | C, 0x00, 0, 0, 0xF0 | Z},
        {"TSTA keeps C, clears V", {0x4D}, 0x80, 0, 0, V | C, 0x80, 0, 0, N | C},
        {"TSTB zero", {0x5D}, 0, 0x00, 0, N, 0, 0x00, 0, Z},
    });
}

// Right shifts move bit 0 into C and leave V as it was. Left shifts set V when bits 7 and 6 of the
// operand differ: 40 overflows, C0 does not. The rotates feed the old C in at the other end, so it
// must be used before the outgoing bit replaces it.
TEST(ConditionCodes, ShiftsAndRotates) {
    runFlagCases({
        {"LSRA 01 to zero with carry, V kept", {0x44}, 0x01, 0, 0, N | V, 0x00, 0, 0, Z | V | C},
        {"LSRA 80 clears N", {0x44}, 0x80, 0, 0, N | C, 0x40, 0, 0, 0},
        {"ASRA keeps the sign", {0x47}, 0x81, 0, 0, 0, 0xC0, 0, 0, N | C},
        {"ASRB 02", {0x57}, 0, 0x02, 0, C, 0, 0x01, 0, 0},
        {"RORA brings C into bit 7", {0x46}, 0x01, 0, 0, C, 0x80, 0, 0, N | C},
        {"RORA without carry", {0x46}, 0x02, 0, 0, V, 0x01, 0, 0, V},
        {"ASLA 40 overflows", {0x48}, 0x40, 0, 0, 0, 0x80, 0, 0, N | V},
        {"ASLA 80 carries out", {0x48}, 0x80, 0, 0, 0, 0x00, 0, 0, Z | V | C},
        {"ASLA C0 keeps the sign", {0x48}, 0xC0, 0, 0, V, 0x80, 0, 0, N | C},
        {"ROLA 80 without carry", {0x49}, 0x80, 0, 0, 0, 0x00, 0, 0, Z | V | C},
        {"ROLA brings C into bit 0", {0x49}, 0x00, 0, 0, C | V, 0x01, 0, 0, 0},
        {"ROLB 7F with carry", {0x59}, 0, 0x7F, 0, C, 0, 0xFF, 0, N | V},
    });
}

// DAA adds 06 for a low digit over 9 or H, and 60 for C, a high digit over 9, or a high 9 with a
// low digit over 9. So 9A+66 is 100, leaving 00 with C, and 10 with C becomes 70 with C still set
// although that addition did not carry. MUL copies bit 7 of the low byte to C: 0C*0C is 0090. ABX
// would reach 0FFF instead of 10FF if B were sign-extended.
TEST(ConditionCodes, DecimalAdjustMultiplyAndSignExtend) {
    runFlagCases({
        {"DAA 9A", {0x19}, 0x9A, 0, 0, 0, 0x00, 0, 0, Z | C},
        {"DAA low digit over 9", {0x19}, 0x0F, 0, 0, N | Z, 0x15, 0, 0, 0},
        {"DAA after a half carry", {0x19}, 0x12, 0, 0, H, 0x18, 0, 0, H},
        {"DAA after a carry keeps it", {0x19}, 0x10, 0, 0, C, 0x70, 0, 0, C},
        {"DAA high digit over 9", {0x19}, 0xA0, 0, 0, 0, 0x00, 0, 0, Z | C},
        {"DAA 99 stays", {0x19}, 0x99, 0, 0, V, 0x99, 0, 0, N | V},
        {"DAA both digits", {0x19}, 0x9B, 0, 0, 0, 0x01, 0, 0, C},
        {"MUL 80*02 clears N", {0x3D}, 0x80, 0x02, 0, N, 0x01, 0x00, 0, 0},
        {"MUL FF*FF", {0x3D}, 0xFF, 0xFF, 0, V | H, 0xFE, 0x01, 0, V | H},
        {"MUL carry is bit 7 of B", {0x3D}, 0x0C, 0x0C, 0, 0, 0x00, 0x90, 0, C},
        {"MUL by zero", {0x3D}, 0x00, 0x37, 0, N | C, 0x00, 0x00, 0, Z},
        {"SEX negative", {0x1D}, 0x00, 0x80, 0, V | Z, 0xFF, 0x80, 0, N},
        {"SEX zero", {0x1D}, 0x12, 0x00, 0, V | N | C, 0x00, 0x00, 0, Z | C},
        {"SEX positive", {0x1D}, 0xFF, 0x7F, 0, Z, 0x00, 0x7F, 0, 0},
        {"ABX adds B unsigned, no flags",
         {0x3A},
         0,
         0xFF,
         0x1000,
         N | Z | V | C,
         0,
         0xFF,
         0x10FF,
         N | Z | V | C},
        {"ABX wraps", {0x3A}, 0, 0x01, 0xFFFF, 0, 0, 0x01, 0x0000, 0},
    });
}

// Z and N describe the full sixteen bits. 00FF+1 gives 0100: B is zero without setting Z, and the
// carry from B into A does not appear in C.
TEST(ConditionCodes, SixteenBitOperations) {
    runFlagCases({
        {"ADDD 7FFF+1 overflows", {0xC3, 0x00, 0x01}, 0x7F, 0xFF, 0, H, 0x80, 0x00, 0, H | N | V},
        {"ADDD FFFF+1 carries", {0xC3, 0x00, 0x01}, 0xFF, 0xFF, 0, 0, 0x00, 0x00, 0, Z | C},
        {"ADDD low byte carries into A", {0xC3, 0x00, 0x01}, 0x00, 0xFF, 0, 0, 0x01, 0x00, 0, 0},
        {"SUBD 0-1 borrows", {0x83, 0x00, 0x01}, 0x00, 0x00, 0, H, 0xFF, 0xFF, 0, H | N | C},
        {"SUBD 8000-1 overflows", {0x83, 0x00, 0x01}, 0x80, 0x00, 0, 0, 0x7F, 0xFF, 0, V},
        {"CMPX 8000 with 1 overflows", {0x8C, 0x00, 0x01}, 0, 0, 0x8000, N | C, 0, 0, 0x8000, V},
        {"CMPX equal", {0x8C, 0x12, 0x34}, 0, 0, 0x1234, 0, 0, 0, 0x1234, Z},
        {"CMPX below", {0x8C, 0x12, 0x35}, 0, 0, 0x1234, 0, 0, 0, 0x1234, N | C},
        {"LDD zero clears V keeps C", {0xCC, 0x00, 0x00}, 0x12, 0x34, 0, V | C, 0x00, 0x00, 0, Z | C},
        {"LDX negative", {0x8E, 0x80, 0x00}, 0, 0, 0, Z | V, 0, 0, 0x8000, N},
    });
}

class MemoryOperands : public CpuTest {};

TEST_F(MemoryOperands, ReadModifyWriteReadsThenWritesTheSameAddress) {
    flatMemory[0x2010] = 0x7F;
    record();
    EXPECT_EQ(stepAt(0x1000, {0x0C, 0x10}), 6); // INC <$10 with DP = 0x20
    // The comparison covers order as well as content, so a repeated fetch or a write ahead of the
    // read fails even when the final byte is right.
    const std::vector<MemoryAccess> expected = {readOf(0x1000, 0x0C), readOf(0x1001, 0x10),
                                                readOf(0x2010, 0x7F), writeOf(0x2010, 0x80)};
    EXPECT_EQ(flatMemoryAccesses, expected);
    EXPECT_EQ(cpu.CC, ccN | ccV);
}

TEST_F(MemoryOperands, ClearOnlyWritesAndTestOnlyReads) {
    flatMemory[0x3456] = 0x99;
    record();
    EXPECT_EQ(stepAt(0x1000, {0x7F, 0x34, 0x56}), 7); // CLR $3456
    EXPECT_EQ(flatMemoryAccesses.back(), writeOf(0x3456, 0x00));
    // Three instruction bytes plus one operand access; a read of the target before the write would
    // make five.
    EXPECT_EQ(flatMemoryAccesses.size(), 4u);
    EXPECT_EQ(cpu.CC, ccZ);

    // CLR has just left zero here, so a negative value is put back for TST to find.
    flatMemory[0x3456] = 0x80;
    // Empties the list again, so that the count below covers TST alone.
    record();
    EXPECT_EQ(stepAt(0x1003, {0x7D, 0x34, 0x56}), 7); // TST $3456
    EXPECT_EQ(flatMemoryAccesses.back(), readOf(0x3456, 0x80));
    EXPECT_EQ(flatMemoryAccesses.size(), 4u);
    EXPECT_EQ(cpu.CC, ccN);
}

TEST_F(MemoryOperands, StoresWriteHighByteFirstWithoutReading) {
    cpu.A = 0x12;
    cpu.B = 0x34;
    record();
    EXPECT_EQ(stepAt(0x1000, {0xFD, 0xFF, 0xFF}), 6); // STD $FFFF: the low byte wraps to 0x0000
    // There is no read of 0xFFFF as data between the fetches and the two writes.
    const std::vector<MemoryAccess> expected = {readOf(0x1000, 0xFD), readOf(0x1001, 0xFF),
                                                readOf(0x1002, 0xFF), writeOf(0xFFFF, 0x12),
                                                writeOf(0x0000, 0x34)};
    EXPECT_EQ(flatMemoryAccesses, expected);
}

TEST_F(MemoryOperands, SixteenBitStoreSetsFlagsOfTheValue) {
    cpu.CC = ccV | ccC;
    cpu.U = 0;
    // DP is 0x20 from SetUp, so the word lands at 0x2040.
    EXPECT_EQ(stepAt(0x1000, {0xDF, 0x40}), 5); // STU <$40
    EXPECT_EQ(cpu.CC, ccZ | ccC);
    cpu.Y = 0x8001;
    EXPECT_EQ(stepAt(0x1002, {0x10, 0xBF, 0x30, 0x00}), 7); // STY $3000
    EXPECT_EQ(wordAt(0x3000), 0x8001);
    // C has survived both stores, while Z from the STU is replaced by N.
    EXPECT_EQ(cpu.CC, ccN | ccC);
}

TEST_F(MemoryOperands, AutoIncrementIsSeenByTheRegisterItChanges) {
    // STX ,X++ stores the incremented X at the old one; CMPX ,X++ compares the incremented X.
    cpu.X = 0x3000;
    // The operand address is worked out, and X incremented, before X is read as the value to
    // store.
    stepAt(0x1000, {0xAF, 0x81});
    EXPECT_EQ(cpu.X, 0x3002);
    EXPECT_EQ(wordAt(0x3000), 0x3002);
    // 0x3004 is what X will be after the increment. A compare using the old 0x3002 would leave Z
    // clear.
    placeBytes(0x3002, {0x30, 0x04});
    stepAt(0x1002, {0xAC, 0x81});
    EXPECT_EQ(cpu.X, 0x3004);
    EXPECT_EQ(cpu.CC & ccZ, ccZ);
    // LDX ,X++ ends with the loaded value.
    placeBytes(0x3004, {0xAB, 0xCD});
    // The load comes after the increment, so 0xABCD overwrites the 0x3006 that the addressing mode
    // produced.
    stepAt(0x1004, {0xAE, 0x81});
    EXPECT_EQ(cpu.X, 0xABCD);
}

TEST_F(MemoryOperands, PrefixedComparesAndLoads) {
    struct Case {
        const char* what;
        std::vector<int> code;
        // Selects the register under test; null stands for D, which is set through its halves A
        // and B.
        int32_t Cpu6809::*reg;
        int value, cc;
    } cases[] = {
        {"CMPD equal", {0x10, 0x83, 0x12, 0x34}, nullptr, 0x1234, ccZ},
        {"CMPY 0 with 1 borrows", {0x10, 0x8C, 0x00, 0x01}, &Cpu6809::Y, 0x0000, ccN | ccC},
        {"CMPU 8000 with 1 overflows", {0x11, 0x83, 0x00, 0x01}, &Cpu6809::U, 0x8000, ccV},
        {"CMPS 7FFF with FFFF overflows and borrows",
         {0x11, 0x8C, 0xFF, 0xFF},
         &Cpu6809::S,
         0x7FFF,
         ccN | ccV | ccC},
    };
    for (const Case& c : cases) {
        // The framework calls SetUp once per test, so each row has to ask for its own fresh
        // machine.
        SetUp();
        // H is set to show that a compare does not disturb it; it is expected again in CC below.
        cpu.CC = ccH;
        if (c.reg) {
            cpu.*c.reg = c.value;
        } else {
            cpu.A = c.value >> 8;
            cpu.B = c.value & 0xFF;
        }
        EXPECT_EQ(stepAt(0x1000, c.code), 5) << c.what;
        // For the CMPS row, 7FFF-FFFF borrows and leaves 8000: positive minus negative came out
        // negative, hence N, V and C together.
        EXPECT_EQ(cpu.CC, ccH | c.cc) << c.what;
        if (c.reg) {
            // A compare drops the difference, so the register must still hold its starting value.
            EXPECT_EQ(cpu.*c.reg, c.value) << c.what;
        }
    }

    // Placed after the loop because SetUp would clear it. DP and X still have their SetUp values,
    // as the last row changed neither, so <$50 means 0x2050 and ,X means 0x4000.
    placeBytes(0x2050, {0x80, 0x00});
    cpu.CC = ccV | ccC;
    EXPECT_EQ(stepAt(0x1000, {0x10, 0xDE, 0x50}), 6); // LDS <$50
    EXPECT_EQ(cpu.S, 0x8000);
    EXPECT_EQ(cpu.CC, ccN | ccC);
    // Stores the S that LDS has just loaded, so the word read back checks both instructions.
    EXPECT_EQ(stepAt(0x1003, {0x10, 0xEF, 0x84}), 6); // STS ,X
    EXPECT_EQ(wordAt(0x4000), 0x8000);
}

} // namespace
