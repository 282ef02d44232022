// TFR and EXG between registers of either width, and the push and pull transfers on both stacks.

#include "cpu_fixture.h"

namespace {

// Checks TFR and EXG from a table of post-bytes, then the push and pull opcodes through the order
// of their memory accesses, their cycles and the wrap of the stack pointer. Each TransferCase
// holds the full register set expected afterwards, built by with() from the same startRegisters()
// that the loop loads before the step, so a case states only what changes and an unwanted change
// elsewhere shows up as well.
struct TransferCase {
    const char* what;
    int opcode; // 0x1F TFR, 0x1E EXG
    int postByte;
    Cpu6809 after; // registers expected; the others are as set up below
};

Cpu6809 startRegisters() {
    Cpu6809 c{};
    c.A = 0x12;
    c.B = 0x34;
    c.X = 0x4567;
    c.Y = 0x89AB;
    c.U = 0xCDEF;
    c.S = 0x7000;
    c.DP = 0x20;
    c.CC = 0x05;
    // The address after the two-byte instruction at 0x1000, so that cases which do not jump need
    // not set PC.
    c.PC = 0x1002;
    return c;
}

// Takes a plain function pointer, so the lambdas passed here must not capture.
Cpu6809 with(void (*change)(Cpu6809&)) {
    Cpu6809 c = startRegisters();
    change(c);
    return c;
}

TEST(RegisterCodes, TransfersAndExchanges) {
    // The high nibble of the post-byte is the source, the low one the destination. An 8-bit
    // register moved into a 16-bit one gets 0xFF as its high byte, and a 16-bit one moved into 8
    // bits gives its low byte. EXG A,D shows the write order: with A = 0x12 and D = 0x1234, D
    // takes 0xFF12 first and A then takes 0x34, which leaves A = 0x34 and B = 0x12.
    const std::vector<TransferCase> cases = {
        {"TFR A,X widens with FF", 0x1F, 0x81, with([](Cpu6809& c) { c.X = 0xFF12; })},
        {"TFR X,B takes the low byte", 0x1F, 0x19, with([](Cpu6809& c) { c.B = 0x67; })},
        {"TFR CC,D", 0x1F, 0xA0, with([](Cpu6809& c) { c.A = 0xFF, c.B = 0x05; })},
        {"TFR D,Y", 0x1F, 0x02, with([](Cpu6809& c) { c.Y = 0x1234; })},
        {"TFR A,CC takes effect", 0x1F, 0x8A, with([](Cpu6809& c) { c.CC = 0x12; })},
        {"TFR X,PC jumps", 0x1F, 0x15, with([](Cpu6809& c) { c.PC = 0x4567; })},
        {"TFR PC,X reads the PC after the post-byte", 0x1F, 0x51, with([](Cpu6809& c) { c.X = 0x1002; })},
        {"TFR U,DP", 0x1F, 0x3B, with([](Cpu6809& c) { c.DP = 0xEF; })},
        {"TFR from code 6 gives FFFF", 0x1F, 0x61, with([](Cpu6809& c) { c.X = 0xFFFF; })},
        {"TFR from code 12 gives FF to A", 0x1F, 0xC8, with([](Cpu6809& c) { c.A = 0xFF; })},
        {"TFR from code 15 gives FFFF to D", 0x1F, 0xF0, with([](Cpu6809& c) { c.A = 0xFF, c.B = 0xFF; })},
        {"TFR to code 7 changes nothing", 0x1F, 0x17, startRegisters()},
        {"TFR to code 13 changes nothing", 0x1F, 0x8D, startRegisters()},
        {"EXG A,X", 0x1E, 0x81, with([](Cpu6809& c) { c.X = 0xFF12, c.A = 0x67; })},
        {"EXG D,X", 0x1E, 0x01, with([](Cpu6809& c) { c.X = 0x1234, c.A = 0x45, c.B = 0x67; })},
        {"EXG A,B", 0x1E, 0x89, with([](Cpu6809& c) { c.A = 0x34, c.B = 0x12; })},
        {"EXG X,U", 0x1E, 0x13, with([](Cpu6809& c) { c.X = 0xCDEF, c.U = 0x4567; })},
        {"EXG A,D overlaps", 0x1E, 0x80, with([](Cpu6809& c) { c.A = 0x34, c.B = 0x12; })},
        {"EXG X,7 fills X with FFFF", 0x1E, 0x17, with([](Cpu6809& c) { c.X = 0xFFFF; })},
        {"EXG 6,Y fills Y", 0x1E, 0x62, with([](Cpu6809& c) { c.Y = 0xFFFF; })},
        {"EXG DP,CC", 0x1E, 0xBA, with([](Cpu6809& c) { c.DP = 0x05, c.CC = 0x20; })},
    };
    for (const TransferCase& t : cases) {
        installFlatMemory();
        cpu = startRegisters();
        const int cycles = stepAt(0x1000, {t.opcode, t.postByte});
        EXPECT_EQ(cycles, t.opcode == 0x1E ? 8 : 6) << t.what;
        EXPECT_TRUE(sameRegisters(cpu, t.after)) << t.what << ":\n  got      " << describeRegisters(cpu)
                                                 << "\n  expected " << describeRegisters(t.after);
    }
}

TEST(RegisterCodes, ExchangeUsesTheEffectiveAddressAsItsTemporary) {
    installFlatMemory();
    cpu = startRegisters();
    stepAt(0x1000, {0x1E, 0x12}); // EXG X,Y
    // 0x89AB is the value Y held before the exchange.
    EXPECT_EQ(cpu.effectiveAddress, 0x89AB);
}

class StackTransfers : public CpuTest {};

TEST_F(StackTransfers, PushAllWritesFromPCDownToCC) {
    cpu.A = 0x11, cpu.B = 0x22, cpu.DP = 0x33, cpu.X = 0x4455, cpu.Y = 0x6677, cpu.U = 0x8899, cpu.CC = 0x0F;
    cpu.S = 0x8000;
    record();
    EXPECT_EQ(stepAt(0x1000, {0x34, 0xFF}), 17); // PSHS all: 5 + 12
    // The two code fetches come first, so the stack writes begin at index 2. PC is pushed as
    // 0x1002, already past the post-byte, with its low byte at the higher address.
    const std::vector<MemoryAccess> expected = {
        readOf(0x1000, 0x34),  readOf(0x1001, 0xFF),  writeOf(0x7FFF, 0x02), writeOf(0x7FFE, 0x10),
        writeOf(0x7FFD, 0x99), writeOf(0x7FFC, 0x88), writeOf(0x7FFB, 0x77), writeOf(0x7FFA, 0x66),
        writeOf(0x7FF9, 0x55), writeOf(0x7FF8, 0x44), writeOf(0x7FF7, 0x33), writeOf(0x7FF6, 0x22),
        writeOf(0x7FF5, 0x11), writeOf(0x7FF4, 0x0F),
    };
    EXPECT_EQ(flatMemoryAccesses, expected);
    EXPECT_EQ(cpu.S, 0x7FF4);
}

TEST_F(StackTransfers, PullAllReadsFromCCUpToPC) {
    placeBytes(0x7FF4, {0x0F, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0x20, 0x00});
    cpu.S = 0x7FF4;
    EXPECT_EQ(stepAt(0x1000, {0x35, 0xFF}), 17);
    Cpu6809 expected = cpu;
    expected.CC = 0x0F, expected.A = 0x11, expected.B = 0x22, expected.DP = 0x33, expected.X = 0x4455;
    expected.Y = 0x6677, expected.U = 0x8899, expected.PC = 0x2000, expected.S = 0x8000;
    EXPECT_TRUE(sameRegisters(cpu, expected)) << describeRegisters(cpu);
}

TEST_F(StackTransfers, PushAcrossAddressZeroWraps) {
    cpu.S = 0x0001;
    record();
    EXPECT_EQ(stepAt(0x1234, {0x34, 0x80}), 7); // PSHS PC
    // The pushed PC is 0x1236: its low byte goes to 0x0000 and its high byte to 0xFFFF, as S is
    // decremented modulo 0x10000 before each write.
    EXPECT_EQ(flatMemoryAccesses[2], writeOf(0x0000, 0x36));
    EXPECT_EQ(flatMemoryAccesses[3], writeOf(0xFFFF, 0x12));
    EXPECT_EQ(cpu.S, 0xFFFF);
}

TEST_F(StackTransfers, PullAcrossTheTopWraps) {
    placeBytes(0xFFFE, {0xAA, 0xBB, 0xCC});
    cpu.S = 0xFFFE;
    EXPECT_EQ(stepAt(0x1000, {0x35, 0x16}), 9); // PULS A,B,X: 5 + 4
    EXPECT_EQ(cpu.A, 0xAA);
    EXPECT_EQ(cpu.B, 0xBB);
    // X takes 0xCC from 0x0000 and the zero at 0x0001; four bytes pulled from 0xFFFE on leave S at
    // 0x0002.
    EXPECT_EQ(cpu.X, 0xCC00);
    EXPECT_EQ(cpu.S, 0x0002);
}

TEST_F(StackTransfers, UserStackMovesTheHardwareStackPointer) {
    cpu.S = 0x1357;
    cpu.U = 0x8000;
    // Bit 0x40 stands for the other stack pointer: S in PSHU and PULU, U in PSHS and PULS.
    EXPECT_EQ(stepAt(0x1000, {0x36, 0x40}), 7); // PSHU S
    EXPECT_EQ(wordAt(0x7FFE), 0x1357);
    EXPECT_EQ(cpu.U, 0x7FFE);
    cpu.S = 0;
    EXPECT_EQ(stepAt(0x1002, {0x37, 0x40}), 7); // PULU S
    EXPECT_EQ(cpu.S, 0x1357);
    EXPECT_EQ(cpu.U, 0x8000);
}

TEST_F(StackTransfers, CyclesCountTheBytesMoved) {
    // Five cycles plus one a byte: 0x81 pulls CC and PC, 3 bytes, so 8; 0xF0 pulls four 16-bit
    // registers, 8 bytes, so 13.
    struct Case {
        int opcode, postByte, cycles;
    } cases[] = {{0x34, 0x00, 5},  {0x34, 0x01, 6},  {0x35, 0x81, 8}, {0x36, 0x0F, 9},
                 {0x37, 0xF0, 13}, {0x34, 0xFF, 17}, {0x35, 0xFF, 17}};
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(stepAt(0x1000, {c.opcode, c.postByte}), c.cycles)
            << std::hex << c.opcode << " " << c.postByte;
    }
}

TEST_F(StackTransfers, PullingCCTakesEffectAtOnce) {
    flatMemory[0x7000] = 0xFF;
    stepAt(0x1000, {0x35, 0x01}); // PULS CC
    EXPECT_EQ(cpu.CC, 0xFF);
}

} // namespace
