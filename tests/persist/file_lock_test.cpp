#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "../support/file_locks.h"
#include "../support/folder_test.h"
#include "persist/file_lock.h"
#include "persist/media_slots.h"
#include "persist/replace_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

class FileLock : public FolderTest {
  protected:
    void TearDown() override {
        for (const int slot : {slotTape, slotDisk, slotSd})
            unlockMediumFile(slot);
    }
};

TEST_F(FileLock, AMediumIsLockedUntilItGoesAndAFileLockedElsewhereIsInUse) {
    writeFile(pathOf("t.k7"), {1});
    writeFile(pathOf("d.fd"), {2});
    EXPECT_EQ(lockMediumFile(slotTape, pathOf("t.k7")), LockOutcome::locked);
    EXPECT_TRUE(lockedForOtherPrograms(pathOf("t.k7")));
    // The same file again (a hard reset mounts it again) keeps the lock.
    EXPECT_EQ(lockMediumFile(slotTape, pathOf("t.k7")), LockOutcome::locked);
    // Another slot is another holder: it finds the file in use, as another program would.
    EXPECT_EQ(lockMediumFile(slotDisk, pathOf("t.k7")), LockOutcome::inUse);
    EXPECT_FALSE(holdsMediumLock(slotDisk, pathOf("t.k7")));
    EXPECT_TRUE(holdsMediumLock(slotTape, pathOf("t.k7")));
    // Another file for the slot: the first one's lock goes.
    EXPECT_EQ(lockMediumFile(slotTape, pathOf("d.fd")), LockOutcome::locked);
    EXPECT_FALSE(lockedForOtherPrograms(pathOf("t.k7")));
    unlockMediumFile(slotTape);
    EXPECT_FALSE(lockedForOtherPrograms(pathOf("d.fd")));
    EXPECT_FALSE(holdsMediumLock(slotTape, pathOf("d.fd")));
    // What is not a regular file takes no lock, and is never waited on.
    ASSERT_EQ(mkfifo(pathOf("pipe.k7").c_str(), 0666), 0);
    alarm(10);
    EXPECT_EQ(lockMediumFile(slotTape, pathOf("pipe.k7")), LockOutcome::unavailable);
    EXPECT_EQ(lockMediumFile(slotTape, pathOf("missing.k7")), LockOutcome::unavailable);
    alarm(0);
}

// Writing back puts a new file in the old one's place: the lock goes with the name, so that another
// program never finds the written medium unlocked.
TEST_F(FileLock, TheLockStaysOnTheNameWhenTheFileIsReplaced) {
    writeFile(pathOf("d.fd"), {1, 2});
    ASSERT_EQ(lockMediumFile(slotDisk, pathOf("d.fd")), LockOutcome::locked);
    for (const uint8_t round : {3, 4}) {
        ASSERT_TRUE(replaceFileContents(pathOf("d.fd"), Bytes{round}.data(), 1));
        EXPECT_EQ(readFile(pathOf("d.fd")), (Bytes{round}));
        EXPECT_TRUE(lockedForOtherPrograms(pathOf("d.fd"))) << int(round);
        EXPECT_EQ(lockMediumFile(slotDisk, pathOf("d.fd")), LockOutcome::locked);
    }
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"d.fd"}));
    unlockMediumFile(slotDisk);
    EXPECT_FALSE(lockedForOtherPrograms(pathOf("d.fd")));
}

} // namespace
