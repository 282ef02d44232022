// A program calls the patched routines of a controller ROM with JSR, as the disk operating system does:
// the sector comes into memory, the sector written goes to the image, and a hard reset puts it in the file.

#include <vector>

#include "cpu/memory_map.h"
#include "machine/firmware.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "machine/run_loop.h"
#include "machine_fixture.h"
#include "media/disk.h"
#include "persist/media_slots.h"
#include "persist/options.h"

namespace {

constexpr int cd90640Controller = 3;
constexpr int imageLength = 655360; // two double-density units of 80 tracks

// Reads unit 1, track 0, sector 1 to 0x3000 through the routine at 0xA202, keeps CC at 0x2100, adds one
// to the first byte, writes the sector back through the routine at 0xA17D and keeps CC at 0x2101.
const std::vector<uint8_t> sectorProgram = {
    0x10, 0xCE, 0x9F, 0x00, // LDS  #$9F00
    0x86, 0x01,             // LDA  #1
    0xB7, 0x20, 0x49,       // STA  $2049   unit
    0x7F, 0x20, 0x4A,       // CLR  $204A
    0x7F, 0x20, 0x4B,       // CLR  $204B   track 0
    0xB7, 0x20, 0x4C,       // STA  $204C   sector 1
    0x8E, 0x30, 0x00,       // LDX  #$3000
    0xBF, 0x20, 0x4F,       // STX  $204F   buffer
    0xBD, 0xA2, 0x02,       // JSR  $A202   read sector
    0x1F, 0xA8,             // TFR  CC,A
    0xB7, 0x21, 0x00,       // STA  $2100
    0x7C, 0x30, 0x00,       // INC  $3000
    0xBD, 0xA1, 0x7D,       // JSR  $A17D   write sector
    0x1F, 0xA8,             // TFR  CC,A
    0xB7, 0x21, 0x01,       // STA  $2101
    0x20, 0xFE,             // BRA  *
};

class DiskProgram : public MachineTest {};

TEST_F(DiskProgram, TheReadRoutineFillsMemoryAndAWrittenSectorReachesTheFileAtTheNextHardReset) {
    struct Case {
        uint8_t signature; // byte 1 of the controller window
        int unitOne;       // where unit 1 starts in the image
    } cases[] = {{0x4B, 163840}, {0x00, 327680}};
    for (const Case& c : cases) {
        SetUp();
        std::vector<uint8_t> rom = testSystemRom();
        placeInRom(rom, 0xE000, sectorProgram);
        ASSERT_TRUE(useSystemRomImage(rom.data(), rom.size()));
        std::vector<uint8_t> controller = testControllerRom(1984);
        controller[1] = c.signature;
        ASSERT_TRUE(useControllerRomImage(cd90640Controller, controller.data(), controller.size()));
        options.controller = cd90640Controller;

        // The sector where the other controller would find unit 1 holds other bytes.
        const int otherUnitOne = c.unitOne == 163840 ? 327680 : 163840;
        std::vector<uint8_t> image(imageLength);
        for (int i = 0; i < 256; ++i) {
            image[size_t(c.unitOne + i)] = uint8_t(0x40 + i);
            image[size_t(otherUnitOne + i)] = 0xEE;
        }
        writeFileBytes(pathOf("d.fd"), image);
        mediaSlots.disk = {folder, "d.fd"};
        diskImage.writeProtected = 0; // as the settings file keeps it

        hardReset();
        runCycles(4000);
        EXPECT_EQ(readByte(0x2100) & 0x01, 0) << "read: carry clear";
        EXPECT_EQ(readByte(0x2101) & 0x01, 0) << "write: carry clear";
        EXPECT_EQ(readByte(0x3000), 0x41);
        for (int i = 1; i < 256; ++i)
            ASSERT_EQ(readByte(0x3000 + i), (0x40 + i) & 0xFF) << "byte " << i;
        EXPECT_EQ(readFileBytes(pathOf("d.fd"))[size_t(c.unitOne)], 0x40) << "not yet written back";

        hardReset();
        const std::vector<uint8_t> saved = readFileBytes(pathOf("d.fd"));
        ASSERT_EQ(saved.size(), size_t(imageLength));
        EXPECT_EQ(saved[size_t(c.unitOne)], 0x41);
        EXPECT_EQ(saved[size_t(c.unitOne) + 1], 0x41);
        EXPECT_EQ(diskImage.data[c.unitOne], 0x41) << "mounted again from the file";
        EXPECT_EQ(diskImage.modified, 0);
        EXPECT_EQ(diskImage.writeProtected, 0);
        TearDown();
    }
}

} // namespace
