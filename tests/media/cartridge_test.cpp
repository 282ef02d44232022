// Cartridge images loaded into the cartridge space.

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "cpu/cpu6809.h"
#include "machine/memory.h"
#include "media/cartridge.h"
#include "media/mount_refusal.h"
#include "media_fixture.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "tests/support/flat_memory.h"
#include "ui/main_services.h"
#include "ui/message_table.h"

namespace {

// Mounts small cartridge files written to a test folder and checks the loaded bytes, the type and
// size, the slot, the messages and whether the machine restarted. A test names a file in the slot
// and calls mountCartridge(0), or queues a file dialog answer and calls mountCartridge(1). The
// image, the bank, the slot and the CPU are globals shared by all of this, so the fixture first
// gives them values a mount would visibly change. PC tells whether a restart took place: it goes
// from 0 to the reset vector 0x1234.
constexpr int rowOpenError = 114;
constexpr int rowIncompatible = 115;
constexpr int rowNotRegular = 245;
constexpr int rowEmptyFile = 246;

// A cartridge image (not the memory extension) in the cartridge space, named by the slot.
bool cartridgeMounted() {
    // Both halves must hold: a type left set with an emptied slot, or a name in the slot without a
    // loaded type, does not count as mounted.
    return (cartridgeType == 1 || cartridgeType == 2 || cartridgeType == 4) &&
           !mediaSlots.cartridge.fileName.empty();
}

class Cartridge : public MediaTest {
  protected:
    void SetUp() override {
        MediaTest::SetUp();
        // The filler shows which bytes a mount wrote and which it left alone.
        std::memset(cartridgeImage, 0xEE, sizeof cartridgeImage);
        cartridgeType = 0;
        cartridgeSize = 0;
        // Any value but 0 would do: a mount that forgot to select the first bank would otherwise
        // go unnoticed.
        cartridgeBank = 5;
        loadFlatMemory(0xFFFE, {0x12, 0x34}); // the reset vector the program reset must follow
        cpu.PC = 0;
    }
    // Values run from 1 to 251 and repeat every 251 bytes, which is out of step with 16 KiB banks:
    // offset 0 holds 1 but offset 16384 holds 70, so a misplaced bank shows. The first byte, 1, is
    // also neither 0x20 nor 0x00, the values the refusal test below uses to start its refused
    // images.
    static uint8_t patternByte(size_t i) { return uint8_t(i % 251 + 1); }
    // A cartridge file of `size` bytes named in the slot, as the settings would leave it.
    void nameFile(size_t size, const std::string& name = "game.rom") {
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = patternByte(i);
        writeFile(pathOf(name), bytes);
        // Only the slot changes here; nothing is loaded until the test calls mountCartridge.
        nameInSlot(name);
    }
    void nameInSlot(const std::string& name) {
        mediaSlots.cartridge.directory = folder;
        mediaSlots.cartridge.fileName = name;
    }
};

TEST_F(Cartridge, TheSizeDecidesTheType) {
    struct Case {
        size_t fileSize;
        int type, size;
    };
    // The sizes sit on both sides of each limit: 16384 is the last of type 1, 16385 to 131071 are
    // type 2, and type 4 starts at 131072. The 200000 byte file is cut to 131072.
    const Case cases[] = {
        {1, 1, 1},           {16384, 1, 16384},   {16385, 2, 16385},
        {131071, 2, 131071}, {131072, 4, 131072}, {200000, 4, 131072},
    };
    for (const Case& c : cases) {
        // Without a fresh start for each case, the bytes, bank and PC left by the previous one
        // could satisfy the checks.
        std::memset(cartridgeImage, 0xEE, sizeof cartridgeImage);
        cartridgeBank = 5;
        cpu.PC = 0;
        nameFile(c.fileSize);
        mountCartridge(0);
        EXPECT_EQ(cartridgeType, c.type) << c.fileSize;
        EXPECT_EQ(cartridgeSize, c.size) << c.fileSize;
        EXPECT_EQ(cartridgeBank, 0) << c.fileSize;
        EXPECT_TRUE(cartridgeMounted()) << c.fileSize;
        EXPECT_EQ(cpu.PC, 0x1234) << c.fileSize;
        const size_t loaded = size_t(c.size);
        // The last byte kept proves the load was complete and started at the head of the file: for
        // 200000 bytes it is offset 131071, which holds 50.
        EXPECT_EQ(cartridgeImage[loaded - 1], patternByte(loaded - 1)) << c.fileSize;
        // Below 16384 bytes the ROM is repeated, so the byte after the file is not filler; the
        // upper bound keeps the index inside the array.
        if (loaded >= 16384 && loaded < sizeof cartridgeImage) {
            EXPECT_EQ(cartridgeImage[loaded], 0xEE) << c.fileSize; // banks past the file keep their bytes
        }
    }
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
}

// A ROM smaller than the space repeats through it, as its chip answers for every address; a file
// whose length is no power of two reads 0xFF up to the next one. A previous cartridge never shows.
TEST_F(Cartridge, ASmallRomRepeatsThroughTheWholeSpace) {
    struct Case {
        size_t fileSize;
        size_t chip;
    };
    // The 6000 byte file acts as an 8192 byte chip: offsets 6000 to 8191 read 0xFF, then offset
    // 8192 holds the file's first byte again.
    const Case cases[] = {{8192, 8192}, {4096, 4096}, {6000, 8192}, {1, 1}};
    for (const Case& c : cases) {
        std::memset(cartridgeImage, 0xEE, sizeof cartridgeImage);
        nameFile(c.fileSize);
        mountCartridge(0);
        ASSERT_EQ(cartridgeType, 1) << c.fileSize;
        for (size_t at = 0; at < 16384; ++at) {
            const size_t inChip = at % c.chip;
            const uint8_t expected = inChip < c.fileSize ? patternByte(inChip) : 0xFF;
            ASSERT_EQ(cartridgeImage[at], expected) << c.fileSize << " at " << at;
        }
        EXPECT_EQ(cartridgeImage[16384], 0xEE) << c.fileSize; // past the space, nothing is touched
    }
    // The entry word of an 8 KiB cartridge is read at 0xEFFE, the last word of its ROM.
    std::vector<uint8_t> rom(8192, 0x12);
    rom[8190] = 0xC1;
    rom[8191] = 0x23;
    writeFile(pathOf("small.rom"), rom);
    nameInSlot("small.rom");
    mountCartridge(0);
    // 0xEFFE - 0xB000 is offset 16382, which falls in the second copy of the ROM: 16382 - 8192 =
    // 8190.
    EXPECT_EQ(cartridgeImage[0xEFFE - 0xB000], 0xC1);
    EXPECT_EQ(cartridgeImage[0xEFFF - 0xB000], 0x23);
}

TEST_F(Cartridge, ImagesMadeForTheToFamilyAreRefusedAndTheMachineRestarts) {
    // Two marks lead to refusal: 0x20 as the first byte, or 0x00 there together with 0x20 as the
    // sixth.
    const std::vector<uint8_t> refused[] = {
        {0x20, 1, 2, 3, 4, 5, 6},
        {0x00, 1, 2, 3, 4, 0x20, 6},
    };
    for (const auto& bytes : refused) {
        fakeHost.postedWarnings.clear();
        cpu.PC = 0;
        writeFile(pathOf("to.rom"), bytes);
        // A refusal empties the slot, so the name has to be set again for each file.
        nameInSlot("to.rom");
        mountCartridge(0);
        EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowIncompatible});
        EXPECT_FALSE(cartridgeMounted());
        EXPECT_TRUE(mediaSlots.cartridge.fileName.empty());
        EXPECT_EQ(cpu.PC, 0x1234);
    }
    // A zero first byte alone is no mark, nor is a short file that cannot have a sixth byte.
    for (const auto& bytes :
         {std::vector<uint8_t>{0x00, 1, 2, 3, 4, 0x21}, std::vector<uint8_t>{0x00, 0x20}}) {
        fakeHost.postedWarnings.clear();
        writeFile(pathOf("mo.rom"), bytes);
        nameInSlot("mo.rom");
        mountCartridge(0);
        EXPECT_TRUE(fakeHost.postedWarnings.empty());
        EXPECT_TRUE(cartridgeMounted());
    }
}

