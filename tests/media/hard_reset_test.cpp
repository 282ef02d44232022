// The media across a hard reset: re-mounted from their slots, cartridge first, tape rewound and
// protected again with what was written kept in its file.

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "machine/firmware.h"
#include "machine/firmware_files.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "media/tape.h"
#include "media_fixture.h"
#include "persist/media_slots.h"
#include "persist/options.h"

namespace {

constexpr int rowCartridgeOpenError = 114;

class MediaHardReset : public MediaTest {
  protected:
    void SetUp() override {
        MediaTest::SetUp();
        // No firmware file anywhere: the machine runs its built-in firmware.
        setFirmwareFolders({folder});
        forgetGivenFirmware();
    }
};

TEST_F(MediaHardReset, TheTapeIsRewoundAndProtectedAgainAndKeepsWhatWasWritten) {
    writeFile(pathOf("t.k7"), {1, 2, 3, 4});
    nameTapeInSlot(folder, "t.k7");
    hardReset();
    ASSERT_EQ(tapeImage.mounted, 1);
    EXPECT_EQ(tapeImage.writeProtected, 1);
    EXPECT_EQ(fakeHost.statusTexts[2], "(R) t.k7");

    tapeImage.writeProtected = 0;
    tapeImage.position = 3;
    writeThroughService({0x44, 0x55});
    hardReset();
    EXPECT_EQ(readFile(pathOf("t.k7")), (std::vector<uint8_t>{1, 2, 3, 0x44, 0x55}));
    EXPECT_EQ(tapeImage.mounted, 1);
    EXPECT_EQ(tapeImage.length, 5);
    EXPECT_EQ(tapeImage.position, 0);
    EXPECT_EQ(tapeImage.writeProtected, 1);
    EXPECT_EQ(tapeImage.modified, 0);
    EXPECT_EQ(fakeHost.statusTexts[1], "0000/0000");
}

TEST_F(MediaHardReset, TheCartridgeAndTheTapeAreMountedAndTheMachineStartsWithBoth) {
    std::vector<uint8_t> rom(0x4000, 0x12);
    writeFile(pathOf("game.rom"), rom);
    mediaSlots.cartridge.directory = folder;
    mediaSlots.cartridge.fileName = "game.rom";
    writeFile(pathOf("t.k7"), {9});
    nameTapeInSlot(folder, "t.k7");

    hardReset();
    EXPECT_EQ(cartridgeType, 1);
    EXPECT_EQ(cartridgeSize, 0x4000);
    EXPECT_EQ(tapeImage.mounted, 1);
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
    EXPECT_GE(fakeHost.mediaRefreshes, 2); // after the tape mount and after the processor reset
    // The reset vector was read from the freshly installed ROM.
    EXPECT_EQ(cpu.PC, readByte(0xFFFE) << 8 | readByte(0xFFFF));
}

TEST_F(MediaHardReset, AVanishedCartridgeIsReportedAndTheTapeStillMounts) {
    mediaSlots.cartridge.directory = folder;
    mediaSlots.cartridge.fileName = "gone.rom";
    writeFile(pathOf("t.k7"), {9});
    nameTapeInSlot(folder, "t.k7");
    options.memoryExpansion = 0;
    hardReset();
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowCartridgeOpenError});
    EXPECT_TRUE(mediaSlots.cartridge.fileName.empty());
    EXPECT_EQ(cartridgeType, 0);
    EXPECT_EQ(tapeImage.mounted, 1);
}

} // namespace
