// Power-on and reset: the power-on memory pattern, what a hard reset installs and in which order, and
// what the reset button keeps and what it returns to its start.

#include <vector>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "input/key_matrix.h"
#include "machine/clock.h"
#include "machine/firmware.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "machine/roms.h"
#include "machine/traps.h"
#include "machine_fixture.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "ui/main_services.h"
#include "video/renderer.h"

namespace {

// An address inside the system ROM range that serves as a recognisable mark: finding it in PC
// shows that the processor started from the vector of the test ROM.
constexpr int resetTarget = 0xE123;

// Registers a test system ROM whose reset vector holds `resetTarget`, then leaves the reset to
// each test, so options and machine state can be set before it. A hard reset rebuilds memory, ROMs
// and cartridge from the options and slots; a program reset restarts the processor and devices on
// what is already installed.
class ResetTest : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        rom = testSystemRom(resetTarget);
        ASSERT_TRUE(useSystemRomImage(rom.data(), rom.size()));
    }
    // Kept after registration so that tests can compare what the decoder shows with the original
    // bytes.
    std::vector<uint8_t> rom;
};

TEST_F(ResetTest, PowerOnPatternIsRunsOf128BytesAndClearedRegisters) {
    // Dirtied first, since registers that were already zero would not show that the fill clears
    // them.
    ioRegisters[5] = 1;
    ioDirections[63] = 1;
    fillPowerOnPattern();
    // Bit 7 of the index decides the value: 0x7FF7F has it clear and reads 0x00, while 0x80 and
    // 0x7FFFF have it set and read 0xFF. The indexes sit on both sides of a run's edge and at the
    // far end of the array.
    for (int i : {0, 0x7F, 0x100, 0x4000, 0x7FF7F})
        EXPECT_EQ(ram[i], 0x00) << i;
    for (int i : {0x80, 0xFF, 0x180, 0x4080, 0x7FFFF})
        EXPECT_EQ(ram[i], 0xFF) << i;
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(ioRegisters[i], 0);
        EXPECT_EQ(ioDirections[i], 0);
    }
}

TEST_F(ResetTest, AfterAHardResetBothPlanesAndTheUserRamShowThePattern) {
    hardReset();
    struct Case {
        int address, value;
    };
    const Case cases[] = {{0x0000, 0x00}, {0x0080, 0xFF}, {0x1F7F, 0x00}, {0x1FFF, 0xFF},
                          {0x2000, 0x00}, {0x2080, 0xFF}, {0x9F80, 0xFF}, {0xB000, 0x00}};
    for (const Case& c : cases)
        EXPECT_EQ(readByte(c.address), c.value) << std::hex << c.address;
    // Bit 0 of this port switches the plane seen at 0x0000, so the same two addresses now read the
    // other one.
    writeByte(0xA7C0, 0x01);
    EXPECT_EQ(readByte(0x0000), 0x00);
    EXPECT_EQ(readByte(0x0080), 0xFF);
}

TEST_F(ResetTest, AfterAHardResetTheIoAreaReadsItsStartValues) {
    // The reset is repeated inside the loop because the values under test are those it leaves for
    // the current joystick option. With joysticks off, 0xA7CC to 0xA7CF read 0x0E instead of 0.
    for (const int joysticks : {1, 0}) {
        options.joysticks = joysticks;
        hardReset();
        for (int address = 0xA7C0; address <= 0xA7FF; ++address) {
            int expected = 0;
            if (address == 0xA7C3) expected = 0x80;
            if (address == 0xA7E1) expected = 0xFF;
            if (!joysticks && address >= 0xA7CC && address <= 0xA7CF) expected = 0x0E;
            EXPECT_EQ(readByte(address), expected) << std::hex << address << " joysticks " << joysticks;
        }
    }
}

TEST_F(ResetTest, HardResetStartsTheProcessorFromThePatchedRom) {
    // A request left pending from before must not survive, or it could interrupt the restarted
    // program.
    cpu.interruptRequests = irqRequest;
    legacyNoticeShown = 3;
    hardReset();
    EXPECT_EQ(cpu.PC, resetTarget);
    // On the 6809 this is the IRQ mask bit alone, so ordinary interrupts wait until the program
    // clears it.
    EXPECT_EQ(cpu.CC, 0x10);
    EXPECT_EQ(cpu.interruptRequests, 0);
    EXPECT_EQ(legacyNoticeShown, 0);
    // These three bytes are one of the service patches, so reading them back shows that the reset
    // installs the patched ROM and not the bare image.
    EXPECT_EQ(readByte(0xF181), 0x11);
    EXPECT_EQ(readByte(0xF182), 0xF1);
    EXPECT_EQ(readByte(0xF183), 0x39);
}