TEST_F(Cartridge, AVanishedCartridgeIsReportedAtStartUpAndLeavesTheSlotEmpty) {
    mediaSlots.cartridge.directory = pathOf("old/");
    mediaSlots.cartridge.fileName = "gone.rom";
    mountCartridge(0);
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowOpenError});
    EXPECT_TRUE(mediaSlots.cartridge.fileName.empty());
    // A file that cannot be opened also sends the slot's directory back to the start folder.
    EXPECT_EQ(mediaSlots.cartridge.directory, startFolder);
    EXPECT_FALSE(cartridgeMounted());
}

// A routine notice: without a box when the option asks; a cartridge the user chose is a warning still.
TEST_F(Cartridge, AVanishedCartridgeAtStartUpIsANoticeWithoutABoxWhenTheOptionAsks) {
    options.noticesWithoutBoxes = 1;
    mediaSlots.cartridge.directory = pathOf("old/");
    mediaSlots.cartridge.fileName = "gone.rom";
    mountCartridge(0);
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
    EXPECT_EQ(fakeHost.notices, std::vector<std::string>{msg(rowOpenError)});
    EXPECT_TRUE(mediaSlots.cartridge.fileName.empty());
    // The same missing file, now chosen in the dialog with the option still on, must post a
    // warning and leave the notice count at 1.
    fakeHost.fileDialogAnswers.push_back(pathOf("gone.rom"));
    mountCartridge(1);
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowOpenError});
    EXPECT_EQ(fakeHost.notices.size(), 1u);
}

