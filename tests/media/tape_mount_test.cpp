// Mounting, writing back, unmounting and positioning the tape.

#include <filesystem>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "media/mount_refusal.h"
#include "media/tape.h"
#include "media_fixture.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/replace_file.h"
#include "tests/support/file_locks.h"
#include "ui/message_table.h"

namespace {

constexpr int rowOpenError = 121;
constexpr int rowDeviceOff = 123;
constexpr int rowWriteError = 126;
constexpr int rowNotRegular = 243;
constexpr int rowFolder = 341;
constexpr int rowTooLarge = 244;
constexpr int rowDropUnsaved = 249;
constexpr int rowInUse = 460;
constexpr int rowPathTooLong = 462;

// A tape is mounted here in two ways. nameTapeInSlot followed by mountTape(0) takes whatever the
// slot names, as a hard reset does. A path queued in fakeHost.fileDialogAnswers followed by
// mountTape(1) goes through the file chooser.
class TapeMount : public MediaTest {
  protected:
    // A tape mounted from the folder `sub/`, made writable and changed (its first byte is 7 now), and
    // then the folder removed: the changes cannot be written back. Returns the folder's path.
    std::string changedTapeWhoseFolderIsGone() {
        const std::string sub = pathOf("sub/");
        std::filesystem::create_directory(sub);
        writeFile(sub + "t.k7", {1, 2});
        nameTapeInSlot(sub, "t.k7");
        mountTape(0);
        // A mount leaves the tape write-protected. Without this line the write below would be
        // refused, and there would be no change left to write back.
        tapeImage.writeProtected = 0;
        writeThroughService({7});
        // The folder goes last: the mount needs the file, while the write only changes the image
        // in memory.
        std::filesystem::remove_all(sub);
        return sub;
    }
};

TEST_F(TapeMount, TheSlotsTapeIsReadRewoundAndProtected) {
    writeFile(pathOf("game.k7"), {1, 2, 3, 4, 5});
    nameTapeInSlot(folder, "game.k7");
    // The position and the protection are set to values the mount must overwrite, so the checks
    // for 0 and 1 below prove that it rewinds and protects the tape.
    tapeImage.position = 3;
    tapeImage.writeProtected = 0;
    mountTape(0);
    EXPECT_EQ(tapeImage.mounted, 1);
    EXPECT_EQ(tapeImage.length, 5);
    EXPECT_EQ(tapeImage.position, 0);
    EXPECT_EQ(tapeImage.writeProtected, 1);
    EXPECT_EQ(tapeImage.modified, 0);
    EXPECT_EQ(tapeImage.bitMask, 0);
    EXPECT_EQ(tapeImage.data.size(), 5u + 4096u); // headroom for short saves
    EXPECT_EQ(tapeImage.data[4], 5);
    // Both halves count whole blocks of 512 bytes, so a tape of 5 bytes shows a length of 0000.
    EXPECT_EQ(fakeHost.statusTexts[1], "0000/0000");
    EXPECT_EQ(fakeHost.statusTexts[2], "(R) game.k7");
}

TEST_F(TapeMount, AnEmptySlotMountsNothing) {
    mountTape(0);
    EXPECT_EQ(tapeImage.mounted, 0);
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
    // With argument 0 an empty slot does not bring up the chooser either.
    EXPECT_TRUE(fakeHost.fileDialogs.empty());
}

TEST_F(TapeMount, AVanishedTapeEmptiesTheSlotSilentlyAtResetButNotWhenChosen) {
    // The folder gone/ is never created. At a reset this counts as a tape that has vanished: the
    // slot loses its name and its directory falls back to startFolder, without a warning.
    nameTapeInSlot(folder + "gone/", "old.k7");
    mountTape(0);
    EXPECT_EQ(tapeImage.mounted, 0);
    EXPECT_TRUE(mediaSlots.tape.fileName.empty());
    EXPECT_EQ(mediaSlots.tape.directory, startFolder);
    EXPECT_TRUE(fakeHost.postedWarnings.empty());

    // Chosen in a folder that does not exist: the file cannot even be created.
    fakeHost.fileDialogAnswers.push_back(folder + "gone/new.k7");
    mountTape(1);
    EXPECT_EQ(tapeImage.mounted, 0);
    EXPECT_TRUE(mediaSlots.tape.fileName.empty());
    EXPECT_EQ(mediaSlots.tape.directory, startFolder);
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowOpenError});
}

