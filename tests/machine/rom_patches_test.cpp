// The patches that turn the firmware's device routines into service opcodes, in the system ROM and in
// each controller ROM.

#include <vector>

#include "cpu/memory_map.h"
#include "machine/firmware.h"
#include "machine/memory.h"
#include "machine/roms.h"
#include "machine_fixture.h"
#include "persist/options.h"
#include "video/renderer.h"

namespace {

using RomPatchesTest = MachineTest;

// One run of replaced bytes, starting at the processor address where the decoder shows it, not at
// an offset in the image.
struct Patch {
    int address;
    std::vector<int> bytes;
};

// The bytes the address range [first, first + count) shows, compared with the image everywhere else.
void expectPatched(const std::vector<uint8_t>& image, int base, int end, const std::vector<Patch>& patches,
                   const char* what) {
    // The first image byte belongs to `base`, so the image must hold at least end - base bytes and
    // each patch must lie inside the range. They are widened to int to match what `readByte`
    // returns.
    std::vector<int> expected(image.begin(), image.begin() + (end - base));
    for (const Patch& p : patches)
        for (size_t i = 0; i < p.bytes.size(); ++i)
            expected[size_t(p.address - base) + i] = p.bytes[i];
    // Every address is compared, so a stray change outside the listed patches fails too. A
    // mismatch ends this helper only; the calling test carries on.
    for (int a = base; a < end; ++a)
        ASSERT_EQ(readByte(a), expected[size_t(a - base)]) << what << " at " << std::hex << a;
}

TEST_F(RomPatchesTest, SystemRomRoutinesBecomeServiceOpcodes) {
    const std::vector<uint8_t> rom = testSystemRom();
    ASSERT_TRUE(useSystemRomImage(rom.data(), rom.size()));
    installMo5Roms();
    // 0x11 is a 6809 opcode prefix, the second byte picks the service and 0x39 is RTS. A program
    // that calls the firmware routine thus gets the service and returns to its caller as usual.
    expectPatched(rom, 0xC000, 0x10000,
                  {{0xF168, {0x11, 0xF0, 0x39}},
                   {0xF181, {0x11, 0xF1, 0x39}},
                   {0xF1AF, {0x11, 0xF2, 0x39}},
                   {0xF548, {0x11, 0xF7, 0x39}},
                   {0xF713, {0x11, 0xFA, 0x39}}},
                  "system ROM");
}

TEST_F(RomPatchesTest, InstallingTheRomsRestoresTheImageAndItsPatches) {
    const std::vector<uint8_t> rom = testSystemRom();
    ASSERT_TRUE(useSystemRomImage(rom.data(), rom.size()));
    installMo5Roms();
    // Lets writes reach the ROM area for a moment, so that one patched byte and one plain byte can
    // be damaged. Reinstalling must rebuild both from the registered image; 0xF000 lies 0x3000
    // into it.
    romWriteEnable = 1;
    writeByte(0xF168, 0x00);
    writeByte(0xF000, 0x00);
    romWriteEnable = 0;
    EXPECT_EQ(readByte(0xF168), 0x00);
    installMo5Roms();
    EXPECT_EQ(readByte(0xF168), 0x11);
    EXPECT_EQ(readByte(0xF000), rom[0x3000]);
}

TEST_F(RomPatchesTest, InstallingTheRomsSetsTheDecoderThePlaneAndIdentityColours) {
    const std::vector<uint8_t> rom = testSystemRom();
    ASSERT_TRUE(useSystemRomImage(rom.data(), rom.size()));
    // A stand-alone reader that returns 0 takes the decoder's place, so the pointer comparison
    // below can succeed only if the installation puts the real one back.
    readByte = [](int) { return 0; };
    planeSelect = 1;
    // Reversed, so that colour 3 shows entry 12, for example, and then carried into the current
    // colours. The installation has to restore the table and refresh the colours derived from it.
    for (int i = 0; i < 16; ++i)
        paletteIndex[i] = 15 - i;
    refreshCurrentColours();
    installMo5Roms();
    EXPECT_EQ(readByte, &mo5ReadByte);
    EXPECT_EQ(writeByte, &mo5WriteByte);
    EXPECT_EQ(planeSelect, 0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(paletteIndex[i], i);
        EXPECT_EQ(currentColours[i], paletteColours[i]);
    }
}

// `size` is the image length. 1984 bytes fill the visible window 0xA000 to 0xA7BF exactly; a
// 2048-byte page has 64 more, behind the I/O area that starts at 0xA7C0, so they are not compared.
struct ControllerCase {
    int controller;
    size_t size;
    std::vector<Patch> patches;
};

TEST_F(RomPatchesTest, ControllerRomsArePatchedOnTheirFirstPage) {
    // A lone 0x39 makes its routine return at once without any service. Controllers 5 and 6 list
    // no patches, so their whole visible window must equal the image.
    const ControllerCase cases[] = {
        {1, 1984, {{0xA2C7, {0x11, 0xF6, 0x39}}, {0xA3B8, {0x11, 0xF5, 0x39}}, {0xA46C, {0x11, 0xF4, 0x39}}}},
        {2,
         2048,
         {{0xA0CD, {0x11, 0xF3, 0x39}},
          {0xA12A, {0x11, 0xF6, 0x39}},
          {0xA1AD, {0x11, 0xF5, 0x39}},
          {0xA344, {0x39}},
          {0xA3C1, {0x11, 0xF4, 0x39}}}},
        {3,
         1984,
         {{0xA12E, {0x11, 0xF3, 0x39}},
          {0xA17D, {0x11, 0xF6, 0x39}},
          {0xA202, {0x11, 0xF5, 0x39}},
          {0xA30C, {0x39}},
          {0xA32C, {0x11, 0xF4, 0x39}}}},
        {4,
         8192,
         {{0xA041, {0x11, 0xF4, 0x39}},
          {0xA1C5, {0x11, 0xF3, 0x39}},
          {0xA23E, {0x11, 0xF6, 0x39}},
          {0xA468, {0x11, 0xF5, 0x39}}}},
        {5, 2048, {}},
        {6, 1984, {}},
    };
    for (const ControllerCase& c : cases) {
        const std::vector<uint8_t> image = testControllerRom(c.size, c.controller);
        // The image is registered under its controller number before the selection, which takes
        // the number from the options and maps that image.
        ASSERT_TRUE(useControllerRomImage(c.controller, image.data(), image.size()));
        options.controller = c.controller;
        selectControllerRom();
        EXPECT_EQ(controllerRomPage, 0);
        const std::string what = "controller " + std::to_string(c.controller);
        expectPatched(image, 0xA000, 0xA7C0, c.patches, what.c_str());
    }
}

TEST_F(RomPatchesTest, FourPageControllerKeepsItsOtherPagesUnpatched) {
    const std::vector<uint8_t> image = testControllerRom(8192, 3);
    ASSERT_TRUE(useControllerRomImage(4, image.data(), image.size()));
    options.controller = 4;
    selectControllerRom();
    for (int page = 1; page < 4; ++page) {
        writeByte(0xA7D8, page);
        // Runs from the start of the page to the end of the image. Even page 3 leaves 2048 bytes,
        // enough for the 1984 compared.
        const std::vector<uint8_t> pageImage(image.begin() + page * 2048, image.end());
        expectPatched(pageImage, 0xA000, 0xA7C0, {}, "later page");
    }
}

TEST_F(RomPatchesTest, SelectingAControllerStartsOnPage0) {
    const std::vector<uint8_t> image = testControllerRom(8192, 3);
    ASSERT_TRUE(useControllerRomImage(4, image.data(), image.size()));
    options.controller = 4;
    selectControllerRom();
    // Moves off page 0 first, so the second selection of the same controller has a page to reset.
    writeByte(0xA7D8, 2);
    selectControllerRom();
    EXPECT_EQ(controllerRomPage, 0);
    EXPECT_EQ(readByte(0xA000), image[0]);
    // Another model: every page is the empty image but the first.
    options.controller = 0;
    selectControllerRom();
    // Compares addresses, not contents: all page entries share the one empty image, and none still
    // points into the four-page ROM.
    for (const uint8_t* page : controllerRomPages)
        EXPECT_EQ(page, emptyControllerRom.data());
}

} // namespace
