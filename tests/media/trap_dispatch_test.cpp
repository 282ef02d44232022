// The tape and printer services as the run loop reaches them, and the two legacy tape opcodes.

#include "cpu/cpu6809.h"
#include "machine/traps.h"
#include "media/tape.h"
#include "media_fixture.h"
#include "persist/options.h"
#include "ui/main_services.h"

namespace {

constexpr int rowInvalidOpcode = 105;

class TrapDispatch : public MediaTest {};

TEST_F(TrapDispatch, TheTapeAndPrinterServicesChargeTheirCycles) {
    loadImage({0x81, 0x00});
    // A loaded image is protected, and the write service below would leave it unchanged.
    tapeImage.writeProtected = 0;
    EXPECT_EQ(dispatchTrap(trapTapeReadByte), 32);
    EXPECT_EQ(cpu.A, 0x81);
    EXPECT_EQ(dispatchTrap(trapTapeReadBit), 16);
    EXPECT_EQ(cpu.A, 0x00); // the first bit of the next byte, 0x00
    cpu.A = 0x99;
    EXPECT_EQ(dispatchTrap(trapTapeWriteByte), 32);
    // The byte read took index 0 and the bit read fetched index 1 whole, so the write lands at
    // index 2 and extends the tape.
    EXPECT_EQ(tapeImage.data[2], 0x99);
    cpu.B = 0x0D;
    EXPECT_EQ(dispatchTrap(trapPrinterByte), 32);
    EXPECT_EQ(readFile(pathOf("vexmir-printer.txt")), std::vector<uint8_t>{0x0D});
}

// No image is loaded, so the opcodes have no tape to read. They cost 0 cycles either way, and
// stopOnInvalidOpcode alone decides whether the machine pauses with a warning.
TEST_F(TrapDispatch, WithoutATapeTheLegacyOpcodesAreInvalid) {
    for (int opcode : {trapLegacyTapeBit, trapLegacyTapeByte}) {
        options.stopOnInvalidOpcode = 0;
        paused = 0;
        EXPECT_EQ(dispatchTrap(opcode), 0);
        EXPECT_EQ(paused, 0);
        EXPECT_TRUE(fakeHost.postedWarnings.empty());

        options.stopOnInvalidOpcode = 1;
        EXPECT_EQ(dispatchTrap(opcode), 0);
        EXPECT_EQ(paused, 1);
        EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowInvalidOpcode});
        EXPECT_TRUE(fakeHost.boxes.empty());
        // The second opcode starts by expecting no warnings, so those of the first must go.
        fakeHost.postedWarnings.clear();
    }
}

TEST_F(TrapDispatch, ALegacyOpcodeReadsTheTapeAndTellsTheUserOnce) {
    loadImage({0x11, 0x22, 0x33});
    options.stopOnInvalidOpcode = 1;
    paused = 1;
    EXPECT_EQ(dispatchTrap(trapLegacyTapeByte), 32);
    EXPECT_EQ(cpu.A, 0x11);
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(fakeHost.boxes[0].caption, "VEXMIR - Information");
    EXPECT_NE(fakeHost.boxes[0].text.find("$42"), std::string::npos);
    EXPECT_EQ(fakeHost.boxes[0].buttons, BoxButtons::ok);
    // Paused around the box, running afterwards even though it was paused before.
    EXPECT_EQ(fakeHost.pauseMarks, (std::vector<int>{1, 0}));
    EXPECT_EQ(paused, 0);
    // The value is a set of bits: 2 marks the notice of the byte opcode as shown and 1 that of the
    // bit opcode, so both together give 3 below.
    EXPECT_EQ(legacyNoticeShown, 2);

    EXPECT_EQ(dispatchTrap(trapLegacyTapeByte), 32);
    EXPECT_EQ(cpu.A, 0x22);
    EXPECT_EQ(fakeHost.boxes.size(), 1u);

    // The bit opcode has its own notice.
    EXPECT_EQ(dispatchTrap(trapLegacyTapeBit), 16);
    EXPECT_EQ(cpu.A, 0x00); // 0x33 starts with a 0 bit
    ASSERT_EQ(fakeHost.boxes.size(), 2u);
    EXPECT_NE(fakeHost.boxes[1].text.find("$41"), std::string::npos);
    EXPECT_EQ(legacyNoticeShown, 3);
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
}

TEST_F(TrapDispatch, WithTheOptionOffTheLegacyOpcodesAreServedSilentlyAndTheNoticeWaits) {
    loadImage({0x80, 0x00});
    EXPECT_EQ(dispatchTrap(trapLegacyTapeBit), 16);
    // The first bit of 0x80 is 1, which the service delivers as 0xFF.
    EXPECT_EQ(cpu.A, 0xFF);
    EXPECT_TRUE(fakeHost.boxes.empty());
    EXPECT_EQ(legacyNoticeShown, 0);

    options.stopOnInvalidOpcode = 1;
    // Serving the opcode with the option off did not mark its notice as shown, so it still appears
    // on this second use, once the option is on.
    EXPECT_EQ(dispatchTrap(trapLegacyTapeBit), 16);
    EXPECT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(legacyNoticeShown, 1);
}

} // namespace
