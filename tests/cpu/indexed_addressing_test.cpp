// Every row of the indexed post-byte table, measured through LDA (4 cycles plus the indexed extra).

#include "cpu_fixture.h"

namespace {

struct IndexedCase {
    int postByte;
    std::vector<int> offset; // bytes after the post-byte
    int pointerAt;           // indirect forms: where the pointer is read (-1: direct form)
    int effectiveAddress;
    int registerAfter; // the base register (X unless the post-byte selects another)
    int extraCycles;
};

constexpr int base = 0x4000; // every base register starts here
constexpr int code = 0x1000; // LDA at 0x1000, post-byte at 0x1001, offsets from 0x1002
constexpr int pointer = 0xBEEF;

int32_t& baseRegister(int postByte) {
    switch ((postByte >> 5) & 3) {
    case 0: return cpu.X;
    case 1: return cpu.Y;
    case 2: return cpu.U;
    default: return cpu.S;
    }
}

void runIndexedCases(const std::vector<IndexedCase>& cases) {
    for (const IndexedCase& t : cases) {
        installFlatMemory();
        cpu = Cpu6809{};
        cpu.X = cpu.Y = cpu.U = cpu.S = base;
        cpu.A = 0x7F;
        cpu.B = 0x80;
        if (t.pointerAt >= 0) placeBytes(t.pointerAt, {pointer >> 8, pointer & 0xFF});
        std::vector<int> bytes = {0xA6, t.postByte};
        bytes.insert(bytes.end(), t.offset.begin(), t.offset.end());
        const int cycles = stepAt(code, bytes);
        const int length = int(bytes.size());
        EXPECT_EQ(cpu.effectiveAddress, t.effectiveAddress) << std::hex << "post-byte 0x" << t.postByte;
        EXPECT_EQ(baseRegister(t.postByte), t.registerAfter) << std::hex << "post-byte 0x" << t.postByte;
        EXPECT_EQ(cycles, 4 + t.extraCycles) << std::hex << "post-byte 0x" << t.postByte;
        EXPECT_EQ(cpu.PC, code + length) << std::hex << "post-byte 0x" << t.postByte;
        for (int32_t* other : {&cpu.X, &cpu.Y, &cpu.U, &cpu.S}) {
            if (other == &baseRegister(t.postByte)) continue;
            EXPECT_EQ(*other, base) << std::hex << "post-byte 0x" << t.postByte;
        }
    }
}

TEST(IndexedAddressing, FiveBitOffsets) {
    runIndexedCases({
        {0x05, {}, -1, base + 5, base, 1},
        {0x0F, {}, -1, base + 15, base, 1},
        {0x10, {}, -1, base - 16, base, 1},
        {0x1F, {}, -1, base - 1, base, 1},
        {0x00, {}, -1, base, base, 1},
        {0x25, {}, -1, base + 5, base, 1}, // Y
        {0x45, {}, -1, base + 5, base, 1}, // U
        {0x7E, {}, -1, base - 2, base, 1}, // S
    });
}

TEST(IndexedAddressing, DirectForms) {
    runIndexedCases({
        {0x80, {}, -1, base, base + 1, 2},                   // ,X+
        {0x81, {}, -1, base, base + 2, 3},                   // ,X++
        {0x82, {}, -1, base - 1, base - 1, 2},               // ,-X
        {0x83, {}, -1, base - 2, base - 2, 3},               // ,--X
        {0x84, {}, -1, base, base, 0},                       // ,X
        {0x85, {}, -1, base - 0x80, base, 1},                // B,X with B negative
        {0x86, {}, -1, base + 0x7F, base, 1},                // A,X
        {0x87, {}, -1, base, base, 0},                       // undefined: as ,X
        {0x88, {0xFE}, -1, base - 2, base, 1},               // n,X
        {0x89, {0x12, 0x34}, -1, base + 0x1234, base, 4},    // nn,X
        {0x8A, {}, -1, base, base, 0},                       // undefined: as ,X
        {0x8B, {}, -1, (base + 0x7F80) & 0xFFFF, base, 4},   // D,X
        {0x8C, {0x10}, -1, code + 3 + 0x10, base, 1},        // n,PCR
        {0x8C, {0xF0}, -1, code + 3 - 0x10, base, 1},        // n,PCR backwards
        {0x8D, {0x01, 0x00}, -1, code + 4 + 0x100, base, 5}, // nn,PCR
        {0x8E, {}, -1, base, base, 0},                       // undefined: as ,X
        {0x8F, {}, -1, base, base, 0},                       // undefined: as ,X
        {0xA7, {}, -1, base, base, 0},                       // undefined on Y
        {0xC7, {}, -1, base, base, 0},                       // undefined on U
        {0xE7, {}, -1, base, base, 0},                       // undefined on S
        {0xA1, {}, -1, base, base + 2, 3},                   // ,Y++
        {0xC2, {}, -1, base - 1, base - 1, 2},               // ,-U
        {0xEB, {}, -1, (base + 0x7F80) & 0xFFFF, base, 4},   // D,S
        {0xAC, {0x10}, -1, code + 3 + 0x10, base, 1},        // n,PCR ignores the register bits
    });
}

TEST(IndexedAddressing, IndirectForms) {
    runIndexedCases({
        {0x90, {}, base, pointer, base, 3},                               // undefined: as [,X], X unchanged
        {0x91, {}, base, pointer, base + 2, 6},                           // [,X++]
        {0x92, {}, base, pointer, base, 3},                               // undefined: as [,X]
        {0x93, {}, base - 2, pointer, base - 2, 6},                       // [,--X]
        {0x94, {}, base, pointer, base, 3},                               // [,X]
        {0x95, {}, base - 0x80, pointer, base, 4},                        // [B,X]
        {0x96, {}, base + 0x7F, pointer, base, 4},                        // [A,X]
        {0x97, {}, base, pointer, base, 3},                               // undefined: as [,X]
        {0x98, {0x02}, base + 2, pointer, base, 4},                       // [n,X]
        {0x99, {0xF0, 0x00}, (base + 0xF000) & 0xFFFF, pointer, base, 7}, // [nn,X]
        {0x9A, {}, base, pointer, base, 3},                               // undefined: as [,X]
        {0x9B, {}, (base + 0x7F80) & 0xFFFF, pointer, base, 7},           // [D,X]
        {0x9C, {0x20}, code + 3 + 0x20, pointer, base, 4},                // [n,PCR]
        {0x9D, {0x02, 0x00}, code + 4 + 0x200, pointer, base, 8},         // [nn,PCR]
        {0x9E, {}, base, pointer, base, 3},                               // undefined: as [,X]
        {0x9F, {0x30, 0x00}, 0x3000, pointer, base, 5},                   // [nn]
        {0xBF, {0x30, 0x00}, 0x3000, pointer, base, 5},                   // [nn] whatever the register bits
        {0xDF, {0x30, 0x00}, 0x3000, pointer, base, 5},
        {0xFF, {0x30, 0x00}, 0x3000, pointer, base, 5},
        {0xB0, {}, base, pointer, base, 3},         // undefined on Y: as [,Y]
        {0xF3, {}, base - 2, pointer, base - 2, 6}, // [,--S]
    });
}

class IndexedEdges : public CpuTest {};

TEST_F(IndexedEdges, RegistersWrapAtSixtyFourKibibytes) {
    cpu.X = 0xFFFF;
    flatMemory[0xFFFF] = 0x5A;
    stepAt(0x1000, {0xA6, 0x80}); // LDA ,X+
    EXPECT_EQ(cpu.effectiveAddress, 0xFFFF);
    EXPECT_EQ(cpu.X, 0x0000);
    EXPECT_EQ(cpu.A, 0x5A);

    cpu.S = 0x0001;
    stepAt(0x1000, {0xA6, 0xE3}); // LDA ,--S
    EXPECT_EQ(cpu.S, 0xFFFF);
    EXPECT_EQ(cpu.effectiveAddress, 0xFFFF);

    cpu.Y = 0xFFF0;
    stepAt(0x1000, {0xA6, 0xA9, 0x00, 0x20}); // LDA $20,Y
    EXPECT_EQ(cpu.effectiveAddress, 0x0010);
}

TEST_F(IndexedEdges, PointerAtTheTopTakesItsLowByteFromAddressZero) {
    cpu.X = 0xFFFF;
    flatMemory[0xFFFF] = 0x12;
    flatMemory[0x0000] = 0x34;
    stepAt(0x1000, {0xA6, 0x94}); // LDA [,X]
    EXPECT_EQ(cpu.effectiveAddress, 0x1234);
}

TEST_F(IndexedEdges, IndirectReadsFollowTheOffsetBytes) {
    cpu.X = 0x2000;
    placeBytes(0x2100, {0x30, 0x40});
    flatMemory[0x3040] = 0x77;
    record();
    EXPECT_EQ(stepAt(0x1000, {0xA6, 0x99, 0x01, 0x00}), 11); // LDA [$100,X]: 4 + 7
    const std::vector<MemoryAccess> expected = {
        readOf(0x1000, 0xA6), readOf(0x1001, 0x99), readOf(0x1002, 0x01), readOf(0x1003, 0x00),
        readOf(0x2100, 0x30), readOf(0x2101, 0x40), readOf(0x3040, 0x77),
    };
    EXPECT_EQ(flatMemoryAccesses, expected);
    EXPECT_EQ(cpu.A, 0x77);
}

TEST_F(IndexedEdges, ExtendedIndirectCostsNineWithLoad) {
    placeBytes(0x3000, {0x12, 0x34});
    EXPECT_EQ(stepAt(0x1000, {0xA6, 0x9F, 0x30, 0x00}), 9);
}

TEST_F(IndexedEdges, LoadEffectiveAddressSetsZOnlyForXAndY) {
    cpu.X = 0x0001;
    cpu.CC = ccN | ccV | ccC;
    EXPECT_EQ(stepAt(0x1000, {0x30, 0x1F}), 5); // LEAX -1,X
    EXPECT_EQ(cpu.X, 0);
    EXPECT_EQ(cpu.CC, ccN | ccZ | ccV | ccC);
    EXPECT_EQ(stepAt(0x1002, {0x31, 0x21}), 5); // LEAY 1,Y
    EXPECT_EQ(cpu.Y, 0x5001);
    EXPECT_EQ(cpu.CC, ccN | ccV | ccC);
    cpu.CC = 0;
    EXPECT_EQ(stepAt(0x1004, {0x32, 0xE9, 0x90, 0x00}), 8); // LEAS $9000,S: wraps to 0, no flag
    EXPECT_EQ(cpu.S, 0x0000);
    EXPECT_EQ(cpu.CC, 0);
    EXPECT_EQ(stepAt(0x1008, {0x33, 0x41}), 5); // LEAU 1,U
    EXPECT_EQ(cpu.U, 0x6001);
}

} // namespace