// What is no tape is said so, at a hard reset too; a FIFO is refused without waiting for a writer.
TEST_F(TapeMount, AFolderAFifoOrAnOversizedFileIsNoTapeAndIsSaidSo) {
    std::filesystem::create_directory(pathOf("folder.k7"));
    ASSERT_EQ(mkfifo(pathOf("pipe.k7").c_str(), 0666), 0);
    writeFile(pathOf("huge.k7"), {});
    std::filesystem::resize_file(pathOf("huge.k7"), std::uintmax_t(maxTapeLength) + 1);
    writeFile(pathOf("huge.txt"), {});
    std::filesystem::resize_file(pathOf("huge.txt"), std::uintmax_t(maxTapeLength / 2) + 1);
    struct Case {
        const char* name;
        int row;
        MountRefusal refusal;
    } cases[] = {
        {"folder.k7", rowFolder, MountRefusal::notRegular},
        {"pipe.k7", rowNotRegular, MountRefusal::notRegular},
        {"huge.k7", rowTooLarge, MountRefusal::tooLarge},
        {"huge.txt", rowTooLarge, MountRefusal::tooLarge},
    };
    alarm(10); // a blocked open ends the test here
    for (const Case& c : cases) {
        fakeHost.postedWarnings.clear();
        nameTapeInSlot(folder, c.name);
        mountTape(0);
        EXPECT_EQ(tapeImage.mounted, 0) << c.name;
        EXPECT_TRUE(mediaSlots.tape.fileName.empty()) << c.name;
        EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{c.row}) << c.name;
        EXPECT_EQ(mountRefusals[slotTape], c.refusal) << c.name;
    }
    alarm(0);
    // Chosen by the user, a FIFO is not opened for writing to make a new tape of it either.
    fakeHost.postedWarnings.clear();
    fakeHost.fileDialogAnswers.push_back(pathOf("pipe.k7"));
    alarm(10);
    mountTape(1);
    alarm(0);
    EXPECT_EQ(tapeImage.mounted, 0);
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowNotRegular});
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"folder.k7", "huge.k7", "huge.txt", "pipe.k7"}));
}

// The settings and snapshots keep 259 characters of a path: a longer one is refused at its mount, before
// anything is made, whether it was chosen or named in the settings.
TEST_F(TapeMount, APathLongerThanTheSettingsKeepIsRefused) {
    std::string deep = folder;
    while (deep.size() < 200)
        deep += std::string(40, 'f') + "/";
    std::filesystem::create_directories(deep);
    // A name that makes the path 259 characters long, and one a character longer.
    const std::string fits = std::string(size_t(maxSlotPathLength) - deep.size() - 3, 'n') + ".k7";
    const std::string longer = "n" + fits;
    for (const std::string& name : {fits, longer})
        writeFile(deep + name, {1});
    nameTapeInSlot(deep, fits);
    mountTape(0);
    EXPECT_EQ(tapeImage.mounted, 1);
    nameTapeInSlot(deep, longer);
    mountTape(0);
    EXPECT_EQ(tapeImage.mounted, 0);
    EXPECT_EQ(mountRefusals[slotTape], MountRefusal::pathTooLong);
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowPathTooLong});
    fakeHost.fileDialogAnswers.push_back(deep + "n" + longer);
    mountTape(1);
    EXPECT_EQ(tapeImage.mounted, 0);
    EXPECT_TRUE(mediaSlots.tape.fileName.empty());
    EXPECT_FALSE(exists(deep + "n" + longer));
    EXPECT_EQ(fakeHost.postedWarnings, (std::vector<int>{rowPathTooLong, rowPathTooLong}));
}

