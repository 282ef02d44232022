// File > Recent files: the list kept in the state folder, most recent first, at most ten; a file that
// is gone said to be gone and taken off.

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "../support/fake_host.h"
#include "../support/folder_test.h"
#include "../support/machine_state.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "ui/media_window.h"
#include "ui/message_table.h"
#include "ui/recent_media.h"

namespace {

class RecentMedia : public FolderTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, since the lines below build their paths on `folder`.
        FolderTest::SetUp();
        installFakeHost();
        enterMachineFolder(folder);
        options.language = 1;
        listFile = folder + "state/vexmir/" + recentMediaFileName;
        useRecentMediaFile(listFile);
    }
    void TearDown() override { leaveMachineFolder(); }

    // Reads the file itself, not the list in memory, so a test can tell that a change has reached
    // the disk.
    std::string listed() const {
        const std::vector<uint8_t> bytes = readFile(listFile);
        return std::string(bytes.begin(), bytes.end());
    }

    std::string listFile;
};

} // namespace

TEST_F(RecentMedia, TheLastOpenedComeFirstEachOnceTenAtMostAndTheyAreKept) {
    // Twelve paths for ten places: g0 and g1 fall off, g11 to g2 remain. Remembering g5 again
    // moves it, so the count stays ten: g5, then the nine others from g11 down to g2.
    for (int i = 0; i < 12; ++i)
        rememberRecentMedium("/games/g" + std::to_string(i) + ".k7");
    rememberRecentMedium("/games/g5.k7"); // again: to the top, not twice (g2 stays, g0 and g1 went)
    std::vector<std::string> expected = {"/games/g5.k7"};
    for (int i = 11; i >= 2; --i)
        if (i != 5) expected.push_back("/games/g" + std::to_string(i) + ".k7");
    EXPECT_EQ(recentMedia(), expected);
    // Written at once, its folder made, one path a line; read back by the next session.
    std::string lines;
    for (const std::string& path : expected)
        lines += path + "\n";
    EXPECT_EQ(listed(), lines);
    // With no file the list is empty in memory, so the equality after the return to `listFile` can
    // come only from reading the file.
    useRecentMediaFile("");
    EXPECT_TRUE(recentMedia().empty());
    useRecentMediaFile(listFile);
    EXPECT_EQ(recentMedia(), expected);
}

TEST_F(RecentMedia, OnlyPathsTheListCanHoldAreKeptAndOnlyWhenItHasAFile) {
    rememberRecentMedium("relative.k7");
    rememberRecentMedium("/odd\nname.k7"); // would be two lines
    rememberRecentMedium("");
    EXPECT_TRUE(recentMedia().empty());
    // A refused path must not create the file either.
    EXPECT_FALSE(exists(listFile));
    useRecentMediaFile("");
    // A path of the accepted kind, so only the lack of a list file can keep it out.
    rememberRecentMedium("/games/a.k7");
    EXPECT_TRUE(recentMedia().empty());
    EXPECT_FALSE(exists(listFile));
}

TEST_F(RecentMedia, AListFileOfAnotherShapeGivesWhatMakesSense) {
    writeFile(pathOf("list"), {});
    // Five lines give two entries: the empty line, the relative path and the second /a.k7 are
    // dropped, and /b.fd counts although no newline ends it.
    writeText(pathOf("list"), "/a.k7\n\nrelative.k7\n/a.k7\n/b.fd");
    useRecentMediaFile(pathOf("list"));
    EXPECT_EQ(recentMedia(), (std::vector<std::string>{"/a.k7", "/b.fd"}));
    useRecentMediaFile(folder); // a folder, not a list
    EXPECT_TRUE(recentMedia().empty());
    useRecentMediaFile(pathOf("missing"));
    EXPECT_TRUE(recentMedia().empty());
}

TEST_F(RecentMedia, TwoProgramsAtOnceKeepEachOthersFiles) {
    rememberRecentMedium("/games/mine.k7");
    writeText(listFile, "/games/theirs.k7\n/games/mine.k7\n"); // the other program's change
    // The file must be read again before the new path is added: writing out a list in memory that
    // knows only mine.k7 would lose theirs.k7. The other program's two lines keep their order
    // below the new one.
    rememberRecentMedium("/games/new.fd");
    EXPECT_EQ(recentMedia(),
              (std::vector<std::string>{"/games/new.fd", "/games/theirs.k7", "/games/mine.k7"}));
}

