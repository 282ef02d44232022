// The cycles cpuStep returns for every opcode value of the three pages, against the timing table
// of this processor, and the hand-back of every value it does not implement.

#include <sstream>

#include "cpu_fixture.h"

namespace {

// Row = high nibble, column = low nibble. "4+" adds the instruction's extra cycles, "-" is no
// instruction, "p" a prefix.
const char* const pageZero[16] = {
    "6  3  -  6  6  -  6  6  6  6  6  -  6  6  3  6",  "p  p  2  4  -  -  5  9  -  2  3  -  3  2  8  6",
    "3  3  3  3  3  3  3  3  3  3  3  3  3  3  3  3",  "4+ 4+ 4+ 4+ 5+ 5+ 5+ 5+ -  5  3  3+ 20 11 -  19",
    "2  -  -  2  2  -  2  2  2  2  2  -  2  2  -  2",  "2  -  -  2  2  -  2  2  2  2  2  -  2  2  -  2",
    "6+ -  -  6+ 6+ -  6+ 6+ 6+ 6+ 6+ -  6+ 6+ 3+ 6+", "7  -  -  7  7  -  7  7  7  7  7  -  7  7  4  7",
    "2  2  2  4  2  2  2  -  2  2  2  2  4  7  3  -",  "4  4  4  6  4  4  4  4  4  4  4  4  6  7  5  5",
    "4+ 4+ 4+ 6+ 4+ 4+ 4+ 4+ 4+ 4+ 4+ 4+ 6+ 5+ 5+ 5+", "5  5  5  7  5  5  5  5  5  5  5  5  7  8  6  6",
    "2  2  2  4  2  2  2  -  2  2  2  2  3  -  3  -",  "4  4  4  6  4  4  4  4  4  4  4  4  5  5  5  5",
    "4+ 4+ 4+ 6+ 4+ 4+ 4+ 4+ 4+ 4+ 4+ 4+ 5+ 5+ 5+ 5+", "5  5  5  7  5  5  5  5  5  5  5  5  6  6  6  6",
};

// After 0x10: LBRN, the long conditional branches (one more when taken), SWI2, CMPD, CMPY, LDY, STY, LDS,
// STS.
const char* const pageTwo[16] = {
    "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -",  "p  p  -  -  -  -  -  -  -  -  -  -  -  -  -  -",
    "-  5  5+ 5+ 5+ 5+ 5+ 5+ 5+ 5+ 5+ 5+ 5+ 5+ 5+ 5+", "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  20",
    "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -",  "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -",
    "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -",  "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -",
    "-  -  -  5  -  -  -  -  -  -  -  -  5  -  4  -",  "-  -  -  7  -  -  -  -  -  -  -  -  7  -  6  6",
    "-  -  -  7+ -  -  -  -  -  -  -  -  7+ -  6+ 6+", "-  -  -  8  -  -  -  -  -  -  -  -  8  -  7  7",
    "-  -  -  -  -  -  -  -  -  -  -  -  -  -  4  -",  "-  -  -  -  -  -  -  -  -  -  -  -  -  -  6  6",
    "-  -  -  -  -  -  -  -  -  -  -  -  -  -  6+ 6+", "-  -  -  -  -  -  -  -  -  -  -  -  -  -  7  7",
};

// After 0x11: SWI3, CMPU, CMPS; the service opcodes 0x11F0..0x11FC are among the values not implemented.
const char* const pageThree[16] = {
    "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -", "p  p  -  -  -  -  -  -  -  -  -  -  -  -  -  -",
    "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -", "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  20",
    "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -", "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -",
    "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -", "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -",
    "-  -  -  5  -  -  -  -  -  -  -  -  5  -  -  -", "-  -  -  7  -  -  -  -  -  -  -  -  7  -  -  -",
    "-  -  -  7+ -  -  -  -  -  -  -  -  7+ -  -  -", "-  -  -  8  -  -  -  -  -  -  -  -  8  -  -  -",
    "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -", "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -",
    "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -", "-  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -",
};

struct TimingEntry {
    bool prefix = false;
    bool implemented = false;
    int base = 0;
    bool plusExtra = false;
};

TimingEntry entryOf(int opcode) {
    const char* const* page = opcode < 0x100 ? pageZero : (opcode >> 8) == 0x10 ? pageTwo : pageThree;
    std::istringstream row(page[(opcode >> 4) & 0x0F]);
    std::string cell;
    for (int column = 0; column <= (opcode & 0x0F); ++column)
        row >> cell;
    TimingEntry e;
    if (cell == "p") {
        e.prefix = true;
    } else if (cell != "-") {
        e.implemented = true;
        e.base = std::stoi(cell);
        e.plusExtra = cell.back() == '+';
    }
    return e;
}

std::vector<int> allOpcodes() {
    std::vector<int> all;
    for (int page : {0x0000, 0x1000, 0x1100})
        for (int low = 0; low < 0x100; ++low)
            all.push_back(page | low);
    return all;
}

std::vector<int> opcodeBytes(int opcode) {
    if (opcode < 0x100) return {opcode};
    return {opcode >> 8, opcode & 0xFF};
}

bool isIndexed(int opcode) {
    const int low = opcode & 0xFF;
    const int row = low >> 4;
    if (opcode < 0x100 && low >= 0x30 && low <= 0x33) return true; // LEA
    return row == 0x6 || row == 0xA || row == 0xE;
}

constexpr int codeAddress = 0x1000;

// Places the opcode with a neutral operand after it: post-byte 0x84 (,R, no extra) for the indexed
// forms, an empty register list for PSH/PUL, and bytes of no consequence for the others.
void placeOpcode(int opcode, int postByte) {
    std::vector<int> bytes = opcodeBytes(opcode);
    const bool stack = opcode >= 0x34 && opcode <= 0x37;
    bytes.push_back(stack ? 0x00 : postByte);
    bytes.push_back(0x00);
    bytes.push_back(0x10);
    placeCode(codeAddress, bytes);
}

// The extra a neutral operand still brings: JSR indexed counts the return address it stacks, RTI the
// CC and PC it pulls (E clear in zeroed memory), a long conditional branch one when it is taken.
int neutralExtra(int opcode) {
    if (opcode == 0xAD) return 2;
    if (opcode == 0x3B) return 3;
    if (opcode >= 0x1022 && opcode <= 0x102F) {
        const int fallThrough = codeAddress + 4;
        return cpu.PC != fallThrough ? 1 : 0;
    }
    return 0;
}

class OpcodeCycles : public CpuTest {};

TEST_F(OpcodeCycles, EveryOpcodeValueCostsItsTabledCycles) {
    for (int opcode : allOpcodes()) {
        const TimingEntry e = entryOf(opcode);
        if (e.prefix || !e.implemented) continue;
        SetUp();
        placeOpcode(opcode, 0x84);
        const int cycles = cpuStep();
        EXPECT_EQ(cycles, e.base + neutralExtra(opcode)) << std::hex << "opcode 0x" << opcode;
    }
}

TEST_F(OpcodeCycles, IndexedFormsAddTheirIndexedExtra) {
    for (int opcode : allOpcodes()) {
        const TimingEntry e = entryOf(opcode);
        if (!e.implemented || !isIndexed(opcode)) continue;
        ASSERT_TRUE(e.plusExtra) << std::hex << "opcode 0x" << opcode;
        SetUp();
        placeOpcode(opcode, 0x89); // nn,X: 4 extra cycles
        const int cycles = cpuStep();
        EXPECT_EQ(cycles, e.base + 4 + neutralExtra(opcode)) << std::hex << "opcode 0x" << opcode;
    }
}

TEST_F(OpcodeCycles, UnimplementedValuesAreHandedBackUntouched) {
    std::vector<int> pageZeroHandedBack;
    int handedBack = 0;
    for (int opcode : allOpcodes()) {
        const TimingEntry e = entryOf(opcode);
        if (e.prefix || e.implemented) continue;
        SetUp();
        cpu.A = 0x12;
        cpu.B = 0x34;
        cpu.CC = 0x5A;
        cpu.interruptRequests = 0;
        placeOpcode(opcode, 0x84);
        const Cpu6809 before = cpu;
        record();
        const int result = cpuStep();
        flatMemoryRecording = false;

        const int length = opcode < 0x100 ? 1 : 2;
        Cpu6809 expected = before;
        expected.PC = codeAddress + length;
        EXPECT_EQ(result, -opcode) << std::hex << "opcode 0x" << opcode;
        EXPECT_TRUE(sameRegisters(cpu, expected))
            << std::hex << "opcode 0x" << opcode << ": " << describeRegisters(cpu);
        EXPECT_EQ(cpu.extraCycles, 0);
        EXPECT_EQ(cpu.effectiveAddress, before.effectiveAddress);
        ASSERT_EQ(flatMemoryAccesses.size(), size_t(length)) << std::hex << "opcode 0x" << opcode;
        for (int i = 0; i < length; ++i)
            EXPECT_EQ(flatMemoryAccesses[i], readOf(codeAddress + i, opcodeBytes(opcode)[i]));
        ++handedBack;
        if (opcode < 0x100) pageZeroHandedBack.push_back(opcode);
    }
    const std::vector<int> undefinedPageZero = {
        0x02, 0x05, 0x0B, 0x14, 0x15, 0x18, 0x1B, 0x38, 0x3E, 0x41, 0x42, 0x45, 0x4B, 0x4E, 0x51, 0x52,
        0x55, 0x5B, 0x5E, 0x61, 0x62, 0x65, 0x6B, 0x71, 0x72, 0x75, 0x7B, 0x87, 0x8F, 0xC7, 0xCD, 0xCF};
    EXPECT_EQ(pageZeroHandedBack, undefinedPageZero);
    // Pages 2 and 3: 254 values each besides the prefixes, 38 and 9 of them instructions.
    EXPECT_EQ(handedBack, 32 + 216 + 245);
}

} // namespace
