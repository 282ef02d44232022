// The disassembler against the processor itself, for every opcode value of the three pages and every
// indexed post-byte (the same instructions, the same lengths, the same cycles), and its lines character
// for character.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cpu/disassembler.h"
#include "cpu_fixture.h"

namespace {

constexpr int codeAddress = 0x1000;

bool isPrefix(int opcodeByte) {
    return opcodeByte == 0x10 || opcodeByte == 0x11;
}

std::vector<int> opcodeBytesOf(int page, int opcodeByte) {
    if (page == 0) return {opcodeByte};
    return {page == 1 ? 0x10 : 0x11, opcodeByte};
}

// After the opcode, operand bytes that keep PC on its way: an empty register list for the pushes and
// pulls (a pull of PC would jump), a post-byte ,X with no offset for the indexed modes, and zeros, so
// that a branch, taken or not, lands on the next instruction.
std::vector<int> withNeutralOperand(std::vector<int> bytes, OperandKind kind) {
    bytes.push_back(kind == OperandKind::indexed ? 0x84 : 0x00);
    bytes.push_back(0x00);
    bytes.push_back(0x00);
    return bytes;
}

// The cycle column read back: "n", or "t/u" for the two counts of one instruction.
struct CycleField {
    int first = 0, second = -1;
};
CycleField cycleFieldOf(const std::string& line) {
    CycleField field;
    if (line.size() <= size_t(cycleColumn)) return field;
    const char* text = line.c_str() + cycleColumn;
    char* end = nullptr;
    field.first = int(std::strtol(text, &end, 10));
    if (*end == '/') field.second = int(std::strtol(end + 1, nullptr, 10));
    return field;
}

bool costMatches(const CycleField& field, int cycles) {
    return cycles == field.first || cycles == field.second;
}

// Instructions that go somewhere else than their next byte, or stay where they are.
bool leavesTheStream(const char* mnemonic) {
    for (const char* name : {"JMP", "JSR", "RTS", "RTI", "SWI", "SWI2", "SWI3", "SYNC"})
        if (std::strcmp(mnemonic, name) == 0) return true;
    return false;
}

class Disassembler : public CpuTest {};

// Every value of the three pages: an instruction exactly where the processor implements one, as long as
// the processor finds it, with the cycles the processor charges (either count of a two-count field).
TEST_F(Disassembler, EveryOpcodeIsTheProcessorsInstructionWithItsLengthAndCycles) {
    int instructions = 0;
    for (int page = 0; page < 3; ++page) {
        for (int opcodeByte = 0; opcodeByte < 256; ++opcodeByte) {
            if (isPrefix(opcodeByte)) continue;
            const OpcodeEntry& entry = opcodeEntry(page, opcodeByte);
            const std::vector<int> opcode = opcodeBytesOf(page, opcodeByte);
            const int opcodeValue = page == 0 ? opcodeByte : (opcode[0] << 8) | opcodeByte;
            SetUp();
            placeCode(codeAddress, withNeutralOperand(opcode, entry.kind));
            const DisassembledLine line = disassembleLine(codeAddress);
            const int cycles = cpuStep();
            const bool implemented = cycles != -opcodeValue;
            char where[24];
            std::snprintf(where, sizeof where, "opcode %X (page %i)", opcodeValue, page);

            EXPECT_EQ(entry.kind != OperandKind::none, implemented) << where;
            EXPECT_STREQ(line.mnemonic, entry.mnemonic) << where;
            if (!implemented) {
                EXPECT_STREQ(entry.mnemonic, "???") << where;
                EXPECT_EQ(line.text.substr(cycleColumn), "??") << where;
                EXPECT_EQ(line.nextAddress, codeAddress + int(opcode.size())) << where;
                continue;
            }
            ++instructions;
            EXPECT_LE(int(std::strlen(entry.mnemonic)), 5) << where;
            EXPECT_EQ(entry.cycles > 50, cycleFieldOf(line.text).second >= 0) << where;
            EXPECT_TRUE(costMatches(cycleFieldOf(line.text), cycles)) << where << ": " << line.text;
            if (!leavesTheStream(entry.mnemonic)) {
                EXPECT_EQ(line.nextAddress, cpu.PC) << where << ": " << line.text;
            }
        }
    }
    EXPECT_EQ(instructions, 222 + 38 + 9);
}

// LDA indexed with every post-byte: as long as the processor's decode, as many cycles as it charges.
TEST_F(Disassembler, EveryIndexedPostByteHasTheProcessorsLengthAndCycles) {
    for (int post = 0; post < 256; ++post) {
        SetUp();
        placeCode(codeAddress, {0xA6, post, 0x00, 0x00});
        const DisassembledLine line = disassembleLine(codeAddress);
        const int cycles = cpuStep();
        const int length = cpu.PC - codeAddress;
        EXPECT_EQ(line.nextAddress, codeAddress + length)
            << std::hex << "post-byte " << post << ": " << line.text;
        EXPECT_EQ(cycleFieldOf(line.text).first, cycles)
            << std::hex << "post-byte " << post << ": " << line.text;
    }
}

struct LineCase {
    int address;
    std::vector<int> bytes;
    const char* line;
    int next;
};

// clang-format off
const LineCase lineCases[] = {
    {0x2000, {0x10, 0x8E, 0x12, 0x34}, "2000 108E1234   LDY    #$1234              4", 0x2004},
    {0x2000, {0x10, 0x10, 0x8E},       "2000 10         ???                       ??",  0x2001},
    {0x2000, {0x11, 0x11},             "2000 11         ???                       ??",  0x2001},
    {0x2000, {0x10, 0x00},             "2000 1000       ???                       ??",  0x2002},
    {0x1000, {0x02},                   "1000 02         ???                       ??",  0x1001},
    {0x1000, {0x34, 0x7F},             "1000 347F       PSHS   U,Y,X,DP,B,A,CC    15", 0x1002},
    {0x1000, {0x35, 0x81},             "1000 3581       PULS   CC,PC               8", 0x1002},
    {0x1000, {0x36, 0xC0},             "1000 36C0       PSHU   PC,S                9", 0x1002},
    {0x1000, {0x37, 0x41},             "1000 3741       PULU   CC,S                8", 0x1002},
    {0x1000, {0x34, 0x00},             "1000 3400       PSHS                       5", 0x1002},
    {0x1000, {0x1F, 0x89},             "1000 1F89       TFR    A,B                 6", 0x1002},
    {0x1000, {0x1E, 0x6A},             "1000 1E6A       EXG    ?,CC                8", 0x1002},
    {0x1000, {0xA6, 0x1F},             "1000 A61F       LDA    -$01,X              5", 0x1002},
    {0x1000, {0xA6, 0x10},             "1000 A610       LDA    -$10,X              5", 0x1002},
    {0x1000, {0xA6, 0x25},             "1000 A625       LDA    $05,Y               5", 0x1002},
    {0x1000, {0xA6, 0xE4},             "1000 A6E4       LDA    ,S                  4", 0x1002},
    {0x1000, {0xA6, 0xC3},             "1000 A6C3       LDA    ,--U                7", 0x1002},
    {0x1000, {0xA6, 0x88, 0xF0},       "1000 A688F0     LDA    $F0,X               5", 0x1003},
    {0x1000, {0xA6, 0xB9, 0x12, 0x34}, "1000 A6B91234   LDA    [$1234,Y]          11", 0x1004},
    {0x1000, {0xA6, 0x9F, 0x12, 0x34}, "1000 A69F1234   LDA    [$1234]             9", 0x1004},
    {0x3000, {0xA6, 0x8C, 0xFE},       "3000 A68CFE     LDA    $3001,PCR           5", 0x3003},
    {0x3000, {0xA6, 0x8D, 0x10, 0x00}, "3000 A68D1000   LDA    $4004,PCR           9", 0x3004},
    {0x3000, {0xA6, 0x9C, 0x02},       "3000 A69C02     LDA    [$3005,PCR]         8", 0x3003},
    {0x1000, {0xA6, 0x87},             "1000 A687       LDA    invalid             4", 0x1002},
    {0x1000, {0xA6, 0x90},             "1000 A690       LDA    invalid             7", 0x1002},
    {0x4000, {0x27, 0xFE},             "4000 27FE       BEQ    $4000               3", 0x4002},
    {0x4000, {0x10, 0x27, 0x00, 0x10}, "4000 10270010   LBEQ   $4014               6/5", 0x4004},
    {0x4000, {0x16, 0xFF, 0xFD},       "4000 16FFFD     LBRA   $4000               5", 0x4003},
    {0x1000, {0x3B},                   "1000 3B         RTI                       15/6", 0x1001},
    {0x1000, {0x3F, 0x0C},             "1000 3F0C       SWI    #$0C               19", 0x1002},
    {0x1000, {0x10, 0x3F},             "1000 103F       SWI2                      20", 0x1002},
    {0x5000, {0x01, 0x00},             "5000 0100       BRN    $5002               3", 0x5002},
    {0x1000, {0x96, 0x40},             "1000 9640       LDA    /$40                4", 0x1002},
    {0x1000, {0xAD, 0x84},             "1000 AD84       JSR    ,X                  7", 0x1002},
    {0xFFFD, {0xBD, 0x12, 0x34},       "FFFD BD1234     JSR    $1234               8", 0x0000},
    {0xFFFF, {0xBD, 0x12, 0x34},       "FFFF BD1234     JSR    $1234               8", 0x0002},
    {0xFFFF, {0x20, 0x10},             "FFFF 2010       BRA    $0011               3", 0x0001},
    {0x1000, {0x10, 0xAE, 0x99, 0x12, 0x34},
                                       "1000 10AE991234 LDY    [$1234,X]          13", 0x1005},
};
// clang-format on

TEST_F(Disassembler, LinesHaveTheirFieldsInTheirColumns) {
    for (const LineCase& c : lineCases) {
        SetUp();
        placeBytes(c.address, c.bytes);
        const DisassembledLine line = disassembleLine(c.address);
        EXPECT_EQ(line.text, c.line);
        EXPECT_EQ(line.nextAddress, c.next) << c.line;
    }
}

// Listing is looking: the processor's read entry point is never called.
TEST_F(Disassembler, ReadsMemoryWithoutTouchingIt) {
    placeBytes(0x1000, {0x10, 0xAE, 0x99, 0x12, 0x34});
    record();
    const DisassembledLine line = disassembleLine(0x1000);
    flatMemoryRecording = false;
    EXPECT_EQ(line.nextAddress, 0x1005);
    EXPECT_TRUE(flatMemoryAccesses.empty());
}

} // namespace
