// The media across a hard reset: re-mounted from their slots, cartridge first, tape rewound and
// protected again with what was written kept in its file.

#include <sys/stat.h>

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
constexpr int rowTapeWriteError = 126;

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

// The file cannot take what the MO5 saved (the user marked it read-only): the reset keeps the image
// and its changes instead of reading the old file over them, and says so; once the file may be written
// again, the next write-back saves them.
TEST_F(MediaHardReset, ATapeThatCouldNotBeWrittenBackKeepsItsChanges) {
    writeFile(pathOf("t.k7"), {1, 2, 3});
    nameTapeInSlot(folder, "t.k7");
    hardReset();
    tapeImage.writeProtected = 0;
    writeThroughService({0x44});
    chmod(pathOf("t.k7").c_str(), 0444);
    hardReset();
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowTapeWriteError});
    EXPECT_EQ(readFile(pathOf("t.k7")), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(tapeImage.mounted, 1);
    EXPECT_EQ(tapeImage.modified, 1);
    EXPECT_EQ(tapeImage.data[0], 0x44);
    EXPECT_EQ(tapeImage.position, 0);
    EXPECT_EQ(tapeImage.writeProtected, 1);
    EXPECT_EQ(mediaSlots.tape.fileName, "t.k7");

    chmod(pathOf("t.k7").c_str(), 0644);
    unmountTape();
    EXPECT_EQ(readFile(pathOf("t.k7")), (std::vector<uint8_t>{0x44, 2, 3}));
    EXPECT_EQ(fakeHost.postedWarnings.size(), 1u);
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