// Two programs writing one tape would each overwrite the other's work: the tape is writable only with
// the lock of its file, which goes with the file when it is written back and is let go at unmount.
TEST_F(TapeMount, ATapeAnotherProgramWritesStaysProtectedAndSaysSo) {
    writeFile(pathOf("t.k7"), {1, 2});
    nameTapeInSlot(folder, "t.k7");
    mountTape(0);
    const int other = lockAsAnotherProgram(pathOf("t.k7"));
    ASSERT_GE(other, 0);
    EXPECT_FALSE(setTapeWriteProtected(0));
    EXPECT_EQ(tapeImage.writeProtected, 1);
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowInUse});
    EXPECT_EQ(fakeHost.statusTexts[2], "(R) t.k7");
    close(other);

    EXPECT_TRUE(setTapeWriteProtected(0));
    EXPECT_EQ(tapeImage.writeProtected, 0);
    EXPECT_TRUE(lockedForOtherPrograms(pathOf("t.k7")));
    writeThroughService({7});
    ASSERT_TRUE(writeBackTape());
    EXPECT_EQ(readFile(pathOf("t.k7")), (std::vector<uint8_t>{7, 2}));
    EXPECT_TRUE(lockedForOtherPrograms(pathOf("t.k7")));
    // A hard reset mounts it again, protected: it keeps the lock, and writing is allowed again at once.
    mountTape(0);
    EXPECT_TRUE(lockedForOtherPrograms(pathOf("t.k7")));
    EXPECT_TRUE(setTapeWriteProtected(0));
    unmountTape();
    EXPECT_FALSE(lockedForOtherPrograms(pathOf("t.k7")));
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowInUse});
}

// What a writer killed between naming its temporary file and renaming it left beside the tape goes
// when the tape is next mounted.
TEST_F(TapeMount, TemporaryFilesLeftBesideTheTapeGoAtItsMount) {
    writeFile(pathOf("t.k7"), {1});
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string leftover = temporaryNamePrefix(pathOf("t.k7")) + std::to_string(gone) + "-0";
    writeFile(leftover, {1});
    nameTapeInSlot(folder, "t.k7");
    mountTape(0);
    EXPECT_EQ(tapeImage.mounted, 1);
    EXPECT_EQ(entries(folder), std::vector<std::string>{"t.k7"});
}

TEST_F(TapeMount, ChoosingANewNameCreatesAnEmptyTapeThatASaveFills) {
    fakeHost.fileDialogAnswers.push_back(pathOf("new.k7"));
    mountTape(1);
    ASSERT_EQ(fakeHost.fileDialogs.size(), 1u);
    EXPECT_TRUE(fakeHost.fileDialogs[0].mayCreate);
    EXPECT_EQ(tapeImage.mounted, 1);
    EXPECT_EQ(tapeImage.length, 0);
    EXPECT_EQ(mediaSlots.tape.directory, folder);
    EXPECT_EQ(mediaSlots.tape.fileName, "new.k7");
    EXPECT_TRUE(exists(pathOf("new.k7")));
    EXPECT_TRUE(readFile(pathOf("new.k7")).empty());

    tapeImage.writeProtected = 0; // the enable-writing box
    writeThroughService({0x01, 0x3C, 0x5A});
    // Unmounting writes the changes back itself: writeBackTape is not called here, yet the file
    // holds the three bytes afterwards.
    unmountTape();
    EXPECT_EQ(readFile(pathOf("new.k7")), (std::vector<uint8_t>{0x01, 0x3C, 0x5A}));
    EXPECT_EQ(tapeImage.mounted, 0);
    EXPECT_TRUE(mediaSlots.tape.fileName.empty());
    EXPECT_TRUE(tapeImage.data.empty());
    EXPECT_EQ(tapeImage.length, 0);
    EXPECT_EQ(fakeHost.statusTexts[1], "");
    EXPECT_EQ(fakeHost.statusTexts[2], "");
}

