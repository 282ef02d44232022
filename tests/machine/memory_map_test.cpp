// The address decoder over the whole 64 KiB: where each address reads from and where a write lands,
// in every cartridge-space configuration.

#include <cstring>
#include <vector>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "machine/firmware.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/roms.h"
#include "machine/run_loop.h"
#include "machine/watch.h"
#include "machine_fixture.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "ui/main_services.h"

namespace {

// A configuration of the decoder.
struct Layout {
    int planeSelect = 0;
    int cartridgeType = 0;
    int cartridgeBank = 0;
    int extensionRegister = 0; // 0xA7CB
    int romWriteEnable = 0;
};

void apply(const Layout& layout) {
    planeSelect = layout.planeSelect;
    cartridgeType = layout.cartridgeType;
    cartridgeBank = layout.cartridgeBank;
    ioRegisters[0x0B] = uint8_t(layout.extensionRegister);
    romWriteEnable = layout.romWriteEnable;
}

class MemoryMapTest : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        // Every memory filled with its own pattern, so that each read tells where it came from.
        for (int i = 0; i < ramSize; ++i)
            ram[i] = uint8_t(i * 3 + (i >> 9) + 1);
        for (int i = 0; i < cartridgeImageSize; ++i)
            cartridgeImage[i] = uint8_t(i * 11 + (i >> 10) + 5);
        for (int i = 0; i < systemRomSize; ++i)
            systemRom[i] = uint8_t(i * 7 + (i >> 8) + 3);
        controllerRom = testControllerRom(2048);
        options.controller = 2;
        ASSERT_TRUE(useControllerRomImage(2, controllerRom.data(), controllerRom.size()));
        selectControllerRom();
    }
    std::vector<uint8_t> controllerRom;
};

struct ReadCase {
    const char* what;
    int address;
    Layout layout;
    const uint8_t* source; // the byte the read must give; null: `value`
    int value;
};

const ReadCase readCases[] = {
    {"colour plane first byte", 0x0000, {}, &ram[0x0000], 0},
    {"colour plane last byte", 0x1FFF, {}, &ram[0x1FFF], 0},
    {"form plane first byte", 0x0000, {.planeSelect = 1}, &ram[0x2000], 0},
    {"form plane last byte", 0x1FFF, {.planeSelect = 1}, &ram[0x3FFF], 0},
    {"plane bit 1 only counts", 0x0010, {.planeSelect = 3}, &ram[0x2010], 0},
    {"user RAM first byte", 0x2000, {}, &ram[0x4000], 0},
    {"user RAM last byte", 0x9FFF, {}, &ram[0xBFFF], 0},
    {"nothing at 0xA900", 0xA900, {}, nullptr, 0},
    {"nothing at 0xAFFF", 0xAFFF, {}, nullptr, 0},
    {"no cartridge: RAM at 0xB000", 0xB000, {}, &ram[0xD000], 0},
    {"no cartridge: RAM at 0xBFFF", 0xBFFF, {}, &ram[0xDFFF], 0},
    {"no cartridge: ROM at 0xC000", 0xC000, {}, &systemRom[0x0000], 0},
    {"no cartridge: ROM at 0xEFFF", 0xEFFF, {}, &systemRom[0x2FFF], 0},
    {"system ROM at 0xF000", 0xF000, {}, &systemRom[0x3000], 0},
    {"system ROM at 0xFFFF", 0xFFFF, {}, &systemRom[0x3FFF], 0},
    {"ROM cartridge at 0xB000", 0xB000, {.cartridgeType = 1}, &cartridgeImage[0x0000], 0},
    {"ROM cartridge at 0xEFFF", 0xEFFF, {.cartridgeType = 1}, &cartridgeImage[0x3FFF], 0},
    {"system ROM above a cartridge", 0xF000, {.cartridgeType = 1, .cartridgeBank = 2}, &systemRom[0x3000], 0},
    {"banked cartridge, bank 1",
     0xC000,
     {.cartridgeType = 2, .cartridgeBank = 1},
     &cartridgeImage[0x5000],
     0},
    {"128 KiB image, bank 5", 0xB000, {.cartridgeType = 4, .cartridgeBank = 5}, &cartridgeImage[0x14000], 0},
    {"128 KiB image ignores bit 2",
     0xD000,
     {.cartridgeType = 4, .cartridgeBank = 7},
     &cartridgeImage[0x1E000],
     0},
    {"hidden extension at 0xB000", 0xB000, {.cartridgeType = 3, .cartridgeBank = 2}, nullptr, 0},
    {"hidden extension at 0xC000", 0xC000, {.cartridgeType = 3, .cartridgeBank = 2}, &systemRom[0x0000], 0},
    {"visible extension at 0xB000",
     0xB000,
     {.cartridgeType = 3, .cartridgeBank = 2, .extensionRegister = 0x04},
     &cartridgeImage[0x8000],
     0},
    {"visible extension at 0xEFFF",
     0xEFFF,
     {.cartridgeType = 3, .cartridgeBank = 2, .extensionRegister = 0x04},
     &cartridgeImage[0xBFFF],
     0},
    {"address above 16 bits", 0x12000, {}, &ram[0x4000], 0},
    {"negative address", -1, {}, &systemRom[0x3FFF], 0},
};

