// The built-in monitor's start: a cartridge entered through the word at 0xEFFE with the machine set up
// as programs expect it, with the memory extension on and off; the reset button restarts it; without a
// cartridge the line editor starts, even when a program left the extension's bank in view.

#include <gtest/gtest.h>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "machine/run_loop.h"
#include "media/cartridge.h"
#include "monitor_fixture.h"
#include "persist/media_slots.h"
#include "persist/options.h"

namespace {

using CartridgeStart = MonitorTest;

// Whether the processor comes to the cartridge's waiting loop.
bool reachesTheCartridgesLoop() {
    for (int step = 0; step < 200000 && cpu.PC != 0xB00E; ++step)
        runCycles(1);
    return cpu.PC == 0xB00E;
}

// A 16 KiB cartridge whose entry at 0xB000 (the word at 0xEFFE) notes what it was started with: the
// number of starts at 0x4000, S at 0x4002, DP at 0x4004, CC at 0x4005; then it waits.
std::vector<uint8_t> recordingCartridge() {
    std::vector<uint8_t> rom(0x4000, 0x12);
    const std::vector<uint8_t> code = {
        0x7C, 0x40, 0x00,       // inc $4000
        0x10, 0xFF, 0x40, 0x02, // sts $4002
        0x1F, 0xA9,             // tfr cc,b
        0x1F, 0xB8,             // tfr dp,a
        0xFD, 0x40, 0x04,       // std $4004
        0x20, 0xFE,             // bra *
    };
    std::copy(code.begin(), code.end(), rom.begin());
    const char header[] = "RECORDER";
    std::copy(header, header + 8, rom.begin() + 0x3FE0);
    rom[0x3FFE] = 0xB0;
    rom[0x3FFF] = 0x00;
    return rom;
}

TEST_F(CartridgeStart, ACartridgeIsEnteredThroughEffeWithOrWithoutTheExtension) {
    for (const bool extension : {false, true}) {
        options.memoryExpansion = extension ? mo5MemoryExpansionBit : 0;
        poke(0x4000, {0});
        writeFile(pathOf("game.rom"), recordingCartridge());
        mediaSlots.cartridge.directory = folder;
        mediaSlots.cartridge.fileName = "game.rom";
        mountCartridge(0); // restarts the machine
        ASSERT_EQ(cartridgeType, cartridgePlain);
        runFrames(5);
        EXPECT_EQ(peek(0x4000), 1) << extension;
        EXPECT_EQ(peekWord(0x4002), 0x20CC) << extension;
        EXPECT_EQ(peek(0x4004), 0x20) << extension;
        EXPECT_EQ(peek(0x4005) & 0x50, 0) << "the interrupts unmasked";
        EXPECT_TRUE(reachesTheCartridgesLoop());
        // The monitor page as a start leaves it, and the frame interrupt at work.
        EXPECT_EQ(peek(page::colour), 0x74);
        EXPECT_EQ(peek(page::windowBottom), 24);
        EXPECT_EQ(peek(page::timept + 2), 0);
        EXPECT_GE(peekWord(page::frames), 1);
        // The reset button starts it again.
        programReset();
        runFrames(5);
        EXPECT_EQ(peek(0x4000), 2) << extension;
        EXPECT_TRUE(reachesTheCartridgesLoop());
    }
}

TEST_F(CartridgeStart, WithoutACartridgeTheLineEditorStartsEvenWithTheExtensionsBankShown) {
    options.memoryExpansion = mo5MemoryExpansionBit;
    hardReset();
    ASSERT_EQ(cartridgeType, cartridgeExtension);
    // A program shows the extension's bank 0 and leaves an entry word of its own at 0xEFFE.
    writeByte(0xA7CB, 0x0C);
    writeByte(0xEFFE, 0x30);
    writeByte(0xEFFF, 0x00);
    ASSERT_EQ(readByte(0xEFFE), 0x30);
    poke(0x3000, {0x20, 0xFE});
    programReset();
    runFrames(40);
    EXPECT_EQ(peek(page::row), 15) << "the line editor's prompt";
    EXPECT_EQ(peek(page::column), 2);
    EXPECT_NE(readByte(0xEFFE), 0x30) << "the ROM in view again";
}

} // namespace