TEST_F(TapeMount, ChoosingAnExistingFileNeverTruncatesIt) {
    writeFile(pathOf("keep.k7"), {9, 8, 7});
    fakeHost.fileDialogAnswers.push_back(pathOf("keep.k7"));
    // This is the same call that creates a missing file, so it must tell the two cases apart and
    // open an existing file without emptying it.
    mountTape(1);
    EXPECT_EQ(tapeImage.length, 3);
    EXPECT_EQ(readFile(pathOf("keep.k7")), (std::vector<uint8_t>{9, 8, 7}));
}

TEST_F(TapeMount, CancellingTheChooserKeepsTheTapeInTheRecorder) {
    writeFile(pathOf("a.k7"), {1, 2, 3});
    nameTapeInSlot(folder, "a.k7");
    mountTape(0);
    tapeImage.position = 2;
    // An empty answer stands for Cancel. The position of 2 set above shows that the old tape was
    // not simply mounted again, since a mount would rewind it to 0.
    fakeHost.fileDialogAnswers.push_back("");
    mountTape(1);
    EXPECT_EQ(tapeImage.mounted, 1);
    EXPECT_EQ(tapeImage.position, 2);
    EXPECT_EQ(mediaSlots.tape.fileName, "a.k7");
    EXPECT_EQ(mediaSlots.tape.directory, folder);
}

