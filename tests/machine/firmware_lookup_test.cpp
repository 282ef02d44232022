// Finding the firmware files: the folders and their order, sizes that are refused, missing files, and
// the images given on the command line.

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "cpu/memory_map.h"
#include "machine/firmware.h"
#include "machine/firmware_files.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "machine/rom_patches.h"
#include "machine/roms.h"
#include "machine_fixture.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "resources/builtin_firmware.h"
#include "tests/support/child_process.h"
#include "ui/message_table.h"

namespace fs = std::filesystem;

namespace {

// Checks which firmware image the machine ends up with and what the user is told when a file
// cannot be used. Each test puts marked images into temporary folders, calls the lookup directly
// or through a reset, and then reads the ROM array or the decoded memory for the mark. The
// recorded boxes and status bar texts show how a problem was reported. The folder list, the
// options and the files on disk are the state the lookup works from, so they must be in place
// before the call; what has already been reported also decides whether a later problem opens a
// box.
class FirmwareLookupTest : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        first = folder + "first/";
        second = folder + "second/";
        fs::create_directory(first);
        fs::create_directory(second);
        // An explicit list takes the place of the usual folders, so a ROM installed on the
        // computer running the tests cannot be found. An empty list brings the usual folders back.
        setFirmwareFolders({first, second});
    }
    std::string first, second;
};

// Byte 0 of the image appears at 0xC000 once installed. Giving each file its own mark there tells
// which one was loaded, while the rest of the image stays the same.
std::vector<uint8_t> systemImage(uint8_t mark) {
    std::vector<uint8_t> rom = testSystemRom();
    rom[0] = mark;
    return rom;
}

TEST_F(FirmwareLookupTest, SystemRomComesFromTheFirstFolderThatHasIt) {
    // The later folder is filled first, so the first call has to go past a folder without the
    // file. The second call has both files to choose from and must change its answer.
    writeFile(second + "mo5.rom", systemImage(0x22));
    ASSERT_TRUE(loadSystemRom());
    EXPECT_EQ(systemRom[0], 0x22);
    writeFile(first + "mo5.rom", systemImage(0x11));
    ASSERT_TRUE(loadSystemRom());
    EXPECT_EQ(systemRom[0], 0x11);
    EXPECT_TRUE(fakeHost.boxes.empty());
}

TEST_F(FirmwareLookupTest, AFileOfTheWrongSizeIsNotUsedAndTheUserIsToldWhy) {
    // One byte short, one byte over, empty and twice the length: only exactly 16384 bytes will do,
    // and a longer file is not cut to fit.
    for (const size_t size : {size_t(16383), size_t(16385), size_t(0), size_t(32768)}) {
        fakeHost.boxes.clear();
        // 0x99 is neither the fill byte of the wrong file nor a mark used here, so finding it
        // afterwards proves that a refused file wrote nothing into the ROM.
        systemRom[0] = 0x99;
        std::vector<uint8_t> wrong(size, 0x55);
        writeFile(first + "mo5.rom", wrong);
        EXPECT_FALSE(loadSystemRom()) << size;
        EXPECT_EQ(systemRom[0], 0x99) << size;
        // The same path gives a new box in each round: a different wrong size counts as a
        // different problem, not as a repeat.
        ASSERT_EQ(fakeHost.boxes.size(), 1u) << size;
        EXPECT_NE(fakeHost.boxes[0].text.find(first + "mo5.rom"), std::string::npos);
        EXPECT_NE(fakeHost.boxes[0].text.find(std::to_string(size)), std::string::npos);
        EXPECT_NE(fakeHost.boxes[0].text.find("16384"), std::string::npos);
        EXPECT_EQ(fakeHost.boxes[0].caption, msg(100));
    }
    // A good file further on is used all the same; the wrong one is still reported, on the status bar
    // now that its box has been shown.
    fakeHost.boxes.clear();
    // The 32768-byte file of the last round is still in the first folder, and its box was shown in
    // that round. Clearing the recorded boxes does not make the program forget that.
    writeFile(second + "mo5.rom", systemImage(0x22));
    EXPECT_TRUE(loadSystemRom());
    EXPECT_EQ(systemRom[0], 0x22);
    EXPECT_TRUE(fakeHost.boxes.empty());
    EXPECT_NE(fakeHost.statusTexts[6].find(first + "mo5.rom"), std::string::npos);
}

