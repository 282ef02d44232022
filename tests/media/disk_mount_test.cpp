// Mounting, writing back and unmounting the disk image, and the SAP archives converted on the way.

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "disk_fixture.h"
#include "host/host.h"
#include "machine/traps.h"
#include "media/mount_refusal.h"
#include "persist/replace_file.h"
#include "tests/support/file_locks.h"
#include "tests/support/sap_builder.h"
#include "ui/main_services.h"
#include "ui/message_table.h"

namespace {

constexpr int rowDiskFileError = 117;
constexpr int rowDropUnsavedDisk = 290;
constexpr int rowNotRegular = 291;
constexpr int rowFolder = 343;
constexpr int rowInUse = 461;

class DiskMount : public DiskTest {
  protected:
    // Fills the slot without mounting, as at start-up; the next mountDisk(0) reads the file.
    static void nameDiskInSlot(const std::string& directory, const std::string& name) {
        mediaSlots.disk.directory = directory;
        mediaSlots.disk.fileName = name;
    }
    // Writes one sector through the service: unit 0, track 0, sector 1 of a 40-track controller.
    static void writeFirstSector(uint8_t value) {
        // With this controller byte, track 0 and sector 1 of a 256-byte-sector image are bytes 0
        // to 255 of the data. The disk must be mounted and writable, or the service refuses the
        // write.
        fortyTrackController(true);
        request(0, 0, 1);
        std::fill(flatMemory + buffer, flatMemory + buffer + 256, value);
        dispatchTrap(trapDiskWrite);
    }
    // A disk mounted from the folder `sub/`, writable and changed, whose folder is then removed: its
    // changes cannot be written back.
    void changedDiskWhoseFolderIsGone() {
        const std::string sub = pathOf("sub/");
        std::filesystem::create_directory(sub);
        writeFile(sub + "d.fd", std::vector<uint8_t>(163840, 0));
        ASSERT_TRUE(mountDiskFile(sub + "d.fd"));
        // Must come after the mount, which protects the disk; the write below would otherwise be
        // refused and leave nothing to save.
        setDiskWriteProtected(0);
        writeFirstSector(0x66);
        std::filesystem::remove_all(sub);
        // Drops warnings from the preparation, so the test sees those of the failed write back
        // alone.
        fakeHost.postedWarnings.clear();
    }
};

TEST_F(DiskMount, TheSlotsImageIsReadAgainAtAHardResetAndKeepsItsProtection) {
    writeFile(pathOf("d.fd"), {1, 2, 3});
    nameDiskInSlot(folder, "d.fd");
    diskImage.writeProtected = 0; // as the settings file left it
    // A stale byte past the end of the three-byte file; a load that did not clear the buffer would
    // leave it there.
    diskImage.data[5] = 9;
    mountDisk(0);
    EXPECT_EQ(diskImage.length, 3);
    EXPECT_EQ(diskImage.data[2], 3);
    EXPECT_EQ(diskImage.data[5], 0) << "the buffer is cleared before each load";
    // Three bytes are below the 81920 where single density begins, so the length makes it a quick
    // disk.
    EXPECT_EQ(diskImage.kind, kindQuickDisk);
    EXPECT_EQ(diskImage.writeProtected, 0);
    EXPECT_EQ(diskImage.modified, 0);
    EXPECT_EQ(fakeHost.statusTexts[3], "(W)\u00B0  d.fd");

    // Gone since: the slot is emptied without a word.
    std::filesystem::remove(pathOf("d.fd"));
    mountDisk(0);
    EXPECT_FALSE(diskMounted());
    EXPECT_EQ(mediaSlots.disk.directory, startFolder);
    // A missing cartridge is reported at the same moment; a missing disk is not.
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
    EXPECT_EQ(fakeHost.statusTexts[3], "");
}

TEST_F(DiskMount, TheLoadButtonMakesANewDiskOfTheControllersKindAndProtectsIt) {
    // An empty file has no length to tell its kind, so the controller decides; controller 1 gives
    // a quick disk.
    options.controller = 1;
    fakeHost.fileDialogAnswers.push_back(pathOf("new.qd"));
    mountDisk(1);
    ASSERT_TRUE(diskMounted());
    EXPECT_EQ(fakeHost.fileDialogs.at(0).defaultExtension, "fd");
    EXPECT_TRUE(exists(pathOf("new.qd")));
    EXPECT_EQ(diskImage.kind, kindQuickDisk);
    EXPECT_EQ(diskImage.length, 0);
    EXPECT_EQ(diskImage.writeProtected, 1);
    EXPECT_EQ(mediaSlots.disk.directory, folder);
    EXPECT_EQ(mediaSlots.disk.fileName, "new.qd");
    EXPECT_EQ(fakeHost.statusTexts[3], "(R)\u00B0  new.qd");

    // Cancel leaves the disk as it was.
    mountDisk(1);
    // No further answer was queued for the dialog, which stands for Cancel.
    EXPECT_EQ(mediaSlots.disk.fileName, "new.qd");
}

TEST_F(DiskMount, AFileThatExistsButCannotBeReadIsReportedAndKept) {
    struct Case {
        std::string name;
        int row;
    };
    std::vector<Case> cases = {{"fifo.fd", rowNotRegular}, {"folder.fd", rowFolder}};
    ASSERT_EQ(mkfifo(pathOf("fifo.fd").c_str(), 0600), 0);
    std::filesystem::create_directory(pathOf("folder.fd"));
    const bool locked = geteuid() != 0; // the superuser reads any file
    if (locked) {
        writeFile(pathOf("locked.fd"), {7, 7, 7});
        chmod(pathOf("locked.fd").c_str(), 0);
        cases.push_back({"locked.fd", rowDiskFileError});
    }
    for (const Case& c : cases) {
        fakeHost.postedWarnings.clear();
        EXPECT_FALSE(mountDiskFile(pathOf(c.name))) << c.name;
        EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{c.row}) << c.name;
        EXPECT_FALSE(diskMounted()) << c.name;
        EXPECT_EQ(mediaSlots.disk.directory, startFolder);
    }
    struct stat info {};
    ASSERT_EQ(lstat(pathOf("fifo.fd").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    if (locked) {
        chmod(pathOf("locked.fd").c_str(), 0600);
        EXPECT_EQ(readFile(pathOf("locked.fd")), (std::vector<uint8_t>{7, 7, 7}));
    }
}

TEST_F(DiskMount, WhatTheMo5WroteReachesTheFileOnUnmountAndOnlyThen) {
    mountImage("d.fd", 163840, {0x11});
    // Unmodified, nothing is written back: a change made to the file meanwhile stays.
    writeFile(pathOf("d.fd"), std::vector<uint8_t>(163840, 0x22));
    unmountDisk();
    // The mounted copy began with 0x11; finding that value here would mean an unchanged image had
    // been written out.
    EXPECT_EQ(readFile(pathOf("d.fd"))[0], 0x22);
    EXPECT_FALSE(diskMounted());
    EXPECT_EQ(diskImage.writeProtected, 1);
    EXPECT_EQ(fakeHost.statusTexts[3], "");

    mountImage("d.fd", 163840);
    writeFirstSector(0x33);
    // Without this mark the unmount writes nothing, and the checks below would blame the wrong
    // step.
    ASSERT_EQ(diskImage.modified, 1);
    unmountDisk();
    const std::vector<uint8_t> saved = readFile(pathOf("d.fd"));
    ASSERT_EQ(saved.size(), 163840u);
    EXPECT_EQ(saved[0], 0x33);
    EXPECT_EQ(saved[255], 0x33);
    // The sector covers bytes 0 to 255, so byte 256 keeps the zero it was mounted with.
    EXPECT_EQ(saved[256], 0x00);
    EXPECT_TRUE(fakeHost.boxes.empty());
}

TEST_F(DiskMount, AnImageThatCouldNotBeWrittenBackStaysInMemoryUntilTheUserLetsItGo) {
    changedDiskWhoseFolderIsGone();
    // A hard reset says so and keeps the changes.
    mountDisk(0);
    // The write back fails because the folder is gone. Reading the slot's file again would have
    // lost the changes, so the image stays as it is.
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowDiskFileError});
    EXPECT_TRUE(diskMounted());
    EXPECT_EQ(diskImage.modified, 1);
    EXPECT_EQ(diskImage.data[0], 0x66);