TEST_F(Cartridge, AFifoIsNoCartridgeAndIsNotWaitedOn) {
    ASSERT_EQ(mkfifo(pathOf("pipe.rom").c_str(), 0666), 0);
    nameInSlot("pipe.rom");
    alarm(10); // a blocked open ends the test here
    mountCartridge(0);
    // Cancels the pending alarm, which would otherwise kill the test process during a later test.
    alarm(0);
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowNotRegular});
    EXPECT_EQ(mountRefusals[slotCartridge], MountRefusal::notRegular);
    EXPECT_FALSE(cartridgeMounted());
    EXPECT_TRUE(mediaSlots.cartridge.fileName.empty());
}

TEST_F(Cartridge, AnEmptyFileIsNoCartridge) {
    writeFile(pathOf("empty.rom"), {});
    nameInSlot("empty.rom");
    mountCartridge(0);
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowEmptyFile});
    EXPECT_EQ(mountRefusals[slotCartridge], MountRefusal::empty);
    EXPECT_FALSE(cartridgeMounted());
    EXPECT_TRUE(mediaSlots.cartridge.fileName.empty());
    // Unlike after a failed open, the directory is kept; only the file name is cleared.
    EXPECT_EQ(mediaSlots.cartridge.directory, folder);
}

TEST_F(Cartridge, NoCartridgeNamedLeavesTheSpaceEmpty) {
    mountCartridge(0);
    EXPECT_FALSE(cartridgeMounted());
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
    EXPECT_EQ(cpu.PC, 0); // nothing loaded, nothing restarted
}

TEST_F(Cartridge, ThePauseStateIsKept) {
    nameFile(100);
    paused = 1;
    // This mount loads and restarts the machine, yet the pause must survive it.
    mountCartridge(0);
    EXPECT_EQ(paused, 1);
    paused = 0;
    mountCartridge(0);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(fakeHost.pauseMarks.back(), 0);
}

TEST_F(Cartridge, TheChooserPicksTheFileAndCancelChangesNothing) {
    nameFile(100, "first.rom");
    mountCartridge(0);
    nameFile(20000, "second.m7");
    // nameFile has just put second.m7 in the slot, so the mounted cartridge's name is restored
    // before the dialog is tried.
    nameInSlot("first.rom");
    cpu.PC = 0;

    fakeHost.fileDialogAnswers.push_back("");
    mountCartridge(1);
    EXPECT_EQ(mediaSlots.cartridge.fileName, "first.rom");
    EXPECT_EQ(cartridgeType, 1);
    EXPECT_EQ(cpu.PC, 0);

    fakeHost.fileDialogAnswers.push_back(pathOf("second.m7"));
    mountCartridge(1);
    EXPECT_EQ(mediaSlots.cartridge.fileName, "second.m7");
    EXPECT_EQ(mediaSlots.cartridge.directory, folder);
    // 20000 bytes is more than 16384, so the type moves from 1 to 2, which shows the new file was
    // loaded.
    EXPECT_EQ(cartridgeType, 2);
    EXPECT_EQ(cpu.PC, 0x1234);
}

TEST_F(Cartridge, AChosenFileThatCannotBeOpenedIsReportedToo) {
    fakeHost.fileDialogAnswers.push_back(pathOf("sub/none.rom"));
    mountCartridge(1);
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowOpenError});
    EXPECT_TRUE(mediaSlots.cartridge.fileName.empty());
    EXPECT_EQ(mediaSlots.cartridge.directory, startFolder);
    EXPECT_FALSE(cartridgeMounted());
}

TEST_F(Cartridge, TheStatusBarShowsTheTitleUpToByte4) {
    std::vector<uint8_t> bytes(0x4000, 0x01);
    const char title[] = "JEU \xC9TOILE\x04junk";
    // The title goes 32 bytes before the end of the 16 KiB image; the - 1 leaves out the literal's
    // terminating zero.
    std::memcpy(bytes.data() + 0x3FE0, title, sizeof title - 1);
    writeFile(pathOf("t.rom"), bytes);
    nameInSlot("t.rom");
    mountCartridge(0);
    // The single byte 0xC9 comes out as the accented capital E, and neither byte 4 nor the text
    // after it is shown.
    EXPECT_EQ(fakeHost.statusTexts[4], "JEU \u00c9TOILE");
}

} // namespace