TEST_F(ResetTest, HardResetKeepsThePauseState) {
    for (const int wasPaused : {0, 1}) {
        paused = wasPaused;
        // Cleared for each pass so that the first and last marks belong to this reset; the check
        // that it is not empty must precede front() and back(), which are undefined on an empty
        // container.
        fakeHost.pauseMarks.clear();
        hardReset();
        EXPECT_EQ(paused, wasPaused);
        ASSERT_FALSE(fakeHost.pauseMarks.empty());
        EXPECT_EQ(fakeHost.pauseMarks.front(), 1); // paused while it works
        EXPECT_EQ(fakeHost.pauseMarks.back(), wasPaused);
        EXPECT_EQ(cpu.PC, resetTarget);
    }
}

TEST_F(ResetTest, HardResetTakesTheControllerFromTheOptions) {
    // 8192 bytes make four pages of 2048, so page 3 starts at image offset 6144, and its first
    // byte appears at 0xA000.
    const std::vector<uint8_t> image = testControllerRom(8192);
    ASSERT_TRUE(useControllerRomImage(4, image.data(), image.size()));
    options.controller = 4;
    hardReset();
    writeByte(0xA7D8, 3);
    EXPECT_EQ(readByte(0xA000), image[3 * 2048]);
    programReset();
    EXPECT_EQ(controllerRomPage, 3); // the reset button keeps the page
    options.controller = 0;
    programReset();
    EXPECT_EQ(readByte(0xA000), image[3 * 2048]); // a changed option waits for a hard reset
    hardReset();
    EXPECT_EQ(controllerRomPage, 0);
    EXPECT_EQ(readByte(0xA000), 0x97);
}

TEST_F(ResetTest, HardResetEmptiesTheCartridgeSpace) {
    options.memoryExpansion = 0; // with the extension on, the empty space would select it
    hardReset();
    // Filled in by hand as if a banked cartridge were plugged in. The reset must clear the image
    // bytes as well as the three descriptive fields.
    cartridgeType = 4;
    cartridgeSize = 0x20000;
    cartridgeBank = 5;
    cartridgeImage[0x100] = 0x42;
    hardReset();
    EXPECT_EQ(cartridgeType, 0);
    EXPECT_EQ(cartridgeSize, 0);
    EXPECT_EQ(cartridgeBank, 0);
    EXPECT_EQ(cartridgeImage[0x100], 0);
}

TEST_F(ResetTest, MemoryExtensionOptionTakesEffectAtTheNextHardReset) {
    options.memoryExpansion = 0x02;
    hardReset();
    EXPECT_EQ(cartridgeType, 3);
    EXPECT_EQ(cartridgeSize, 0x10000);
    EXPECT_EQ(readByte(0xB000), 0); // invisible until the program sets bit 2 of 0xA7CB
    EXPECT_EQ(readByte(0xC000), rom[0]);
    // A nonzero value that still leaves the extension off after a hard reset. The program reset in
    // between keeps type 3, showing that it does not consult the option.
    options.memoryExpansion = 0x0D;
    programReset();
    EXPECT_EQ(cartridgeType, 3);
    hardReset();
    EXPECT_EQ(cartridgeType, 0);
    EXPECT_EQ(readByte(0xB000), 0x00); // the user RAM behind it, with the power-on pattern
    EXPECT_EQ(readByte(0xB080), 0xFF);
}

TEST_F(ResetTest, CartridgeOfTheSlotIsLoadedAndTheProcessorStartsAsWithoutOne) {
    // 0x4000 bytes fill 0xB000 to 0xEFFF exactly, which is why both ends are read below. The
    // vector at the top of memory stays outside, so PC still comes from the system ROM.
    std::vector<uint8_t> cartridge(0x4000, 0x3C);
    writeFile(pathOf("game.rom"), cartridge);
    mediaSlots.cartridge.directory = folder;
    mediaSlots.cartridge.fileName = "game.rom";
    paused = 1;
    hardReset();
    EXPECT_EQ(cartridgeType, 1);
    EXPECT_EQ(readByte(0xB000), 0x3C);
    EXPECT_EQ(readByte(0xEFFF), 0x3C);
    EXPECT_EQ(cpu.PC, resetTarget);
    EXPECT_EQ(cpu.CC, 0x10);
    EXPECT_EQ(paused, 1);
}

