// The media paths a snapshot file brings back are the snapshot's, not the user's: restoring it writes
// no file, a write-back to such a path asks first (or is refused, in the runner), and a path that holds
// no file of its medium's kind is not mounted.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "machine_run_fixture.h"
#include "media/disk.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/snapshot.h"
#include "persist/snapshot_paths.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int rowTapeNotMounted = 468;
constexpr int rowDiskNotMounted = 469;

class SnapshotPaths : public MachineRunTest {
  protected:
    void SetUp() override {
        MachineRunTest::SetUp();
        powerOn(frameCounterProgram, frameCounterIrq);
        writeFile(pathOf("victim.k7"), {'V', 'V', 'V'});
    }
    // A snapshot made, in another session, with `tape` as its tape, writable and changed in memory; then
    // this session starts afresh, the user's own tape in the recorder.
    void snapshotNaming(const std::string& tape, const std::string& disk = {}) {
        mediaSlots.tape = {folder, tape};
        tapeImage.data.assign(4096, 0);
        tapeImage.data[0] = 'S';
        tapeImage.length = 1;
        tapeImage.mounted = 1;
        tapeImage.modified = 1;
        tapeImage.writeProtected = 0;
        mediaSlots.disk = {disk.empty() ? std::string() : folder, disk};
        ASSERT_TRUE(saveSnapshot(pathOf("s.mrx")).ok);
        tapeImage.modified = 0;
        mediaSlots.disk = {};
        forgetSessionPaths();
        writeFile(pathOf("mine.k7"), {'M'});
        mediaSlots.tape = {folder, "mine.k7"};
        mountTape(0);
        fakeHost.boxes.clear();
        fakeHost.postedWarnings.clear();
    }
    // What the MO5 saving a byte does to the tape.
    static void mo5Writes(uint8_t byte) {
        tapeImage.position = 0;
        storeTapeByte(byte);
    }
};

TEST_F(SnapshotPaths, RestoringASnapshotWritesNoFileByItself) {
    snapshotNaming("victim.k7");
    ASSERT_TRUE(loadSnapshot(pathOf("s.mrx")).ok);
    EXPECT_EQ(mediaSlots.tape.fileName, "victim.k7");
    EXPECT_EQ(tapeImage.data[0], 'S');
    EXPECT_EQ(tapeImage.modified, 0);
    // Unloading, a hard reset, the end of the session: nothing to write back.
    EXPECT_TRUE(writeBackTape());
    unmountTape();
    EXPECT_EQ(readFile(pathOf("victim.k7")), (Bytes{'V', 'V', 'V'}));
    EXPECT_TRUE(fakeHost.boxes.empty());
}

// Once the MO5 writes to the tape, its write-back to the snapshot's path asks; Cancel writes nothing and
// keeps the changes, OK writes and makes the path the user's.
TEST_F(SnapshotPaths, AWriteBackToAPathOnlyTheSnapshotNamedAsksFirst) {
    snapshotNaming("victim.k7");
    ASSERT_TRUE(loadSnapshot(pathOf("s.mrx")).ok);
    mo5Writes('X');
    fakeHost.boxAnswers.push_back(boxCancel);
    EXPECT_FALSE(writeBackTape());
    EXPECT_EQ(tapeImage.modified, 1);
    EXPECT_EQ(readFile(pathOf("victim.k7")), (Bytes{'V', 'V', 'V'}));
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_NE(fakeHost.boxes[0].text.find(pathOf("victim.k7")), std::string::npos) << fakeHost.boxes[0].text;
    EXPECT_EQ(fakeHost.boxes[0].buttons, BoxButtons::okCancel);

    fakeHost.boxAnswers.push_back(boxOk);
    EXPECT_TRUE(writeBackTape());
    EXPECT_EQ(readFile(pathOf("victim.k7")), (Bytes{'X'}));
    mo5Writes('Y');
    EXPECT_TRUE(writeBackTape());
    EXPECT_EQ(fakeHost.boxes.size(), 2u) << "asked once, then the user's";
    EXPECT_EQ(readFile(pathOf("victim.k7")), (Bytes{'Y'}));

    // Where nobody can be asked, the write-back is refused; a link to the same file is the same file.
    std::filesystem::create_symlink(pathOf("victim.k7"), pathOf("link.k7"));
    snapshotNaming("link.k7");
    snapshotPathWrites = SnapshotPathWrites::refuse;
    ASSERT_TRUE(loadSnapshot(pathOf("s.mrx")).ok);
    mo5Writes('Z');
    EXPECT_FALSE(writeBackTape());
    EXPECT_TRUE(fakeHost.boxes.empty());
    EXPECT_EQ(readFile(pathOf("victim.k7")), (Bytes{'Y'}));
}

// A file the user gave in this session stays theirs when a snapshot names it too.
TEST_F(SnapshotPaths, ThePathsTheUserGaveAreTheirsWhateverTheSnapshotSays) {
    snapshotNaming("victim.k7");
    fakeHost.fileDialogAnswers.push_back(pathOf("victim.k7"));
    mountTape(1);
    ASSERT_TRUE(loadSnapshot(pathOf("s.mrx")).ok);
    mo5Writes('X');
    EXPECT_TRUE(writeBackTape());
    EXPECT_TRUE(fakeHost.boxes.empty());
    EXPECT_EQ(readFile(pathOf("victim.k7")), (Bytes{'X'}));
    EXPECT_FALSE(namedOnlyBySnapshot(pathOf("victim.k7")));
}

// A path that holds no tape (a folder, a FIFO, a file of another kind) is not mounted at all; nor is a
// disk path that holds no disk.
TEST_F(SnapshotPaths, APathThatHoldsNoFileOfItsMediumsKindIsNotMounted) {
    std::filesystem::create_directory(pathOf("folder.k7"));
    ASSERT_EQ(mkfifo(pathOf("pipe.k7").c_str(), 0666), 0);
    writeFile(pathOf("settings.ini"), {1});
    writeFile(pathOf("d.fd"), Bytes(163840, 0));
    for (const char* tape : {"folder.k7", "pipe.k7", "settings.ini", "missing.k7"}) {
        snapshotNaming(tape);
        ASSERT_TRUE(loadSnapshot(pathOf("s.mrx")).ok) << tape;
        EXPECT_EQ(tapeImage.mounted, 0) << tape;
        EXPECT_TRUE(mediaSlots.tape.fileName.empty()) << tape;
        EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowTapeNotMounted}) << tape;
    }
    for (const char* disk : {"pipe.k7", "victim.k7"}) {
        snapshotNaming("victim.k7", disk);
        ASSERT_TRUE(loadSnapshot(pathOf("s.mrx")).ok) << disk;
        EXPECT_FALSE(diskMounted()) << disk;
        EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowDiskNotMounted}) << disk;
        EXPECT_EQ(tapeImage.mounted, 1) << "the tape is one";
    }
    snapshotNaming("victim.k7", "d.fd");
    ASSERT_TRUE(loadSnapshot(pathOf("s.mrx")).ok);
    EXPECT_TRUE(diskMounted());
    EXPECT_TRUE(namedOnlyBySnapshot(pathOf("d.fd")));
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
    EXPECT_EQ(readFile(pathOf("victim.k7")), (Bytes{'V', 'V', 'V'}));
}

} // namespace
