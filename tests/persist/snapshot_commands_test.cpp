// The numbered files of the quick keys, F11 and F8, F12, and the menu commands that save and restore
// through the file chooser, with their boxes.

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "cpu/cpu6809.h"
#include "machine/memory.h"
#include "persist/media_slots.h"
#include "persist/numbered_names.h"
#include "persist/screenshot.h"
#include "persist/snapshot.h"
#include "persist/snapshot_commands.h"
#include "persist/snapshot_state.h"
#include "ui/main_services.h"
#include "video/present.h"

#include "machine_run_fixture.h"

namespace {

// Runs the quick keys and the menu commands against a fake host, then looks at the traces they
// leave: files in the fixture's folder, message boxes the host recorded, and globals such as
// lastSnapshotPath and paused. SetUp gives every test a machine that has already run 500 samples
// and an empty list of boxes. The quick commands take the first free number for their file, and F8
// restores whatever lastSnapshotPath names, which findLastSnapshot or a successful quick save must
// have set before. The menu commands get their path from the answers queued in fileDialogAnswers
// instead.
class QuickFilesTest : public MachineRunTest {
  protected:
    void SetUp() override {
        MachineRunTest::SetUp();
        powerOn(frameCounterProgram, frameCounterIrq);
        runSamples(500);
        fakeHost.boxes.clear();
    }
    void present(std::initializer_list<int> numbers, const std::string& extension) {
        // One byte makes no valid snapshot, but the numbering goes by names, so it is enough to
        // occupy a number.
        for (int n : numbers)
            writeFile(numberedName(n, extension), {1});
    }
    std::string numbered(int n, const std::string& extension = ".mrx") const {
        return numberedName(n, extension);
    }
};

TEST_F(QuickFilesTest, NumberingTakesTheFirstNameThatNothingHas) {
    struct Case {
        std::vector<int> present;
        int expected;
    };
    // The first gap wins, not the highest number plus one: with 1, 2 and 4 present the answer is
    // 3, and with 2 and 99 it is 1.
    const Case cases[] = {{{}, 1}, {{1, 2, 3, 4, 5}, 6}, {{1, 2, 4}, 3}, {{2, 99}, 1}};
    for (const Case& c : cases) {
        // Files left by the case before would count as taken numbers, so the folder is emptied
        // first.
        for (const std::string& name : entries(folder))
            unlink(pathOf(name).c_str());
        for (int n : c.present)
            writeFile(numbered(n), {1});
        // 0 means that a free name was found and stands in pathBuffer; with all 99 taken the
        // result is 1.
        ASSERT_EQ(findFreeNumberedName(".mrx"), 0);
        EXPECT_EQ(pathBuffer, numbered(c.expected));
    }
    EXPECT_EQ(numbered(7), folder + "vexmir07.mrx");
    // A name held by a dangling link, or by a file that cannot be read, is not free.
    for (const std::string& name : entries(folder))
        unlink(pathOf(name).c_str());
    // The link's target does not exist, so a check that follows links would call number 1 free.
    ASSERT_EQ(symlink("nowhere", numbered(1).c_str()), 0);
    writeFile(numbered(2), {1});
    chmod(numbered(2).c_str(), 0);
    ASSERT_EQ(findFreeNumberedName(".mrx"), 0);
    EXPECT_EQ(pathBuffer, numbered(3));
}

TEST_F(QuickFilesTest, F11SavesUnderTheNextNumberAndF8RestoresIt) {
    // The last snapshot and the next number are separate matters: here the last one is 7, while
    // the next save fills the gap at 1.
    present({3, 7}, ".mrx");
    findLastSnapshot();
    EXPECT_EQ(lastSnapshotPath, numbered(7));

    quickSaveSnapshot();
    EXPECT_EQ(readFile(numbered(1)).size(), snapshotFixedSize + stateBlockSize());
    // The save just made becomes the one F8 restores, although number 7 is still in the folder.
    EXPECT_EQ(lastSnapshotPath, numbered(1));
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(fakeHost.boxes[0].text, numbered(1));
    EXPECT_EQ(fakeHost.boxes[0].caption, "Nouvel état enregistré");
    EXPECT_EQ(fakeHost.boxes[0].buttons, BoxButtons::ok);
    EXPECT_EQ(paused, 0) << "the pause is as it was";

    // Read right after the save, with no samples run in between, so this is the count the snapshot
    // holds.
    const int frames = countedFrames();
    runSamples(3000);
    // If the program had not counted on, finding the old count after F8 would prove nothing.
    ASSERT_NE(countedFrames(), frames);
    setPause(1);
    quickLoadSnapshot();
    EXPECT_EQ(countedFrames(), frames);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(fakeHost.boxes.size(), 1u) << "F8 shows nothing when it works";
}

TEST_F(QuickFilesTest, F8WithNoSnapshotKnownDoesNothing) {
    findLastSnapshot();
    ASSERT_TRUE(lastSnapshotPath.empty());
    const std::vector<uint8_t> before = snapshotNow();
    // Cleared so that a pause made by F8 itself would show: the command must return before it
    // touches the pause.
    fakeHost.pauseMarks.clear();
    quickLoadSnapshot();
    EXPECT_EQ(snapshotNow(), before);
    EXPECT_TRUE(fakeHost.pauseMarks.empty());
    EXPECT_TRUE(fakeHost.boxes.empty());
}

TEST_F(QuickFilesTest, FullScreenQuietsTheConfirmationsButNotTheFailures) {
    fullScreen = 1;
    quickSaveSnapshot();
    quickScreenshot();
    EXPECT_TRUE(exists(numbered(1)));
    EXPECT_TRUE(exists(numbered(1, ".bmp")));
    EXPECT_TRUE(fakeHost.boxes.empty());

    // Saving into a folder that is gone fails, and says so even in full screen.
    startFolder = pathOf("gone/");
    quickSaveSnapshot();
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(fakeHost.boxes[0].caption, "Erreur de fichier d'état");
    quickScreenshot();
    ASSERT_EQ(fakeHost.boxes.size(), 2u);
    EXPECT_EQ(fakeHost.boxes[1].caption, "Erreur d'ouverture du fichier");
}

TEST_F(QuickFilesTest, AFailedSaveShowsTheErrorAndKeepsTheLastSnapshot) {
    present({1}, ".mrx");
    findLastSnapshot();
    // Taken before startFolder changes, because numberedName builds its path from the current
    // startFolder and would name the missing folder afterwards.
    const std::string first = numbered(1);
    // The free name lies in a folder that is gone: the replacement fails.
    startFolder = pathOf("gone/");
    quickSaveSnapshot();
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(fakeHost.boxes[0].caption, "Erreur de fichier d'état");
    EXPECT_EQ(fakeHost.boxes[0].text, startFolder + "vexmir01.mrx\nEcriture du fichier impossible.");
    EXPECT_EQ(lastSnapshotPath, first);
}

TEST_F(QuickFilesTest, AllNinetyNineTakenSaveNothing) {
    // Each extension has its own numbering, so both series must be filled for both commands to
    // fail.
    for (int n = 1; n <= 99; ++n) {
        writeFile(numbered(n), {1});
        writeFile(numbered(n, ".bmp"), {2});
    }
    EXPECT_EQ(findFreeNumberedName(".mrx"), 1);
    quickSaveSnapshot();
    quickScreenshot();
    ASSERT_EQ(fakeHost.boxes.size(), 2u);
    EXPECT_EQ(fakeHost.boxes[0].text, "Le numéro maximal d'état enregistré est 99");
    EXPECT_EQ(fakeHost.boxes[0].caption, "Erreur de fichier d'état");
    EXPECT_EQ(fakeHost.boxes[1].text, "Le numéro maximal de copie d'écran est 99");
    EXPECT_EQ(fakeHost.boxes[1].caption, "Erreur de copie d'écran");
    // Number 50 still holds its single byte: a full series is refused, with no old file
    // overwritten.
    EXPECT_EQ(readFile(numbered(50)), std::vector<uint8_t>{1});
    EXPECT_TRUE(lastSnapshotPath.empty());
}

TEST_F(QuickFilesTest, F12TakesTheFirstFreeScreenshotNumber) {
    present({1, 3}, ".bmp");
    quickScreenshot();
    EXPECT_EQ(readFile(numbered(2, ".bmp")).size(), 290358u);
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(fakeHost.boxes[0].text, numbered(2, ".bmp"));
    EXPECT_EQ(fakeHost.boxes[0].caption, "Nouvelle copie d'écran enregistrée");
}

TEST_F(QuickFilesTest, TheMenuCommandsAskForAFileAndLeaveTheQuickKeysAlone) {
    // Cancel changes nothing.
    fakeHost.fileDialogAnswers = {""};
    // The empty answer stands for Cancel in the file chooser.
    saveSnapshotAs();
    EXPECT_TRUE(entries(folder).empty());
    EXPECT_TRUE(fakeHost.boxes.empty());

    const std::string chosen = pathOf("chosen.mrx");
    fakeHost.fileDialogAnswers = {chosen};
    saveSnapshotAs();
    // The cancelled dialog was recorded too, so the one examined here is the second.
    ASSERT_EQ(fakeHost.fileDialogs.size(), 2u);
    EXPECT_TRUE(fakeHost.fileDialogs[1].saving); // a save dialog, which asks before replacing a file
    EXPECT_EQ(fakeHost.fileDialogs[1].proposedName, "vexmir.mrx");
    EXPECT_EQ(fakeHost.fileDialogs[1].initialFolder, folder);
    EXPECT_EQ(readFile(chosen).size(), snapshotFixedSize + stateBlockSize());
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(fakeHost.boxes[0].caption, "Nouvel état enregistré");

    const int frames = countedFrames();
    runSamples(3000);
    fakeHost.fileDialogAnswers = {chosen};
    loadSnapshotFrom();
    EXPECT_FALSE(fakeHost.fileDialogs.back().saving);
    EXPECT_EQ(countedFrames(), frames);
    ASSERT_EQ(fakeHost.boxes.size(), 2u);
    EXPECT_EQ(fakeHost.boxes[1].text, chosen);
    EXPECT_EQ(fakeHost.boxes[1].caption, "Etat restauré");
    // Neither the menu's save nor its load sets the path, so F8 would still have nothing to
    // restore.
    EXPECT_TRUE(lastSnapshotPath.empty());

    // A foreign file: the error box, not "Snapshot loaded".
    writeFile(pathOf("notes.mrx"), {'h', 'e', 'l', 'l', 'o'});
    fakeHost.fileDialogAnswers = {pathOf("notes.mrx")};
    loadSnapshotFrom();
    ASSERT_EQ(fakeHost.boxes.size(), 3u);
    EXPECT_EQ(fakeHost.boxes[2].caption, "Erreur de fichier d'état");
    EXPECT_EQ(fakeHost.boxes[2].text, pathOf("notes.mrx") + "\nCe fichier n'est pas un état VEXMIR.");

    fakeHost.fileDialogAnswers = {pathOf("picture.bmp")};
    saveScreenshotAs();
    EXPECT_TRUE(fakeHost.fileDialogs.back().saving);
    EXPECT_EQ(fakeHost.fileDialogs.back().proposedName, "vexmir.bmp");
    EXPECT_EQ(readFile(pathOf("picture.bmp")).size(), 290358u);
    ASSERT_EQ(fakeHost.boxes.size(), 4u);
    EXPECT_EQ(fakeHost.boxes[3].caption, "Nouvelle copie d'écran enregistrée");
}

} // namespace