    // Unmounting or loading another asks first; Cancel keeps the image.
    writeFile(pathOf("other.fd"), {1});
    // One answer for the unmount and one for the mount that follows.
    fakeHost.boxAnswers = {boxCancel, boxCancel};
    unmountDisk();
    // Returns true although other.fd was not mounted: the user's Cancel does not count as a
    // failure.
    EXPECT_TRUE(mountDiskFile(pathOf("other.fd")));
    ASSERT_EQ(fakeHost.boxes.size(), 2u);
    EXPECT_EQ(fakeHost.boxes[0].text, std::string(messageText(rowDropUnsavedDisk, 0)));
    EXPECT_EQ(fakeHost.boxes[1].buttons, BoxButtons::okCancel);
    EXPECT_EQ(mediaSlots.disk.fileName, "d.fd");
    EXPECT_EQ(diskImage.data[0], 0x66);

    // OK lets it go.
    fakeHost.boxAnswers = {boxOk};
    EXPECT_TRUE(mountDiskFile(pathOf("other.fd")));
    EXPECT_EQ(mediaSlots.disk.fileName, "other.fd");
    EXPECT_EQ(diskImage.data[0], 1);
    // The new image starts unchanged; a mark left from the dropped disk would have other.fd
    // written without need.
    EXPECT_EQ(diskImage.modified, 0);
}