// The lookup runs at every hard reset: a file still missing is said in a box once in the session, then
// on the status bar, until it is there.
TEST_F(FirmwareLookupTest, AProblemIsABoxOncePerSessionThenANoticeOnTheStatusBar) {
    options.controller = 2;
    hardReset();
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_NE(fakeHost.boxes[0].text.find("cd90-015.rom"), std::string::npos);
    // The first report goes to the box alone; the notice takes over from the second reset on.
    EXPECT_EQ(fakeHost.statusTexts[6], "");
    hardReset();
    hardReset();
    EXPECT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_NE(fakeHost.statusTexts[6].find("cd90-015.rom"), std::string::npos);
    // Once the file is there, the next reset must also take the old notice away, not merely stop
    // repeating it.
    writeFile(first + "cd90-015.rom", testControllerRom(1984));
    hardReset();
    EXPECT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(fakeHost.statusTexts[6], "");
}

// A folder or a FIFO of the ROM's name is no ROM, and the FIFO is not waited on.
TEST_F(FirmwareLookupTest, AFolderOrAFifoNamedLikeTheFileIsPassedOver) {
    fs::create_directory(first + "mo5.rom");
    // Opening a FIFO for reading normally blocks until a writer opens it, and none ever does here.
    ASSERT_EQ(mkfifo((second + "mo5.rom").c_str(), 0666), 0);
    const std::string third = folder + "third/";
    fs::create_directory(third);
    writeFile(third + "mo5.rom", systemImage(0x22));
    setFirmwareFolders({first, second, third});
    alarm(10); // a blocked open ends the test here
    EXPECT_TRUE(loadSystemRom());
    // A file given by its path must pass the same test as one found by the lookup. The FIFO is
    // thus refused twice, yet the boxes stay at two, one for each name.
    EXPECT_FALSE(useSystemRomFile(second + "mo5.rom"));
    alarm(0);
    EXPECT_EQ(systemRom[0], 0x22);
    ASSERT_EQ(fakeHost.boxes.size(), 2u);
    EXPECT_NE(fakeHost.boxes[0].text.find(first + "mo5.rom"), std::string::npos);
    EXPECT_NE(fakeHost.boxes[1].text.find(second + "mo5.rom"), std::string::npos);
}

// A folder of the lookup that may not be searched hides its files: the box names the folder, which is
// what the user must mend, and the next folder's file is used.
TEST_F(FirmwareLookupTest, AFolderThatCannotBeSearchedIsNamedAsSuch) {
    writeFile(first + "mo5.rom", systemImage(0x11));
    writeFile(second + "mo5.rom", systemImage(0x22));
    // The superuser is not held back by permission bits, so the check has to run without
    // privileges. The body reports by return code: 10 to 14 each name the step that failed, and 0
    // means that all held.
    const int status = runUnprivileged({folder, first}, [&] {
        // Mode 0600 leaves the owner read and write but no search permission, so the folder can be
        // listed but no file in it can be opened.
        if (chmod(first.c_str(), 0600) != 0) return 10;
        if (!loadSystemRom() || systemRom[0] != 0x22) return 11;
        if (fakeHost.boxes.size() != 1) return 12;
        const std::string& text = fakeHost.boxes[0].text;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with the sentence about the folder.
        if (text.rfind("Le dossier " + first + " ne peut pas être parcouru", 0) != 0) return 13;
        return text.find("mo5.rom") == std::string::npos ? 0 : 14;
    });
    // Search permission comes back before the status is checked, so a failure does not leave
    // behind a folder whose contents cannot be reached.
    chmod(first.c_str(), 0700);
    EXPECT_EQ(status, 0);
}

TEST_F(FirmwareLookupTest, MissingSystemRomGivesTheBuiltInFirmwarePatchedWithoutABox) {
    // A known pattern is laid down first, so bytes that the fallback failed to replace would show
    // in the comparison of the whole image.
    for (int i = 0; i < systemRomSize; ++i)
        systemRom[i] = uint8_t(i);
    installMo5Roms();
    EXPECT_TRUE(fakeHost.boxes.empty());
    // The expected image is built from a copy of the built-in one with the same patch table, so
    // the test follows changes to either.
    std::vector<uint8_t> expected(builtinFirmwareImage, builtinFirmwareImage + systemRomSize);
    applyRomPatches(expected.data(), systemRomSize, systemRomPatches);
    EXPECT_EQ(std::vector<uint8_t>(systemRom, systemRom + systemRomSize), expected);
    // This read goes through the address decoder: 0xF168 is byte 0x3168 of the image, counted from
    // 0xC000.
    EXPECT_EQ(readByte(0xF168), 0x11);
}

TEST_F(FirmwareLookupTest, BoxTextsFollowTheLanguage) {
    writeFile(first + "mo5.rom", std::vector<uint8_t>(100));
    options.language = 0;
    installMo5Roms();
    options.language = 1;
    installMo5Roms();
    options.language = 2;
    installMo5Roms();
    // The same 100-byte file is reported three times, and each report is a box: a problem already
    // told in one language is told again in another.
    ASSERT_EQ(fakeHost.boxes.size(), 3u);
    EXPECT_NE(fakeHost.boxes[0].text, fakeHost.boxes[1].text);
    EXPECT_NE(fakeHost.boxes[1].text, fakeHost.boxes[2].text);
    EXPECT_NE(fakeHost.boxes[1].text.find("it should have 16384"), std::string::npos);
}