TEST_F(RecentMedia, AGoneFileIsToldAndTakenOffAndAnOpenedOneGoesToTheTop) {
    writeFile(pathOf("here.k7"), std::vector<uint8_t>(64, 0x01));
    rememberRecentMedium(pathOf("here.k7"));
    // This file is never made: a path is remembered without having to exist, and its absence is
    // noticed only on opening.
    rememberRecentMedium(pathOf("gone.k7"));
    EXPECT_FALSE(openRecentMedium(pathOf("gone.k7"), false));
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(fakeHost.boxes[0].text,
              pathOf("gone.k7") + "\nis gone: it is taken off the list of recent files.");
    EXPECT_EQ(recentMedia(), std::vector<std::string>{pathOf("here.k7")});
    EXPECT_EQ(listed(), pathOf("here.k7") + "\n");

    // Pushes here.k7 down to second place, so finding it at the front below proves that opening it
    // moved it.
    rememberRecentMedium(pathOf("other.k7"));
    EXPECT_TRUE(openRecentMedium(pathOf("here.k7"), false));
    EXPECT_EQ(mediaSlots.tape.path(), pathOf("here.k7"));
    EXPECT_EQ(tapeImage.length, 64);
    EXPECT_EQ(recentMedia().front(), pathOf("here.k7"));
    // Still the one box about gone.k7: an open that succeeds shows none.
    EXPECT_EQ(fakeHost.boxes.size(), 1u);
}

// The Load button of each medium in the removable-media window: the file picked in its dialog goes to
// the top once it is in the slot; a dialog cancelled adds nothing.
TEST_F(RecentMedia, AFileLoadedInTheMediaWindowGoesToTheTop) {
    const struct {
        const char* name;
        void (*load)();
        std::vector<uint8_t> bytes;
    } media[] = {
        {"game.k7", loadTape, std::vector<uint8_t>(64, 0x01)},
        {"game.fd", loadDisk, std::vector<uint8_t>(2560, 0xE5)},
        {"game.rom", loadCartridge, std::vector<uint8_t>(4096, 0x12)},
        {"card.sd", loadSdCard, std::vector<uint8_t>(4096, 0xE5)},
    };
    for (const auto& medium : media) {
        writeFile(pathOf(medium.name), medium.bytes);
        fakeHost.fileDialogAnswers = {pathOf(medium.name)};
        medium.load();
        // Stops the test on an empty list, where front() would be undefined.
        ASSERT_FALSE(recentMedia().empty()) << medium.name;
        EXPECT_EQ(recentMedia().front(), pathOf(medium.name)) << medium.name;
    }
    EXPECT_EQ(recentMedia().size(), 4u);
    for (const auto& medium : media) {
        fakeHost.fileDialogAnswers = {""};
        medium.load();
        // card.sd was loaded last, so it stays in front; a cancelled tape, disk or cartridge load
        // that still added its file would displace it.
        EXPECT_EQ(recentMedia().front(), pathOf("card.sd")) << medium.name << " cancelled";
    }
}

TEST_F(RecentMedia, AFileThereButUnopenableIsToldAsAnyOtherAndStays) {
    rememberRecentMedium(folder + "folder.k7");
    // A folder under the remembered name: the path exists, so it is not gone, yet it cannot be
    // opened as a tape.
    ASSERT_EQ(mkdir((folder + "folder.k7").c_str(), 0700), 0);
    EXPECT_FALSE(openRecentMedium(folder + "folder.k7", false));
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    // rfind from position 0 matches only at the very start, so the text must begin with the path
    // and the error; what follows is left open.
    EXPECT_EQ(fakeHost.boxes[0].text.rfind(folder + "folder.k7\nK7 file open error", 0), 0u);
    EXPECT_EQ(recentMedia(), std::vector<std::string>{folder + "folder.k7"});
}

TEST_F(RecentMedia, ClearingEmptiesTheListAndItsFile) {
    rememberRecentMedium("/games/a.k7");
    clearRecentMedia();
    EXPECT_TRUE(recentMedia().empty());
    // A clear in memory alone would be undone by the next reading of the file.
    EXPECT_EQ(listed(), "");
}