TEST_F(DiskMount, AFileLongerThanTheBufferStaysProtected) {
    // One byte more than the buffer holds. The image in memory is cut to diskBufferSize, so it is
    // not the whole file.
    writeFile(pathOf("big.fd"), std::vector<uint8_t>(diskBufferSize + 1, 0x44));
    nameDiskInSlot(folder, "big.fd");
    // A hard reset otherwise keeps the slot's protection; here the mount must override it.
    diskImage.writeProtected = 0;
    mountDisk(0);
    ASSERT_TRUE(diskMounted());
    EXPECT_EQ(diskImage.length, diskBufferSize);
    EXPECT_EQ(diskImage.writeProtected, 1);
    EXPECT_FALSE(setDiskWriteProtected(0));
    EXPECT_EQ(diskImage.writeProtected, 1);
    // One warning for the mount and the refused change of protection together.
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowDiskFileError});
}

// Two programs writing one disk would each overwrite the other's work: a writable disk holds the lock of
// its file, through write-backs and hard resets, and one that another program holds stays protected.
TEST_F(DiskMount, ADiskAnotherProgramWritesStaysProtectedAndSaysSo) {
    writeFile(pathOf("d.fd"), std::vector<uint8_t>(163840, 0));
    const int other = lockAsAnotherProgram(pathOf("d.fd"));
    ASSERT_GE(other, 0);
    ASSERT_TRUE(mountDiskFile(pathOf("d.fd")));
    EXPECT_FALSE(setDiskWriteProtected(0));
    EXPECT_EQ(diskImage.writeProtected, 1);
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowInUse});
    // A hard reset that finds the disk writable in the settings finds it in use too.
    fakeHost.postedWarnings.clear();
    diskImage.writeProtected = 0;
    mountDisk(0);
    EXPECT_EQ(diskImage.writeProtected, 1);
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowInUse});
    close(other);

    fakeHost.postedWarnings.clear();
    EXPECT_TRUE(setDiskWriteProtected(0));
    writeFirstSector(0x66);
    fakeHost.postedWarnings.clear(); // no controller is chosen, which the service says
    ASSERT_TRUE(writeBackDisk());
    EXPECT_EQ(readFile(pathOf("d.fd"))[0], 0x66);
    EXPECT_TRUE(lockedForOtherPrograms(pathOf("d.fd")));
    mountDisk(0);
    EXPECT_EQ(diskImage.writeProtected, 0);
    EXPECT_TRUE(lockedForOtherPrograms(pathOf("d.fd")));
    // Protected again, it keeps the lock while mounted (what was written may still go back).
    setDiskWriteProtected(1);
    EXPECT_TRUE(lockedForOtherPrograms(pathOf("d.fd")));
    unmountDisk();
    EXPECT_FALSE(lockedForOtherPrograms(pathOf("d.fd")));
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
}

TEST_F(DiskMount, TemporaryFilesLeftBesideTheImageGoAtItsMount) {
    writeFile(pathOf("d.fd"), {1});
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    writeFile(temporaryNamePrefix(pathOf("d.fd")) + std::to_string(gone) + "-3", {1});
    ASSERT_TRUE(mountDiskFile(pathOf("d.fd")));
    EXPECT_EQ(entries(folder), std::vector<std::string>{"d.fd"});
}

TEST_F(DiskMount, APathTooLongForTheSettingsIsRefused) {
    std::string deep = folder;
    // Adds 41 characters a turn. The parts stay short and the whole path grows, so the file can be
    // created and read, and the length of its path is the reason for the refusal.
    while (deep.size() < size_t(maxSlotPathLength))
        deep += std::string(40, 'f') + "/";
    std::filesystem::create_directories(deep);
    writeFile(deep + "d.fd", {1});
    EXPECT_FALSE(mountDiskFile(deep + "d.fd"));
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowDiskFileError});
    EXPECT_FALSE(diskMounted());
}