TEST_F(FirmwareLookupTest, UsualFoldersAreStartFolderUserDataFolderThenBesideTheProgram) {
    setFirmwareFolders({});
    startFolder = "/start/here/";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    std::vector<std::string> folders = firmwareFolders();
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0], "/start/here/");
    EXPECT_EQ(folders[1], "/data/home/vexmir/roms/");
    // The link leads to the running test program, so the expected folder does not depend on where
    // it was built.
    const fs::path program = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(folders[2], program.parent_path().string() + "/roms/");

    // Without XDG_DATA_HOME, or with a relative one, the default under the home folder.
    setenv("HOME", "/home/someone", 1);
    // The folders are worked out at each call, so a change of the environment shows in the next
    // list without any reset.
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(firmwareFolders()[1], "/home/someone/.local/share/vexmir/roms/");
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(firmwareFolders()[1], "/home/someone/.local/share/vexmir/roms/");
}

TEST_F(FirmwareLookupTest, StartFolderIsSearchedFirst) {
    setFirmwareFolders({});
    // Only the data home is given; the lookup adds vexmir/roms/ itself, which is why the file is
    // written that far down.
    setenv("XDG_DATA_HOME", second.c_str(), 1);
    startFolder = first;
    fs::create_directories(second + "vexmir/roms");
    writeFile(second + "vexmir/roms/mo5.rom", systemImage(0x22));
    EXPECT_TRUE(loadSystemRom());
    EXPECT_EQ(systemRom[0], 0x22);
    writeFile(first + "mo5.rom", systemImage(0x11));
    EXPECT_TRUE(loadSystemRom());
    EXPECT_EQ(systemRom[0], 0x11);
}

TEST_F(FirmwareLookupTest, EachHardResetReadsTheFileAgain) {
    writeFile(first + "mo5.rom", systemImage(0x11));
    installMo5Roms();
    EXPECT_EQ(readByte(0xC000), 0x11);
    // The new file has the same name and size and differs only in its mark, so the ROM must be
    // read again and not kept from the first time.
    writeFile(first + "mo5.rom", systemImage(0x12));
    installMo5Roms();
    EXPECT_EQ(readByte(0xC000), 0x12);
}

TEST_F(FirmwareLookupTest, GivenSystemRomFileIsCheckedOnceAndReplacesTheLookup) {
    // A usable file stays within reach of the lookup, so the mark 0x33 shows that the given file
    // wins and not that nothing else was found.
    writeFile(first + "mo5.rom", systemImage(0x11));
    writeFile(folder + "mine.rom", systemImage(0x33));
    ASSERT_TRUE(useSystemRomFile(folder + "mine.rom"));
    fs::remove(folder + "mine.rom"); // read once: the machine no longer needs the file
    installMo5Roms();
    EXPECT_EQ(readByte(0xC000), 0x33);
    EXPECT_TRUE(fakeHost.boxes.empty());
}

TEST_F(FirmwareLookupTest, GivenSystemRomOfTheWrongSizeOrMissingIsRefused) {
    writeFile(folder + "short.rom", std::vector<uint8_t>(100));
    EXPECT_FALSE(useSystemRomFile(folder + "short.rom"));
    EXPECT_FALSE(useSystemRomFile(folder + "absent.rom"));
    EXPECT_FALSE(useSystemRomFile(folder)); // a folder
    // An image handed over in memory is held to the same length as a file, and its refusal makes
    // the fourth box.
    std::vector<uint8_t> image(16000);
    EXPECT_FALSE(useSystemRomImage(image.data(), image.size()));
    ASSERT_EQ(fakeHost.boxes.size(), 4u);
    EXPECT_NE(fakeHost.boxes[0].text.find("short.rom"), std::string::npos);
    EXPECT_NE(fakeHost.boxes[1].text.find("absent.rom"), std::string::npos);
    // Nothing given: the lookup stays in force.
    writeFile(first + "mo5.rom", systemImage(0x11));
    EXPECT_TRUE(loadSystemRom());
    EXPECT_EQ(systemRom[0], 0x11);
}

