// The input/output area: both PIAs with their direction registers, the extension and controller-page
// registers, the fixed and beam-position bits, the keyboard port and its interrupt acknowledge.

#include <vector>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "input/key_matrix.h"
#include "machine/clock.h"
#include "machine/firmware.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/roms.h"
#include "machine_fixture.h"
#include "persist/options.h"

namespace {

using IoRegistersTest = MachineTest;

TEST_F(IoRegistersTest, SystemPortAReachesItsDirectionRegisterUntilControlBit2IsSet) {
    // Port A's data and direction registers share 0xA7C0, and bit 2 of the control register at
    // 0xA7C2 picks one: clear for direction, set for data. The arrays are indexed by the offset
    // from 0xA7C0.
    writeByte(0xA7C0, 0x01); // CRA = 0: the direction register, and the plane bit all the same
    EXPECT_EQ(ioDirections[0], 0x01);
    EXPECT_EQ(ioRegisters[0], 0x00);
    EXPECT_EQ(planeSelect, 1);
    EXPECT_EQ(readByte(0xA7C0), 0x01);

    writeByte(0xA7C2, 0x04);
    // Now the write goes to the data register, so the direction keeps its 0x01 while the plane bit
    // drops to 0.
    writeByte(0xA7C0, 0x00);
    EXPECT_EQ(ioRegisters[0], 0x00);
    EXPECT_EQ(ioDirections[0], 0x01);
    EXPECT_EQ(planeSelect, 0);
    EXPECT_EQ(readByte(0xA7C2), 0x04);
}

TEST_F(IoRegistersTest, BorderColourTakesOnlyTheOutputBitsOfPortA) {
    struct Case {
        int direction, value, border;
    };
    // The colour is bits 1 to 4 of value AND direction. With direction 0x1F and value 0x0B that
    // gives 0x0B, shifted right once: 5. With direction 0x07 and value 0x1E only 0x06 is left, so
    // 3.
    const Case cases[] = {
        {0x5F, 0x1E, 15}, {0x41, 0x1E, 0}, {0x1F, 0x0B, 5}, {0x07, 0x1E, 3}, {0xFF, 0xE1, 0}};
    for (const Case& c : cases) {
        // The last pass left bit 2 set. Without clearing it first, the direction would be written
        // into the data register.
        writeByte(0xA7C2, 0x00);
        writeByte(0xA7C0, c.direction);
        writeByte(0xA7C2, 0x04);
        writeByte(0xA7C0, c.value);
        EXPECT_EQ(borderColour, c.border) << "direction " << c.direction << " value " << c.value;
        EXPECT_EQ(planeSelect, c.value & 1);
    }
}

TEST_F(IoRegistersTest, SystemPortAInputsAreTheTapeAndTheLightPenButton) {
    struct Case {
        int tapeDevice, lightPen, button, direction, data, read;
    };
    // Bit 7 shows the tape device and bit 5 the pen button, which counts only with a light pen
    // connected. Output bits come from the data register: direction 0x5F and data 0xFF give 0x5F,
    // plus 0xA0 from the inputs, so 0xFF.
    const Case cases[] = {
        {1, 1, 1, 0x00, 0x00, 0xA0}, {1, 1, 0, 0x00, 0x00, 0x80}, {0, 1, 1, 0x00, 0x00, 0x20},
        {0, 0, 1, 0x00, 0x00, 0x00}, {1, 1, 1, 0x5F, 0xFF, 0xFF}, // bits 7 and 5 still inputs
        {1, 1, 1, 0xFF, 0x00, 0x00},                              // every bit an output
        {0, 0, 0, 0x0F, 0xFF, 0x0F},                              // input bits without device read 0
    };
    for (const Case& c : cases) {
        options.tapeDevice = c.tapeDevice;
        options.lightPen = c.lightPen;
        lightPenButton = c.button;
        // The registers are set directly, so that no write to the port has a say in the result;
        // 0x04 selects the data register for the read.
        ioDirections[0] = uint8_t(c.direction);
        ioRegisters[0] = uint8_t(c.data);
        ioRegisters[2] = 0x04;
        EXPECT_EQ(readByte(0xA7C0), c.read) << "tape " << c.tapeDevice << " pen " << c.lightPen << " button "
                                            << c.button << " direction " << c.direction;
    }
}

TEST_F(IoRegistersTest, KeyboardPortReadsTheChosenKeyAndAcknowledgesTheFrameInterrupt) {
    writeByte(0xA7C1, 0x7F); // CRB = 0: direction B
    writeByte(0xA7C3, 0x04);
    // The key code is in bits 1 to 6: 0x7C shifted right once is 62. Bit 7 is an input that reads
    // 1 while the key is up, hence 0xFC, then 0x7C once it is pressed.
    writeByte(0xA7C1, 0x7C); // key code 62
    setMo5Key(62, keyReleased);
    cpu.interruptRequests = irqRequest;
    EXPECT_EQ(readByte(0xA7C1), 0xFC);
    EXPECT_EQ(cpu.interruptRequests, 0);

    setMo5Key(62, keyPressed);
    // One read of the data port clears both requests, not only the IRQ.
    cpu.interruptRequests = irqRequest | firqRequest;
    EXPECT_EQ(readByte(0xA7C1), 0x7C);
    EXPECT_EQ(cpu.interruptRequests, 0);

    // Another key code, chosen by bits 1-6: key 5 is still released.
    writeByte(0xA7C1, 0x0A);
    // 0x0A chooses key 5, and bit 7 is added because it is up: 0x8A.
    EXPECT_EQ(readByte(0xA7C1), 0x8A);
}

TEST_F(IoRegistersTest, KeyboardPortBit7IsZeroWhenItIsAnOutputAndInputBitsReadZero) {
    ioRegisters[3] = 0x04;
    ioRegisters[1] = 0xFE; // key 63, released
    ioDirections[1] = 0xFF;
    // The register holds 0xFE, but bit 7 does not come back as written: 0x7E.
    EXPECT_EQ(readByte(0xA7C1), 0x7E);
    ioDirections[1] = 0x0F; // bits 4-6 inputs: they read 0; the key code still comes from the register
    // 0xFE AND 0x0F leaves 0x0E, and the released key adds 0x80.
    EXPECT_EQ(readByte(0xA7C1), 0x8E);
}

TEST_F(IoRegistersTest, DirectionReadsOfTheKeyboardPortDoNotAcknowledge) {
    ioDirections[1] = 0x7F;
    cpu.interruptRequests = irqRequest;
    // Control bit 2 is clear, so this read gives the direction register and the pending request
    // must survive it.
    EXPECT_EQ(readByte(0xA7C1), 0x7F);
    EXPECT_EQ(cpu.interruptRequests, irqRequest);
}

TEST_F(IoRegistersTest, BuzzerFollowsBit0OfPortBOnlyWhileItIsAnOutput) {
    writeByte(0xA7C3, 0x04);
    writeByte(0xA7C1, 0x01);
    EXPECT_EQ(buzzerLevel, 0); // bit 0 still an input
    // Back to the direction register to make bit 0 an output, then to the data register again;
    // only after that does the same write of 0x01 sound.
    writeByte(0xA7C3, 0x00);
    writeByte(0xA7C1, 0x01);
    writeByte(0xA7C3, 0x04);
    writeByte(0xA7C1, 0x01);
    EXPECT_EQ(buzzerLevel, 32);
    writeByte(0xA7C1, 0xFE);
    EXPECT_EQ(buzzerLevel, 0);
}

TEST_F(IoRegistersTest, ControlRegisterBReadsBit7Set) {
    writeByte(0xA7C3, 0x05);
    EXPECT_EQ(readByte(0xA7C3), 0x85);
    writeByte(0xA7C3, 0xFF);
    EXPECT_EQ(readByte(0xA7C3), 0xFF);
}

TEST_F(IoRegistersTest, ExtensionRegisterReadsWithBits6And7Exchanged) {
    // For example 0x9A has bit 7 set and bit 6 clear; exchanged, they give 0x5A, the low six bits
    // unchanged.
    const int cases[][2] = {{0x80, 0x40}, {0x40, 0x80}, {0xC0, 0xC0}, {0x3F, 0x3F}, {0x9A, 0x5A}};
    for (const auto& c : cases) {
        writeByte(0xA7CB, c[0]);
        EXPECT_EQ(readByte(0xA7CB), c[1]) << c[0];
    }
}

TEST_F(IoRegistersTest, WithoutTheGameExtensionItsPiaReads0x0EAndTakesNoWrites) {
    options.joysticks = 0;
    for (int address = 0xA7CC; address <= 0xA7CF; ++address) {
        writeByte(address, 0xFF);
        EXPECT_EQ(readByte(address), 0x0E) << std::hex << address;
    }
    // Offsets 0x0C to 0x0F are the four addresses just written: the stored registers stay 0 too,
    // not only the values read.
    for (int i = 0x0C; i <= 0x0F; ++i) {
        EXPECT_EQ(ioRegisters[i], 0) << i;
        EXPECT_EQ(ioDirections[i], 0) << i;
    }
    EXPECT_EQ(dacLevel, 0);
}

TEST_F(IoRegistersTest, GamePiaReadsTheJoysticksAndDrivesTheSoundConverter) {
    // Bits 0 to 5 become outputs for the converter; bits 6 and 7 stay inputs for the fire buttons.
    writeByte(0xA7CD, 0x3F); // direction B
    writeByte(0xA7CF, 0x04);
    writeByte(0xA7CD, 0xFF);
    EXPECT_EQ(dacLevel, 63);
    EXPECT_EQ(readByte(0xA7CD), 0xFF);
    joystickPortB = 0xCC & ~0x40; // joystick 0 fire held
    // Bit 7 from the sticks gives 0x80, bit 6 is 0 for the held button, and the outputs add 0x3F:
    // 0xBF.
    EXPECT_EQ(readByte(0xA7CD), 0xBF);
    writeByte(0xA7CD, 0x2A);
    EXPECT_EQ(dacLevel, 0x2A);

    // Port A: inputs from the sticks, outputs read back.
    writeByte(0xA7CC, 0x0F);
    writeByte(0xA7CE, 0x04);
    writeByte(0xA7CC, 0x05);
    joystickPortA = 0xEF; // joystick 1 up
    // The upper half comes from the sticks, 0xE0, the lower half from the data register, 0x05.
    EXPECT_EQ(readByte(0xA7CC), 0xE5);
    writeByte(0xA7CE, 0x00);
    EXPECT_EQ(readByte(0xA7CC), 0x0F);
}

TEST_F(IoRegistersTest, SoundConverterTakesOnlyOutputBits) {
    writeByte(0xA7CD, 0x0F);
    writeByte(0xA7CF, 0x04);
    // 0x3F AND the direction 0x0F leaves 0x0F.
    writeByte(0xA7CD, 0x3F);
    EXPECT_EQ(dacLevel, 0x0F);
}

TEST_F(IoRegistersTest, GameControlRegistersKeepTheirLowSixBits) {
    writeByte(0xA7CE, 0xFF);
    // 0xC4 loses its two top bits and reads back as 0x04.
    writeByte(0xA7CF, 0xC4);
    EXPECT_EQ(readByte(0xA7CE), 0x3F);
    EXPECT_EQ(readByte(0xA7CF), 0x04);
}

TEST_F(IoRegistersTest, ControllerPageRegisterSwitchesPagesOnlyForTheFourPageController) {
    options.controller = 4;
    std::vector<uint8_t> image = testControllerRom(8192, 9);
    ASSERT_TRUE(useControllerRomImage(4, image.data(), image.size()));
    selectControllerRom();
    for (int page = 0; page < 4; ++page) {
        // Only the two low bits choose the page; the six bits set above them must be ignored.
        writeByte(0xA7D8, 0xFC | page);
        EXPECT_EQ(controllerRomPage, page);
        // Pages lie 2048 bytes apart in the image, though the window shows less of each: page 3 is
        // read at 6144 + 16 = 6160.
        EXPECT_EQ(readByte(0xA010), image[size_t(page * 2048 + 0x10)]) << page;
    }
    options.controller = 2;
    writeByte(0xA7D8, 0x01);
    // Still the page of the last pass: with a one-page model the register stores the value but
    // switches nothing.
    EXPECT_EQ(controllerRomPage, 3);
    EXPECT_EQ(ioRegisters[0x18], 0x01);
}

TEST_F(IoRegistersTest, BeamBitsAtTheirBoundaries) {
    struct Case {
        int line, cycle, column, lines;
    };
    const Case cases[] = {
        {100, 10, 0x00, 0x80}, {100, 11, 0x40, 0x80}, {100, 51, 0x40, 0x80}, {100, 52, 0x00, 0x80},
        {56, 11, 0x40, 0x00},  {56, 12, 0x40, 0x80},  {55, 63, 0x00, 0x00},  {57, 0, 0x00, 0x80},
        {254, 63, 0x00, 0x80}, {255, 50, 0x40, 0x80}, {255, 51, 0x40, 0x00}, {256, 0, 0x00, 0x00},
        {0, 0, 0x00, 0x00},    {311, 30, 0x40, 0x00},
    };
    for (const Case& c : cases) {
        // No cycles run here: both bits follow from the clock at the moment of the read.
        machineClock.line = c.line;
        machineClock.cycleInLine = c.cycle;
        EXPECT_EQ(readByte(0xA7E6), c.column) << "line " << c.line << " cycle " << c.cycle;
        EXPECT_EQ(readByte(0xA7E7), c.lines) << "line " << c.line << " cycle " << c.cycle;
    }
}

TEST_F(IoRegistersTest, RegistersWithoutAFunctionKeepWhatTheyHold) {
    ioRegisters[0x10] = 0x5A;
    writeByte(0xA7D0, 0x33);
    EXPECT_EQ(readByte(0xA7D0), 0x5A);
    EXPECT_EQ(readByte(0xA7E1), 0xFF);
    writeByte(0xA7E1, 0x00);
    EXPECT_EQ(readByte(0xA7E1), 0xFF);
    // 0xA800..0xA8FF show the stored registers and take no writes.
    ioRegisters[0x02] = 0x24;
    // Both addresses show register 2, so the registers repeat within this range.
    EXPECT_EQ(readByte(0xA802), 0x24);
    EXPECT_EQ(readByte(0xA8C2), 0x24);
    writeByte(0xA802, 0x00);
    // At 0xA7C0 this write would set the plane bit; here it must not.
    writeByte(0xA800, 0x01);
    EXPECT_EQ(ioRegisters[0x02], 0x24);
    EXPECT_EQ(planeSelect, 0);
}

TEST_F(IoRegistersTest, MirrorReadOfTheKeyboardPortDoesNotAcknowledge) {
    cpu.interruptRequests = irqRequest;
    ioRegisters[3] = 0x04;
    // Read for its side effect alone. Control bit 2 is set, so the same read at 0xA7C1 would clear
    // the request.
    readByte(0xA801);
    EXPECT_EQ(cpu.interruptRequests, irqRequest);
}

TEST_F(IoRegistersTest, MouseButtonsSetTheLightPenButtonAndRequestAnInterrupt) {
    // The bits are 0 while a button is held: bit 0 for the left, bit 1 for the right. So 2 is left
    // down and 3 is both up.
    setMouseButtons(2); // left down
    EXPECT_EQ(mouseButtons, 2);
    EXPECT_EQ(lightPenButton, 1);
    EXPECT_EQ(cpu.interruptRequests, irqRequest);
    cpu.interruptRequests = 0;
    setMouseButtons(3);
    EXPECT_EQ(lightPenButton, 0);
    // Letting go requests an interrupt as well, not only pressing.
    EXPECT_EQ(cpu.interruptRequests, irqRequest);

    cpu.interruptRequests = 0;
    options.mouse = 0;
    options.lightPen = 0;
    setMouseButtons(1); // right down, nothing connected
    EXPECT_EQ(lightPenButton, 0);
    EXPECT_EQ(cpu.interruptRequests, 0);
    options.lightPen = 1;
    // Both buttons down; the light pen alone is enough for the button and the interrupt to count.
    setMouseButtons(0);
    EXPECT_EQ(lightPenButton, 1);
    EXPECT_EQ(cpu.interruptRequests, irqRequest);
}

} // namespace