// The sector data alone, in archive order, without headers, CRC or XOR. The sizes must stay the
// same as in sapArchive, or the comparison means nothing.
std::vector<uint8_t> imageOfSap(int format) {
    const int sectorSize = format == 1 ? 256 : 128;
    const int sectors = (format == 1 ? 80 : 40) * 16;
    std::vector<uint8_t> image;
    for (int s = 0; s < sectors; ++s)
        for (int i = 0; i < sectorSize; ++i)
            image.push_back(uint8_t(s + i));
    return image;
}

TEST_F(DiskMount, AnArchiveIsConvertedByteForByteAndTheImageMounted) {
    struct Case {
        int format;
        size_t length;
        int kind;
    } cases[] = {{1, 327680, kindDoubleDensity}, {2, 81920, kindSingleDensity}};
    for (const Case& c : cases) {
        const std::string name = "f" + std::to_string(c.format);
        writeFile(pathOf(name + ".sap"), sapArchive(c.format));
        ASSERT_TRUE(mountDiskFile(pathOf(name + ".sap"))) << c.format;
        // The slot names the new image, not the archive, so a later reset mounts the image
        // directly.
        EXPECT_EQ(mediaSlots.disk.fileName, name + ".fd");
        const std::vector<uint8_t> image = readFile(pathOf(name + ".fd"));
        EXPECT_EQ(image.size(), c.length);
        EXPECT_TRUE(image == imageOfSap(c.format)) << "format " << c.format;
        EXPECT_EQ(diskImage.kind, c.kind);
        EXPECT_EQ(diskImage.length, int32_t(c.length));
        EXPECT_EQ(readFile(pathOf(name + ".sap")), sapArchive(c.format)) << "the archive is left as it was";
    }
}

TEST_F(DiskMount, ACapitalNameIsConvertedToItsLowerCaseBesideItInItsOwnFolder) {
    std::filesystem::create_directory(pathOf("Jeux"));
    writeFile(pathOf("Jeux/GAME.SAP"), sapArchive(1));
    ASSERT_TRUE(mountDiskFile(pathOf("Jeux/GAME.SAP")));
    EXPECT_EQ(mediaSlots.disk.directory, pathOf("Jeux/"));
    // The file's name is put in lower case, while its folder keeps its capital.
    EXPECT_EQ(mediaSlots.disk.fileName, "game.fd");
    EXPECT_EQ(entries(pathOf("Jeux")), (std::vector<std::string>{"GAME.SAP", "game.fd"}));
    EXPECT_EQ(fakeHost.statusTexts[3], "(R)\u00B0  game.fd");
}