TEST_F(MemoryMapTest, EachAddressReadsFromItsMemory) {
    for (const ReadCase& c : readCases) {
        apply(c.layout);
        const int expected = c.source ? *c.source : c.value;
        EXPECT_EQ(readByte(c.address), expected) << c.what;
    }
}

// Running programs: the run loop reads plain memory through a table of pages, which must follow every
// change of the plane, the cartridge type and bank and the extension register, whether the program makes
// it or it is stored directly between runs (as a restored snapshot or the debugger does).
constexpr int programAddress = 0x8000; // the program and its results live in user RAM
constexpr int resultsAddress = 0x8F00;

using Code = std::vector<uint8_t>;

Code operator+(Code a, const Code& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// LDA address, STA result i.
Code keepRead(int address, int i) {
    const int r = resultsAddress + i;
    return {0xB6, uint8_t(address >> 8), uint8_t(address), 0xB7, uint8_t(r >> 8), uint8_t(r)};
}
// LDA #value, STA address.
Code store(int value, int address) {
    return {0x86, uint8_t(value), 0xB7, uint8_t(address >> 8), uint8_t(address)};
}
const Code loopForever = {0x20, 0xFE}; // BRA *

void placeProgram(const Code& code) {
    for (size_t i = 0; i < code.size(); ++i)
        ram[programAddress + 0x2000 + i] = code[i];
    cpu.PC = programAddress;
    cpu.CC = ccI | ccF;
}

void runPlacedProgram(const Code& code) {
    runCycles(400); // the code ends in the loop long before
    ASSERT_EQ(cpu.PC, programAddress + int(code.size()) - 2);
}

void runProgram(const Code& code) {
    placeProgram(code);
    runPlacedProgram(code);
}

int result(int i) {
    return ram[resultsAddress + 0x2000 + i];
}

TEST_F(MemoryMapTest, EachAddressReadsFromItsMemoryInARunToo) {
    for (const ReadCase& c : readCases) {
        apply(c.layout);
        runProgram(keepRead(c.address & 0xFFFF, 0) + loopForever);
        EXPECT_EQ(result(0), c.source ? *c.source : c.value) << c.what;
    }
}

struct DirectStoreCase {
    const char* what;
    Layout before, after; // `after` is stored directly, between two runs
    int address;
    const uint8_t *first, *second;
};

TEST_F(MemoryMapTest, StoresMadeDirectlyBetweenRunsCountAtOnce) {
    const DirectStoreCase cases[] = {
        {"planeSelect", {}, {.planeSelect = 1}, 0x0010, &ram[0x0010], &ram[0x2010]},
        {"cartridgeType", {}, {.cartridgeType = 1}, 0xC000, &systemRom[0], &cartridgeImage[0x1000]},
        {"cartridgeBank",
         {.cartridgeType = 1},
         {.cartridgeType = 1, .cartridgeBank = 3},
         0xB000,
         &cartridgeImage[0],
         &cartridgeImage[0xC000]},
        {"extension register",
         {.cartridgeType = 3},
         {.cartridgeType = 3, .extensionRegister = 0x04},
         0xC000,
         &systemRom[0],
         &cartridgeImage[0x1000]},
    };
    for (const DirectStoreCase& c : cases) {
        const Code program = keepRead(c.address, 0) + loopForever;
        apply(c.before);
        runProgram(program);
        EXPECT_EQ(result(0), *c.first) << c.what;
        apply(c.after);
        EXPECT_EQ(readByte(c.address), *c.second) << c.what << ", between runs";
        runProgram(program);
        EXPECT_EQ(result(0), *c.second) << c.what << ", in the next run";
    }
}

struct SwitchCase {
    const char* what;
    Layout layout;
    Code code;
    std::vector<const uint8_t*> reads; // what the program's reads give in turn; null: 0
};

TEST_F(MemoryMapTest, ProgramThatSwitchesMemoryReadsTheNewMemoryAtOnce) {
    const SwitchCase cases[] = {
        {"plane",
         {},
         store(0x01, 0xA7C0) + keepRead(0x0010, 0) + store(0x00, 0xA7C0) + keepRead(0x0010, 1),
         {&ram[0x2010], &ram[0x0010]}},
        {"extension register",
         {.cartridgeType = 3},
         keepRead(0xB000, 0) + store(0x0E, 0xA7CB) + keepRead(0xB000, 1) + keepRead(0xE000, 2) +
             store(0x0A, 0xA7CB) + keepRead(0xE000, 3),
         {nullptr, &cartridgeImage[0x8000], &cartridgeImage[0xB000], &systemRom[0x2000]}},
        {"reads of the last four cartridge bytes",
         {.cartridgeType = 2},
         keepRead(0xC000, 0) + keepRead(0xBFFE, 1) + keepRead(0xC000, 2),
         {&cartridgeImage[0x1000], &cartridgeImage[0x8FFE], &cartridgeImage[0x9000]}},
        {"128 KiB image",
         {.cartridgeType = 4},
         keepRead(0xD000, 0) + store(0x17, 0xA7CB) + keepRead(0xD000, 1),
         {&cartridgeImage[0x2000], &cartridgeImage[0x1E000]}},
    };
    for (const SwitchCase& c : cases) {
        apply(c.layout);
        runProgram(c.code + loopForever);
        for (size_t i = 0; i < c.reads.size(); ++i)
            EXPECT_EQ(result(int(i)), c.reads[i] ? *c.reads[i] : 0) << c.what << ", read " << i;
    }
}

// A watched range takes its page out of the direct ones: the processor's accesses in a run are seen.
TEST_F(MemoryMapTest, WatchedAddressIsMarkedInARunToo) {
    const int read = watchRange(0x2345, 0x2345);
    runProgram(keepRead(0x2345, 0) + loopForever);
    EXPECT_EQ(watchedRange(read).lastAccess, accessRead);
    clearWatchedRanges();
    const int written = watchRange(resultsAddress, resultsAddress);
    runProgram(keepRead(0x2345, 0) + loopForever);
    EXPECT_EQ(watchedRange(written).lastAccess, accessWrite);
    EXPECT_EQ(watchedRange(written).lastAddress, resultsAddress);
    // Nothing watched: every page of plain memory is direct again.
    clearWatchedRanges();
    EXPECT_FALSE(memoryWatched);
}

TEST_F(MemoryMapTest, ControllerWindowShowsTheFirst1984BytesOfThePage) {
    EXPECT_EQ(readByte(0xA000), controllerRom[0]);
    EXPECT_EQ(readByte(0xA123), controllerRom[0x123]);
    EXPECT_EQ(readByte(0xA7BF), controllerRom[0x7BF]);
    // 0xA7C0 is already the system PIA.
    ioDirections[0] = 0x5A;
    EXPECT_EQ(readByte(0xA7C0), 0x5A);
}

struct WriteCase {
    const char* what;
    int address;
    Layout layout;
    uint8_t* target;       // the byte the write must change; null: nothing may change
    bool readsBack = true; // false where the byte written is not the one the address shows
};

const WriteCase writeCases[] = {
    {"colour plane", 0x0000, {}, &ram[0x0000]},
    {"form plane", 0x1FFF, {.planeSelect = 1}, &ram[0x3FFF]},
    {"user RAM first byte", 0x2000, {}, &ram[0x4000]},
    {"user RAM last byte", 0x9FFF, {}, &ram[0xBFFF]},
    {"address above 16 bits", 0x12345, {}, &ram[0x4345]},
    {"controller ROM window", 0xA000, {}, nullptr},
    {"controller ROM window end", 0xA7BF, {.romWriteEnable = 1}, nullptr},
    {"empty area 0xA900", 0xA900, {}, nullptr},
    {"empty area 0xAFFF", 0xAFFF, {.romWriteEnable = 1}, nullptr},
    {"no cartridge, 0xB000", 0xB000, {}, nullptr},
    {"no cartridge, 0xB000 while loading", 0xB000, {.romWriteEnable = 1}, &ram[0xD000]},
    {"no cartridge, 0xC000", 0xC000, {}, nullptr},
    // A raw load with no cartridge lands in the cartridge image; the address still shows the system ROM.
    {"no cartridge, 0xC000 while loading",
     0xC000,
     {.cartridgeBank = 1, .romWriteEnable = 1},
     &cartridgeImage[0x5000],
     false},
    {"system ROM", 0xF000, {}, nullptr},
    {"system ROM while loading", 0xF000, {.romWriteEnable = 1}, &systemRom[0x3000]},
    {"ROM cartridge", 0xB000, {.cartridgeType = 1, .extensionRegister = 0x0C, .romWriteEnable = 1}, nullptr},
    {"banked ROM cartridge",
     0xC000,
     {.cartridgeType = 2, .extensionRegister = 0x0C, .romWriteEnable = 1},
     nullptr},
    {"extension visible and writable",
     0xB000,
     {.cartridgeType = 3, .cartridgeBank = 1, .extensionRegister = 0x0C},
     &cartridgeImage[0x4000]},
    {"extension visible only",
     0xB000,
     {.cartridgeType = 3, .cartridgeBank = 1, .extensionRegister = 0x04},
     nullptr},
    {"extension writable only",
     0xC000,
     {.cartridgeType = 3, .cartridgeBank = 1, .extensionRegister = 0x08},
     nullptr},
    {"128 KiB image writable",
     0xE000,
     {.cartridgeType = 4, .cartridgeBank = 6, .extensionRegister = 0x0C},
     &cartridgeImage[0x1B000]},
    {"128 KiB image not writable",
     0xE000,
     {.cartridgeType = 4, .cartridgeBank = 6, .extensionRegister = 0x04},
     nullptr},
};

// A copy of every memory the decoder can write, to see what a write changed.
struct Memories {
    std::vector<uint8_t> ram{std::vector<uint8_t>(::ram, ::ram + ramSize)};
    std::vector<uint8_t> cartridge{std::vector<uint8_t>(cartridgeImage, cartridgeImage + cartridgeImageSize)};
    std::vector<uint8_t> rom{std::vector<uint8_t>(systemRom, systemRom + systemRomSize)};
};

// The number of bytes that differ from the copy.
int changedBytes(const Memories& before) {
    int changed = 0;
    for (int i = 0; i < ramSize; ++i)
        changed += ram[i] != before.ram[size_t(i)];
    for (int i = 0; i < cartridgeImageSize; ++i)
        changed += cartridgeImage[i] != before.cartridge[size_t(i)];
    for (int i = 0; i < systemRomSize; ++i)
        changed += systemRom[i] != before.rom[size_t(i)];
    return changed;
}

TEST_F(MemoryMapTest, EachWriteLandsInItsMemoryOrNowhere) {
    for (const WriteCase& c : writeCases) {
        apply(c.layout);
        const Memories before;
        const uint8_t value = c.target ? uint8_t(*c.target ^ 0xA5) : 0xA5;
        writeByte(c.address, value | 0x1200); // only the low 8 bits are stored
        if (c.target) {
            EXPECT_EQ(*c.target, value) << c.what;
            EXPECT_EQ(changedBytes(before), 1) << c.what;
            if (c.readsBack) {
                EXPECT_EQ(readByte(c.address), value) << c.what;
            }
        } else {
            EXPECT_EQ(changedBytes(before), 0) << c.what;
        }
    }
}

// The processor stores plain memory without the decoder where it can: its stores land where the
// decoder's do, in every layout.
TEST_F(MemoryMapTest, EachStoreOfARunningProgramLandsInItsMemoryOrNowhere) {
    for (const WriteCase& c : writeCases) {
        apply(c.layout);
        const uint8_t value = c.target ? uint8_t(*c.target ^ 0xA5) : 0xA5;
        const Code program = store(value, c.address & 0xFFFF) + loopForever;
        placeProgram(program);
        const Memories before;
        runPlacedProgram(program);
        if (c.target) {
            EXPECT_EQ(*c.target, value) << c.what;
            EXPECT_EQ(changedBytes(before), 1) << c.what;
        } else {
            EXPECT_EQ(changedBytes(before), 0) << c.what;
        }
    }
}

TEST_F(MemoryMapTest, PlaneBitOfTheSystemPiaSwitchesTheWholeFirst8KiB) {
    const uint8_t colourByte = ram[0];
    writeByte(0xA7C0, 0x01);
    writeByte(0x0000, 0x55);
    EXPECT_EQ(ram[0], colourByte);
    EXPECT_EQ(ram[0x2000], 0x55);
    writeByte(0xA7C0, 0x00);
    EXPECT_EQ(readByte(0x0000), colourByte);
    // The 192 bytes past the picture are ordinary storage of each plane.
    writeByte(0x1F50, 0x11);
    writeByte(0xA7C0, 0x01);
    writeByte(0x1F50, 0x22);
    EXPECT_EQ(ram[0x1F50], 0x11);
    EXPECT_EQ(ram[0x3F50], 0x22);
}

TEST_F(MemoryMapTest, ReadsOfTheLastFourCartridgeBytesSwitchBanks) {
    cartridgeType = 2;
    EXPECT_EQ(readByte(0xBFFE), cartridgeImage[2 * 0x4000 + 0x0FFE]);
    EXPECT_EQ(cartridgeBank, 2);
    EXPECT_EQ(readByte(0xC000), cartridgeImage[2 * 0x4000 + 0x1000]);
    readByte(0xBFFB); // not one of the four
    EXPECT_EQ(cartridgeBank, 2);
    EXPECT_EQ(readByte(0xBFFC), cartridgeImage[0x0FFC]);
    EXPECT_EQ(cartridgeBank, 0);
    // Other types are not switched by reads.
    cartridgeType = 1;
    readByte(0xBFFF);
    EXPECT_EQ(cartridgeBank, 0);
}

TEST_F(MemoryMapTest, ExtensionRegisterShowsAndProtectsTheExtensionBanks) {
    options.memoryExpansion = 0x02;
    removeCartridge();
    ASSERT_EQ(cartridgeType, 3);
    EXPECT_EQ(cartridgeSize, 0x10000);
    EXPECT_EQ(readByte(0xB000), 0);
    EXPECT_EQ(readByte(0xC000), systemRom[0]);

    writeByte(0xA7CB, 0x0E); // visible, writable, bank 2
    EXPECT_EQ(cartridgeBank, 2);
    writeByte(0xB000, 0x42);
    writeByte(0xEFFF, 0x43);
    EXPECT_EQ(cartridgeImage[0x8000], 0x42);
    EXPECT_EQ(cartridgeImage[0xBFFF], 0x43);
    EXPECT_EQ(readByte(0xB000), 0x42);

    writeByte(0xA7CB, 0x06); // visible, read only
    writeByte(0xB000, 0x99);
    EXPECT_EQ(readByte(0xB000), 0x42);

    writeByte(0xA7CB, 0x0B); // bit 2 clear: hidden again, the bank stays
    EXPECT_EQ(cartridgeBank, 2);
    EXPECT_EQ(readByte(0xB000), 0);
    EXPECT_EQ(readByte(0xC000), systemRom[0]);
}

TEST_F(MemoryMapTest, WithoutTheExtensionOptionRemovingACartridgeLeavesTheSpaceEmpty) {
    options.memoryExpansion = 0x0D; // every bit but the MO5's
    cartridgeType = 1;
    cartridgeImage[0] = 0x77;
    cartridgeImage[0x10000] = 0x66; // upper half: kept
    mediaSlots.cartridge.fileName = "game.rom";
    paused = 1;
    removeCartridge();
    EXPECT_EQ(cartridgeType, 0);
    EXPECT_EQ(cartridgeSize, 0);
    EXPECT_EQ(cartridgeImage[0], 0);
    EXPECT_EQ(cartridgeImage[0x10000], 0x66);
    EXPECT_TRUE(mediaSlots.cartridge.fileName.empty());
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(readByte(0xB000), ram[0xD000]);
}

struct BankSwitchCase {
    int cartridgeType;
    int value; // written to 0xA7CB
    int bank;  // cartridgeBank afterwards (it was 1)
};

TEST_F(MemoryMapTest, ExtensionRegisterWritesSwitchBanksOfTheExtensionAndTheLargeImage) {
    const BankSwitchCase cases[] = {
        {4, 0x17, 7}, {4, 0x07, 3}, {4, 0x14, 4}, {4, 0x13, 1}, // bit 2 clear: no switch
        {3, 0x17, 3}, {3, 0x06, 2}, {3, 0x03, 1},               // the extension has no high half
        {0, 0x06, 1}, {1, 0x06, 1}, {2, 0x06, 1},               // cartridges ignore the register
    };
    for (const BankSwitchCase& c : cases) {
        cartridgeType = c.cartridgeType;
        cartridgeBank = 1;
        writeByte(0xA7CB, c.value);
        EXPECT_EQ(cartridgeBank, c.bank) << "type " << c.cartridgeType << " value " << c.value;
        EXPECT_EQ(ioRegisters[0x0B], c.value);
    }
    cartridgeType = 4;
    writeByte(0xA7CB, 0x17);
    cartridgeImage[0x1C000] = 0xEE;
    EXPECT_EQ(readByte(0xB000), 0xEE);
}

// Each range keeps the last access within it; the ranges apart from it know nothing of it.
TEST_F(MemoryMapTest, WatchedRangesAreMarkedByReadsAndWrites) {
    const int single = watchRange(0x3456, 0x3456);
    const int io = watchRange(0xA7FF, 0xA7C0); // given backwards: the I/O registers
    readByte(0x3455);
    EXPECT_EQ(watchedRange(single).lastAccess, accessNone);
    readByte(0x3456);
    EXPECT_EQ(watchedRange(single).lastAccess, accessRead);
    writeByte(0x13456, 0); // the address is reduced before the comparison
    EXPECT_EQ(watchedRange(single).lastAccess, accessWrite);
    EXPECT_EQ(watchedRange(io).lastAccess, accessNone);
    readByte(0xA7C1);
    EXPECT_EQ(watchedRange(io).lastAccess, accessRead);
    EXPECT_EQ(watchedRange(io).lastAddress, 0xA7C1);
    forgetWatchedAccesses();
    EXPECT_EQ(watchedRange(single).lastAccess, accessNone);
    EXPECT_EQ(watchedRange(io).lastAccess, accessNone);
}

// A peek gives, at every address and in every layout, the byte a read made at that moment gives, and
// changes nothing: no interrupt acknowledged at 0xA7C1, no bank switched at 0xBFFC..0xBFFF, no watch hit.
TEST_F(MemoryMapTest, PeekGivesTheByteOfAReadWithoutItsEffects) {
    writeByte(0xA7C3, 0x04); // the keyboard port's data register, whose read acknowledges the interrupt
    watchRange(0x0000, 0xFFFF);
    for (const ReadCase& c : readCases) {
        apply(c.layout);
        int faults = 0, firstFault = -1;
        for (int a = 0; a < 0x10000; ++a) {
            const int bankBefore = cartridgeBank;
            cpu.interruptRequests = irqRequest;
            forgetWatchedAccesses();
            const int peeked = peekByte(a);
            const bool touched = cartridgeBank != bankBefore || cpu.interruptRequests != irqRequest ||
                                 watchedRange(0).lastAccess != accessNone;
            if ((touched || peeked != readByte(a)) && faults++ == 0) firstFault = a;
        }
        EXPECT_EQ(faults, 0) << c.what << std::hex << ", first at 0x" << firstFault;
    }
    // The read itself still has its effects.
    cartridgeType = 2;
    cartridgeBank = 0;
    EXPECT_EQ(peekByte(0xBFFE), cartridgeImage[2 * 0x4000 + 0x0FFE]);
    EXPECT_EQ(cartridgeBank, 0);
    readByte(0xBFFE);
    EXPECT_EQ(cartridgeBank, 2);
    cpu.interruptRequests = irqRequest;
    readByte(0xA7C1);
    EXPECT_EQ(cpu.interruptRequests, 0);
}

TEST_F(MemoryMapTest, ResetCartridgeSpaceClearsOnlyTheLowerHalf) {
    cartridgeType = 4;
    cartridgeSize = 0x20000;
    cartridgeBank = 6;
    resetCartridgeSpace();
    EXPECT_EQ(cartridgeType, 0);
    EXPECT_EQ(cartridgeSize, 0);
    EXPECT_EQ(cartridgeBank, 0);
    EXPECT_EQ(cartridgeImage[0x0000], 0);
    EXPECT_EQ(cartridgeImage[0xFFFF], 0);
    EXPECT_EQ(cartridgeImage[0x10000], uint8_t(0x10000 * 11 + (0x10000 >> 10) + 5));
}

} // namespace