TEST_F(ResetTest, ProgramResetKeepsMemoryAndRegistersAndRestartsTheDevices) {
    hardReset();
    // The machine at work: a picture, PIA set-up, a pressed key, sticks pushed, sound, a bank, the beam.
    ram[0x0123] = 0x5A;
    ram[0x2123] = 0xA5;
    ram[0x4000] = 0x77;
    ioRegisters[2] = 0x04;
    ioDirections[0] = 0x1F;
    // 0x07 carries plane bit 1 and border colour 3. The assertions that follow make sure the
    // set-up took hold, so the later checks do not pass on start values.
    writeByte(0xA7C0, 0x07);
    ASSERT_EQ(borderColour, 3);
    ASSERT_EQ(planeSelect, 1);
    options.memoryExpansion = 0x02;
    // Called after the option is set, because emptying the slot selects the extension without a
    // hard reset, which would wipe the memory prepared above.
    removeCartridge();
    writeByte(0xA7CB, 0x0E);
    ASSERT_EQ(cartridgeBank, 2);
    setMo5Key(10, keyPressed);
    joystickPortA = 0x0F;
    joystickPortB = 0x00;
    buzzerLevel = 32;
    dacLevel = 40;
    machineClock.line = 200;
    machineClock.cycleInLine = 33;
    machineClock.videoOffset = 4000;
    machineClock.outputCursor = 5000;
    paletteIndex[3] = 9;
    cpu.A = 0x12;
    cpu.S = 0x3456;
    cpu.interruptRequests = irqRequest;
    // Emptied so that any text found afterwards was posted by the reset.
    fakeHost.statusTexts[0].clear();

    programReset();

    EXPECT_EQ(ram[0x0123], 0x5A);
    EXPECT_EQ(ram[0x2123], 0xA5);
    EXPECT_EQ(ram[0x4000], 0x77);
    EXPECT_EQ(ioRegisters[0], 0x07);
    EXPECT_EQ(ioDirections[0], 0x1F);
    // The register keeps its written 0x0E although the bank it had selected goes back to 0 below:
    // after a program reset the two no longer correspond until the program writes the port again.
    EXPECT_EQ(ioRegisters[0x0B], 0x0E);
    EXPECT_EQ(borderColour, 3);
    EXPECT_EQ(planeSelect, 1);
    EXPECT_EQ(paletteIndex[3], 9);
    EXPECT_EQ(cartridgeType, 3);

    // From here on come the parts that return to their start: keys, sticks, sound levels, bank,
    // beam position and processor.
    EXPECT_EQ(keyMatrix[10], keyReleased);
    EXPECT_EQ(joystickPortA, 0xFF);
    EXPECT_EQ(joystickPortB, 0xCC);
    EXPECT_EQ(buzzerLevel, 0);
    EXPECT_EQ(dacLevel, 0);
    EXPECT_EQ(cartridgeBank, 0);
    EXPECT_EQ(machineClock.line, 0);
    EXPECT_EQ(machineClock.cycleInLine, 0);
    EXPECT_EQ(machineClock.videoOffset, 0);
    EXPECT_EQ(machineClock.outputCursor, 0);
    EXPECT_FALSE(fakeHost.statusTexts[0].empty());
    EXPECT_EQ(cpu.A, 0);
    EXPECT_EQ(cpu.S, 0);
    EXPECT_EQ(cpu.CC, 0x10);
    EXPECT_EQ(cpu.PC, resetTarget);
    EXPECT_EQ(cpu.interruptRequests, 0);
}

TEST_F(ResetTest, ProgramResetReadsTheVectorThroughTheDecoderAsItStands) {
    // Must come before the fields are set, as it installs the ROM and would empty the cartridge
    // space again.
    hardReset();
    // A 128 KiB cartridge does not cover 0xF000: the vector still comes from the system ROM.
    cartridgeType = 4;
    cartridgeBank = 3;
    programReset();
    EXPECT_EQ(cpu.PC, resetTarget);
}

} // namespace