TEST_F(DiskMount, AnExistingImageOfTheSameNameIsNeverOverwritten) {
    // With game.fd and game-1.fd taken, the next free name is game-2.fd.
    writeFile(pathOf("game.fd"), {1, 2, 3});
    writeFile(pathOf("game-1.fd"), {4});
    writeFile(pathOf("game.sap"), sapArchive(2));
    ASSERT_TRUE(mountDiskFile(pathOf("game.sap")));
    EXPECT_EQ(mediaSlots.disk.fileName, "game-2.fd");
    EXPECT_EQ(readFile(pathOf("game.fd")), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(readFile(pathOf("game-1.fd")), (std::vector<uint8_t>{4}));
    EXPECT_EQ(readFile(pathOf("game-2.fd")), imageOfSap(2));
}

TEST_F(DiskMount, ARefusedArchiveSaysWhatIsWrongAndLeavesTheDiskInTheDrive) {
    // The disk in the drive, changed by the MO5 and not written back yet.
    writeFile(pathOf("work.fd"), std::vector<uint8_t>(163840, 0));
    ASSERT_TRUE(mountDiskFile(pathOf("work.fd")));
    setDiskWriteProtected(0);
    writeFirstSector(0x66);

    std::vector<uint8_t> foreign = sapArchive(1);
    foreign[10] = 'x';
    std::vector<uint8_t> unknownFormat = sapArchive(1);
    unknownFormat[0] = 3;
    // A name as long as a name may be: its image's name fits, but the next one ("-1.fd") does not.
    const std::string longName = std::string(251, 'g');
    writeFile(pathOf(longName + ".fd"), {1});
    std::filesystem::create_directory(pathOf("folder.sap"));
    ASSERT_EQ(mkfifo(pathOf("pipe.sap").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string name;
        std::vector<uint8_t> bytes; // written to the name first, unless it is left as it is
        bool write;
        int row;
        MountRefusal refusal;
        bool writtenBack = false; // the archive was good, its image could not be made
    } cases[] = {
        {"a missing archive", "gone.sap", {}, false, 345, MountRefusal::missing},
        {"a folder", "folder.sap", {}, false, 346, MountRefusal::notRegular},
        {"a FIFO", "pipe.sap", {}, false, 347, MountRefusal::notRegular},
        {"an empty file", "bad.sap", {}, true, 348, MountRefusal::empty},
        {"three bytes", "bad.sap", {1, 2, 3}, true, 349, MountRefusal::unconverted},
        {"another header", "bad.sap", foreign, true, 349, MountRefusal::unconverted},
        {"a format of 3", "bad.sap", unknownFormat, true, 350, MountRefusal::unconverted},
        {"the last byte missing", "bad.sap", sapArchive(1, 1), true, 351, MountRefusal::unconverted},
        {"sectors missing", "bad.sap", sapArchive(2, 200), true, 351, MountRefusal::unconverted},
        {"no name for its image", longName + ".SAP", sapArchive(2), true, 352, MountRefusal::unwritable,
         true},
    };
    for (const Case& c : cases) {
        if (c.write) writeFile(pathOf(c.name), c.bytes);
        const std::vector<std::string> before = entries(folder);
        fakeHost.postedWarnings.clear();
        EXPECT_TRUE(mountDiskFile(pathOf(c.name))) << c.what << ": the drive keeps its disk";
        EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{c.row}) << c.what;
        EXPECT_EQ(mountRefusals[slotDisk], c.refusal) << c.what;
        EXPECT_EQ(mediaSlots.disk.fileName, "work.fd") << c.what;
        EXPECT_EQ(diskImage.data[0], 0x66) << c.what;
        // Only an archive that could be read has the disk written back before its image is made.
        EXPECT_EQ(diskImage.modified, c.writtenBack ? 0 : 1) << c.what;
        EXPECT_EQ(readFile(pathOf("work.fd"))[0], c.writtenBack ? 0x66 : 0) << c.what;
        EXPECT_EQ(diskImage.writeProtected, 0) << c.what;
        EXPECT_EQ(entries(folder), before) << c.what << ": no image is made";
        if (c.write) {
            EXPECT_EQ(readFile(pathOf(c.name)), c.bytes) << c.what;
        }
    }
    // Each says what is wrong with the archive, in the three languages, and that the drive stays.
    for (int row = 345; row <= 352; ++row)
        EXPECT_NE(std::string(messageText(row, 1)).find("The drive stays as it was."), std::string::npos)
            << row;
}

TEST_F(DiskMount, AnArchiveMountedAgainTakesTheImageItMadeUntilThatImageChanges) {
    writeFile(pathOf("game.sap"), sapArchive(2));
    ASSERT_TRUE(mountDiskFile(pathOf("game.sap")));
    EXPECT_EQ(mediaSlots.disk.fileName, "game.fd");
    ASSERT_TRUE(mountDiskFile(pathOf("game.sap")));
    EXPECT_EQ(mediaSlots.disk.fileName, "game.fd") << "the same image, taken again";
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"game.fd", "game.sap"}));

    // The MO5 writes on it: the next conversion makes a new image, and keeps taking that one.
    setDiskWriteProtected(0);
    writeFirstSector(0x66);
    ASSERT_TRUE(mountDiskFile(pathOf("game.sap")));
    EXPECT_EQ(mediaSlots.disk.fileName, "game-1.fd");
    EXPECT_EQ(readFile(pathOf("game.fd"))[0], 0x66) << "written back first, and kept";
    ASSERT_TRUE(mountDiskFile(pathOf("game.sap")));
    EXPECT_EQ(mediaSlots.disk.fileName, "game-1.fd");
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"game-1.fd", "game.fd", "game.sap"}));
    EXPECT_EQ(readFile(pathOf("game-1.fd")), imageOfSap(2));
}

// Only a name ending in .sap is converted; an archive under another name is no raw image either: mounted
// raw, the MO5 would read its headers as sectors and a write-back would make it neither.
TEST_F(DiskMount, AnArchiveOfAnotherNameIsRefusedForWhatItIs) {
    writeFile(pathOf("archive.bin"), sapArchive(2));
    EXPECT_FALSE(mountDiskFile(pathOf("archive.bin")));
    EXPECT_FALSE(diskMounted());
    EXPECT_EQ(mountRefusals[slotDisk], MountRefusal::otherKind);
    ASSERT_EQ(fakeHost.postedWarnings.size(), 1u);
    EXPECT_NE(warningText(fakeHost.postedWarnings[0])
                  .find("archive.bin\nC'est une archive de disquette SAP, pas une image de disquette.\n"),
              std::string::npos);
    EXPECT_EQ(entries(folder), std::vector<std::string>{"archive.bin"});
}

} // namespace
