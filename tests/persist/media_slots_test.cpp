/*
 * Checks how a path ends up in a media slot and how the start folder is recorded. storeSlotPath
 * takes its input from the global pathBuffer, splits it into directory and file name, and stores
 * both in the slot of mediaSlots that the number selects. A path without a separator falls back to
 * startFolder, which recordStartFolder fills from the current directory. As these are globals,
 * each case sets them anew.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "persist/media_slots.h"
#include "persist_fixture.h"

namespace {

class MediaSlotsTest : public PersistTest {};

TEST_F(MediaSlotsTest, SplitsThePathAtItsLastSeparator) {
    struct Case {
        std::string path, directory, fileName;
    } cases[] = {
        {"/games/demo.k7", "/games/", "demo.k7"},
        {"/x.k7", "/", "x.k7"},
        {"/games/", "/games/", ""},
        {"/a/b.c/d", "/a/b.c/", "d"},
        // No separator at all, the empty path included: the start folder with one more separator.
        {"", folder + "/", ""},
        {"demo.k7", folder + "/", ""},
    };
    for (const Case& c : cases) {
        mediaSlots = MediaSlots{};
        pathBuffer = c.path;
        storeSlotPath(slotTape);
        EXPECT_EQ(mediaSlots.tape.directory, c.directory) << c.path;
        EXPECT_EQ(mediaSlots.tape.fileName, c.fileName) << c.path;
    }
}

TEST_F(MediaSlotsTest, EachSlotNumberFillsItsOwnSlotAndOthersDoNothing) {
    // The slot numbers start at 1, so index 0 is only a filler. The cf slot is not reached by any
    // number tried here.
    MediaSlot MediaSlots::*const bySlot[] = {nullptr, &MediaSlots::tape, &MediaSlots::disk,
                                             &MediaSlots::cartridge, &MediaSlots::sd};
    for (int slot = 1; slot <= 4; ++slot) {
        mediaSlots = MediaSlots{};
        pathBuffer = "/media/file.bin";
        storeSlotPath(slot);
        EXPECT_EQ((mediaSlots.*bySlot[slot]).path(), "/media/file.bin") << slot;
        // Counting the filled slots, cf included, catches a path that was also stored in a second
        // slot.
        int filled = 0;
        for (const MediaSlot* s :
             {&mediaSlots.tape, &mediaSlots.disk, &mediaSlots.cartridge, &mediaSlots.sd, &mediaSlots.cf})
            filled += !s->path().empty();
        EXPECT_EQ(filled, 1) << slot;
    }
    for (int slot : {0, 5, -1, 99}) {
        mediaSlots = MediaSlots{};
        pathBuffer = "/media/file.bin";
        storeSlotPath(slot);
        for (const MediaSlot* s :
             {&mediaSlots.tape, &mediaSlots.disk, &mediaSlots.cartridge, &mediaSlots.sd, &mediaSlots.cf})
            EXPECT_TRUE(s->path().empty()) << slot;
        EXPECT_EQ(pathBuffer, "/media/file.bin") << slot;
    }
}

TEST_F(MediaSlotsTest, TheStartFolderIsTheCurrentDirectoryWithATrailingSeparator) {
    const std::string previous = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(folder.c_str()), 0);
    startFolder.clear();
    EXPECT_TRUE(recordStartFolder());
    // The system reports the current directory with symbolic links resolved, while the path of the
    // temporary folder may contain some.
    EXPECT_EQ(startFolder, std::filesystem::canonical(folder).string() + "/");
    // The root already ends in a separator, and a second one must not be added.
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_TRUE(recordStartFolder());
    EXPECT_EQ(startFolder, "/");
    ASSERT_EQ(chdir(previous.c_str()), 0);
}

} // namespace
