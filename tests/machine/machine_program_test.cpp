// The machine as a whole: small system images run from the reset vector through the real processor,
// the address decoder, the I/O registers, the run loop and the renderer.

#include <vector>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "machine/clock.h"
#include "machine/firmware.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "machine/run_loop.h"
#include "machine_fixture.h"
#include "persist/options.h"
#include "video/frame_picture.h"
#include "video/present.h"
#include "video/renderer.h"

namespace {

class MachineProgramTest : public MachineTest {
  protected:
    // Installs a system image with `code` at 0xE000 (the reset target) and the IRQ vector at `irq`,
    // then switches the machine on.
    void powerOn(const std::vector<uint8_t>& code, int irq = 0xE000) {
        std::vector<uint8_t> rom(systemRomSize, 0x12);
        placeInRom(rom, 0xE000, code);
        placeInRom(rom, 0xFFF8, {uint8_t(irq >> 8), uint8_t(irq)});
        placeInRom(rom, 0xFFFE, {0xE0, 0x00});
        ASSERT_TRUE(useSystemRomImage(rom.data(), rom.size()));
        options.memoryExpansion = 0;
        hardReset();
    }
    static uint32_t pixel(int row, int x) { return framePicture[row * framePictureWidth + x]; }
};

TEST_F(MachineProgramTest, ProgramDrawsThroughThePiaAndTheVideoPlanes) {
    powerOn({
        0x10, 0xCE, 0x9F, 0x00, // LDS  #$9F00
        0x86, 0x1E,             // LDA  #$1E
        0xB7, 0xA7, 0xC0,       // STA  $A7C0   direction A: the border bits are outputs
        0x86, 0x04,             // LDA  #$04
        0xB7, 0xA7, 0xC2,       // STA  $A7C2   port A: data register
        0x86, 0x08,             // LDA  #$08
        0xB7, 0xA7, 0xC0,       // STA  $A7C0   border 4, colour plane
        0x86, 0x70,             // LDA  #$70
        0xB7, 0x00, 0x00,       // STA  $0000   white on black
        0x86, 0x09,             // LDA  #$09
        0xB7, 0xA7, 0xC0,       // STA  $A7C0   border 4, form plane
        0x86, 0xF0,             // LDA  #$F0
        0xB7, 0x00, 0x00,       // STA  $0000
        0x20, 0xFE,             // BRA  *
    });
    runCycles(2 * cyclesPerFrame);
    EXPECT_EQ(borderColour, 4);
    EXPECT_EQ(planeSelect, 1);
    EXPECT_EQ(ram[0x0000], 0x70);
    EXPECT_EQ(ram[0x2000], 0xF0);
    EXPECT_EQ(pixel(0, 0), currentColours[4]);
    EXPECT_EQ(pixel(8, 15), currentColours[4]);
    EXPECT_EQ(pixel(8, 16), currentColours[7]);
    EXPECT_EQ(pixel(8, 23), currentColours[7]);
    EXPECT_EQ(pixel(8, 24), currentColours[0]);
    EXPECT_EQ(fakeHost.framesPresented, 2);
}

TEST_F(MachineProgramTest, FrameInterruptIsTakenAndAcknowledgedByTheKeyboardPort) {
    powerOn(
        {
            0x10, 0xCE, 0x9F, 0x00, // E000 LDS   #$9F00
            0x86, 0x04,             // E004 LDA   #$04
            0xB7, 0xA7, 0xC3,       // E006 STA   $A7C3   port B: data register
            0x7F, 0x21, 0x00,       // E009 CLR   $2100
            0x1C, 0xEF,             // E00C ANDCC #$EF
            0x20, 0xFE,             // E00E BRA   *
            0x7C, 0x21, 0x00,       // E010 INC   $2100   the interrupt handler
            0xB6, 0xA7, 0xC1,       // E013 LDA   $A7C1
            0x3B,                   // E016 RTI
        },
        0xE010);
    runCycles(5 * cyclesPerFrame + 200);
    EXPECT_EQ(readByte(0x2100), 5);
    EXPECT_EQ(cpu.interruptRequests, 0);
    EXPECT_EQ(cpu.PC, 0xE00E);
}

TEST_F(MachineProgramTest, PatchedLightPenRoutineReportsThroughItsCallersFrame) {
    powerOn({
        0x10, 0xCE, 0x9F, 0x00, // LDS   #$9F00
        0x32, 0xE8, 0xF6,       // LEAS  -10,S     the caller's frame: S = $9EF6
        0xBD, 0xF5, 0x48,       // JSR   $F548     the patched routine: service 0x11F7, RTS
        0x1F, 0xA8,             // TFR   CC,A
        0xB7, 0x21, 0x00,       // STA   $2100
        0x20, 0xFE,             // BRA   *
    });
    pictureWidth = 672;
    pictureHeight = 216;
    setPointer(336, 108); // MO5 column 160, line 100
    for (uint32_t& p : framePicture)
        p = 0xFFFFFF;
    forgetDrawnPicture();
    framesToSkip = 1000; // keep the white picture: nothing is drawn
    runCycles(2000);
    // Inside the service S was $9EF4 (the return address pushed): the position is at S+6..S+9.
    EXPECT_EQ(readByte(0x9EFA), 0x00);
    EXPECT_EQ(readByte(0x9EFB), 160);
    EXPECT_EQ(readByte(0x9EFC), 0x00);
    EXPECT_EQ(readByte(0x9EFD), 100);
    EXPECT_EQ(readByte(0x2100) & ccC, 0);
    EXPECT_EQ(cpu.S, 0x9EF6);
}

} // namespace