TEST_F(FirmwareLookupTest, OnePageControllerRomsOf1984Or2048BytesShowTheirFirst1984Bytes) {
    options.controller = 3;
    for (const size_t size : {size_t(1984), size_t(2048)}) {
        const std::vector<uint8_t> image = testControllerRom(size, int(size));
        writeFile(second + "cd90-640.rom", image);
        selectControllerRom();
        EXPECT_EQ(readByte(0xA000), image[0]) << size;
        // The window is 0x7C0 bytes, so 0xA7BF is its last address and shows byte 1983. In a
        // 2048-byte file the last 64 bytes are accepted but not shown.
        EXPECT_EQ(readByte(0xA7BF), image[0x7BF]) << size;
        EXPECT_EQ(readByte(0xA400), image[0x400]) << size;
    }
    EXPECT_TRUE(fakeHost.boxes.empty());
}

TEST_F(FirmwareLookupTest, EveryControllerModelHasItsFile) {
    // The index is the controller option; 0 means no controller, so it has no name and the loop
    // starts at 1.
    const char* names[] = {nullptr,        "cq90-028.rom", "cd90-015.rom", "cd90-640.rom",
                           "cd90-351.rom", "kt62-470.rom", "kt62-471.rom"};
    for (int controller = 1; controller <= 6; ++controller) {
        // Model 4 has four pages and needs 8192 bytes, while the others get by with one page of
        // 1984.
        const size_t size = controller == 4 ? 8192 : 1984;
        const std::vector<uint8_t> image = testControllerRom(size, controller);
        writeFile(first + names[controller], image);
        options.controller = controller;
        selectControllerRom();
        EXPECT_EQ(readByte(0xA001), image[1]) << names[controller];
    }
    EXPECT_TRUE(fakeHost.boxes.empty());
}

TEST_F(FirmwareLookupTest, MissingOrWrongControllerRomLeavesTheEmptyImage) {
    options.controller = 2;
    selectControllerRom();
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_NE(fakeHost.boxes[0].text.find("cd90-015.rom"), std::string::npos);
    EXPECT_NE(fakeHost.boxes[0].text.find(first), std::string::npos);
    EXPECT_NE(fakeHost.boxes[0].text.find(second), std::string::npos);
    // The empty image is not patched either.
    for (int a = 0xA000; a < 0xA7C0; ++a)
        ASSERT_EQ(readByte(a), 0x97) << std::hex << a;

    fakeHost.boxes.clear();
    // 2000 lies between the two accepted lengths, 1984 and 2048, and is refused: a file is not cut
    // down to the window.
    writeFile(first + "cd90-015.rom", testControllerRom(2000));
    selectControllerRom();
    // The wrong size is news; that no usable file was found was said already.
    EXPECT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_NE(fakeHost.statusTexts[6].find("cd90-015.rom"), std::string::npos);
    EXPECT_NE(shownBoxTexts().find("2000"), std::string::npos);
    EXPECT_NE(shownBoxTexts().find("1984"), std::string::npos);
    EXPECT_EQ(readByte(0xA0CD), 0x97);

    fakeHost.boxes.clear();
    options.controller = 4;
    // 2048 bytes would do for a one-page model; the length is judged by the model selected.
    writeFile(first + "cd90-351.rom", testControllerRom(2048));
    selectControllerRom();
    EXPECT_NE(shownBoxTexts().find("8192"), std::string::npos);
    EXPECT_EQ(readByte(0xA041), 0x97);
}

TEST_F(FirmwareLookupTest, NoControllerNeedsNoFile) {
    options.controller = 0;
    selectControllerRom();
    EXPECT_TRUE(fakeHost.boxes.empty());
    // 0x97 fills the empty image, so the window reads the same with no controller as with a
    // missing ROM.
    EXPECT_EQ(readByte(0xA000), 0x97);
    // An out-of-range option is no controller either.
    options.controller = 9;
    selectControllerRom();
    EXPECT_TRUE(fakeHost.boxes.empty());
    EXPECT_EQ(readByte(0xA7BF), 0x97);
}

TEST_F(FirmwareLookupTest, GivenControllerRomIsUsedForItsModelOnly) {
    const std::vector<uint8_t> image = testControllerRom(2048, 77);
    writeFile(folder + "ctl.rom", image);
    ASSERT_TRUE(useControllerRomFile(5, folder + "ctl.rom"));
    EXPECT_FALSE(useControllerRomFile(4, folder + "ctl.rom")); // the four-page model needs 8192 bytes
    EXPECT_FALSE(useControllerRomFile(0, folder + "ctl.rom"));
    options.controller = 5;
    // The two refusals above may have left boxes, and the next check is about the selection alone.
    fakeHost.boxes.clear();
    selectControllerRom();
    EXPECT_TRUE(fakeHost.boxes.empty());
    EXPECT_EQ(readByte(0xA010), image[0x10]);
    // The image given for model 5 must not carry over to model 6, although its length would suit
    // that model too.
    options.controller = 6;
    selectControllerRom();
    EXPECT_EQ(fakeHost.boxes.size(), 1u); // its own file is looked for, and missing
}

} // namespace