TEST_F(TapeMount, TheTapeInTheRecorderIsSavedUnderItsOwnNameWhenAnotherIsChosen) {
    writeFile(pathOf("a.k7"), {1, 2, 3});
    writeFile(pathOf("b.k7"), {4, 5});
    nameTapeInSlot(folder, "a.k7");
    mountTape(0);
    tapeImage.writeProtected = 0;
    // The mount left the position at 0, so this replaces only the first byte: {1, 2, 3} becomes
    // {0x61, 2, 3}.
    writeThroughService({0x61});
    fakeHost.fileDialogAnswers.push_back(pathOf("b.k7"));
    // The old tape must be written back while its own name is still known. If the chosen path took
    // over first, the changes to a.k7 would end up in b.k7.
    mountTape(1);
    EXPECT_EQ(readFile(pathOf("a.k7")), (std::vector<uint8_t>{0x61, 2, 3}));
    EXPECT_EQ(readFile(pathOf("b.k7")), (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(mediaSlots.tape.fileName, "b.k7");
    EXPECT_EQ(tapeImage.length, 2);
    // Writing was enabled for a.k7 only. The next tape comes in protected again.
    EXPECT_EQ(tapeImage.writeProtected, 1);
}

TEST_F(TapeMount, WriteBackReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    writeFile(pathOf("t.k7"), {1, 2, 3, 4});
    nameTapeInSlot(folder, "t.k7");
    mountTape(0);
    EXPECT_TRUE(writeBackTape()); // nothing modified: nothing to do
    tapeImage.writeProtected = 0;
    // Position 4 is the end of the four bytes, so the two bytes written extend the tape to six.
    tapeImage.position = 4;
    writeThroughService({5, 6});
    ASSERT_TRUE(writeBackTape());
    EXPECT_EQ(tapeImage.modified, 0);
    EXPECT_EQ(readFile(pathOf("t.k7")), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    // The listing covers the whole folder, so a temporary file left behind under whatever name
    // would show up.
    EXPECT_EQ(entries(folder), std::vector<std::string>{"t.k7"});
}

TEST_F(TapeMount, AFailedWriteBackKeepsTheChangesForTheNextTry) {
    const std::string sub = changedTapeWhoseFolderIsGone();
    EXPECT_FALSE(writeBackTape());
    // The flag has to stay set, because a write-back with nothing modified does nothing and the
    // next try would then lose the changes.
    EXPECT_EQ(tapeImage.modified, 1);
    EXPECT_TRUE(fakeHost.postedWarnings.empty()); // the write-back itself is silent

    // Only the folder comes back, not the file. The write-back creates the file from the whole
    // image, so the untouched second byte is there too: {7, 2}.
    std::filesystem::create_directory(sub);
    EXPECT_TRUE(writeBackTape());
    EXPECT_EQ(tapeImage.modified, 0);
    EXPECT_EQ(readFile(sub + "t.k7"), (std::vector<uint8_t>{7, 2}));
}

TEST_F(TapeMount, ATapeThatCouldNotBeWrittenBackStaysUntilTheUserLetsItGo) {
    changedTapeWhoseFolderIsGone();
    writeFile(pathOf("other.k7"), {4, 5});
    // Unloading it or choosing another asks first; Cancel keeps it in the recorder, still modified.
    fakeHost.boxAnswers = {boxCancel, boxCancel};
    unmountTape();
    fakeHost.fileDialogAnswers.push_back(pathOf("other.k7"));
    mountTape(1);
    ASSERT_EQ(fakeHost.boxes.size(), 2u);
    for (const auto& box : fakeHost.boxes) {
        EXPECT_EQ(box.text, std::string(messageText(rowDropUnsaved, 0)));
        EXPECT_EQ(box.buttons, BoxButtons::okCancel);
    }
    EXPECT_EQ(tapeImage.mounted, 1);
    EXPECT_EQ(tapeImage.modified, 1);
    EXPECT_EQ(tapeImage.data[0], 7);
    EXPECT_EQ(mediaSlots.tape.fileName, "t.k7");

    // OK lets it go, and the chosen tape comes in.
    fakeHost.boxAnswers = {boxOk};
    fakeHost.fileDialogAnswers.push_back(pathOf("other.k7"));
    mountTape(1);
    // The boxes add up over the test: two were cancelled above and this is the third.
    EXPECT_EQ(fakeHost.boxes.size(), 3u);
    EXPECT_EQ(mediaSlots.tape.fileName, "other.k7");
    EXPECT_EQ(tapeImage.length, 2);
    EXPECT_EQ(tapeImage.modified, 0);
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
}

TEST_F(TapeMount, PositioningClampsToTheImage) {
    loadImage(std::vector<uint8_t>(10000, 0));
    struct Case {
        int from, move, expected;
    };
    // The target is held between 0 and the length: 100 - 512 = -412 gives 0, and 9900 + 4096 =
    // 13996 gives 10000, the position just after the last byte. 5000 + 4096 = 9096 lies inside and
    // stays.
    const Case cases[] = {
        {100, -512, 0}, {100, -4096, 0}, {100, 512, 612}, {10000 - 100, 4096, 10000}, {5000, 4096, 9096},
    };
    for (const Case& c : cases) {
        tapeImage.position = c.from;
        setTapePosition(c.from + c.move);
        EXPECT_EQ(tapeImage.position, c.expected) << c.from << " moved by " << c.move;
    }
    setTapePosition(0);
    // 10000 bytes hold 19 whole blocks of 512 (9728 bytes). The remaining 272 bytes are not
    // counted.
    EXPECT_EQ(fakeHost.statusTexts[1], "0000/0019");
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
}

TEST_F(TapeMount, PositioningWithTheDeviceOffIsRefused) {
    loadImage(std::vector<uint8_t>(1000, 0));
    tapeImage.position = 300;
    options.tapeDevice = 0;
    setTapePosition(0);
    EXPECT_EQ(tapeImage.position, 300);
    // The byte services keep silent when the device is off, but positioning tells the user.
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowDeviceOff});
}

TEST_F(TapeMount, TheMediaWindowIsToldWhenTheTapeMoves) {
    writeFile(pathOf("t.k7"), {1});
    nameTapeInSlot(folder, "t.k7");
    mountTape(0);
    // The counter is never reset here, so each of the three steps must add exactly one refresh.
    EXPECT_EQ(fakeHost.mediaRefreshes, 1);
    setTapePosition(1);
    EXPECT_EQ(fakeHost.mediaRefreshes, 2);
    unmountTape();
    EXPECT_EQ(fakeHost.mediaRefreshes, 3);
}

} // namespace
