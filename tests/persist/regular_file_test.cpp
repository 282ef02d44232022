/*
 * Checks how files are opened, read and created when the path may lead to something other than a
 * regular file. The fixture lays out a three-byte file, a folder, a FIFO and two symbolic links,
 * and the tests run the functions over them. Failures are told apart through errno, so it is read
 * right after the call that failed.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "../support/child_process.h"
#include "../support/folder_test.h"
#include "persist/regular_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

class RegularFile : public FolderTest {
  protected:
    void SetUp() override {
        FolderTest::SetUp();
        writeFile(pathOf("tape.k7"), {1, 2, 3});
        std::filesystem::create_directory(pathOf("folder.k7"));
        // Nothing ever opens the other end, so a plain blocking open for reading would wait here
        // for good.
        ASSERT_EQ(mkfifo(pathOf("pipe.k7").c_str(), 0666), 0);
        std::filesystem::create_symlink(pathOf("tape.k7"), pathOf("link.k7"));
        std::filesystem::create_symlink(pathOf("nowhere"), pathOf("dangling.k7"));
        alarm(10); // an open that blocks ends the test here
    }
    // Cancels the pending alarm, which would otherwise go off during a later test in the same
    // process and end it.
    void TearDown() override { alarm(0); }
};

TEST_F(RegularFile, OnlyARegularFileIsOpenedAndNothingBlocks) {
    struct Case {
        std::string path;
        FileCheck expected;
    } cases[] = {
        {pathOf("tape.k7"), FileCheck::regular},      {pathOf("link.k7"), FileCheck::regular},
        {pathOf("missing.k7"), FileCheck::missing},   {pathOf("dangling.k7"), FileCheck::missing},
        {pathOf("tape.k7/x"), FileCheck::missing},    {"", FileCheck::missing},
        {pathOf("folder.k7"), FileCheck::notRegular}, {pathOf("pipe.k7"), FileCheck::notRegular},
        {"/dev/null", FileCheck::notRegular},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkRegularFile(c.path), c.expected) << c.path;
        int64_t size = -1;
        std::FILE* file = openRegularStream(c.path, size);
        EXPECT_EQ(file != nullptr, c.expected == FileCheck::regular) << c.path;
        if (file == nullptr) {
            EXPECT_EQ(checkOfOpenError(errno), c.expected) << c.path;
            continue;
        }
        // One byte more than the file holds, so that a count of 3 also shows the stream ends
        // there.
        uint8_t bytes[4] = {};
        EXPECT_EQ(size, 3);
        EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), 3u);
        EXPECT_EQ(bytes[2], 3);
        std::fclose(file);
    }
}

TEST_F(RegularFile, AFileTheUserMayNotReadIsUnreadable) {
    chmod(pathOf("tape.k7").c_str(), 0200);
    // Root can read a file whatever its mode, so the attempt goes through runUnprivileged. A
    // result of 1 means the file was opened, 2 that it was refused with some other error.
    const int status = runUnprivileged({folder, pathOf("tape.k7")}, [&] {
        int64_t size = 0;
        if (openRegularFile(pathOf("tape.k7"), size) >= 0) return 1;
        return checkOfOpenError(errno) == FileCheck::unreadable ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
}

// A whole file within a limit, or its start: a larger file is not read at all by the first, cut at the
// limit by the second; `bytes` changes only when something was read.
TEST_F(RegularFile, AFileIsReadWholeWithinItsLimitOrByItsStart) {
    const struct {
        const char* name;
        std::string path;
        size_t limit;
        bool startOnly;
        bool read;
        Bytes bytes; // what was read, or the bytes left as they were
        int error;
    } cases[] = {
        {"whole, at the limit", pathOf("tape.k7"), 3, false, true, {1, 2, 3}, 0},
        {"whole, past the limit", pathOf("tape.k7"), 2, false, false, {9}, EFBIG},
        {"its start", pathOf("tape.k7"), 2, true, true, {1, 2}, 0},
        {"its start, shorter than the limit", pathOf("tape.k7"), 8, true, true, {1, 2, 3}, 0},
        {"a folder", pathOf("folder.k7"), 8, true, false, {9}, EINVAL},
        {"a FIFO", pathOf("pipe.k7"), 8, false, false, {9}, EINVAL},
        {"nothing of that name", pathOf("missing.k7"), 8, false, false, {9}, ENOENT},
    };
    for (const auto& c : cases) {
        // A marker that no file here contains: finding it unchanged after a refusal shows that the
        // caller's buffer was left alone.
        Bytes bytes = {9};
        int64_t size = -1;
        errno = 0;
        const bool read = c.startOnly ? readFileStart(c.path, c.limit, bytes, &size)
                                      : readRegularFile(c.path, c.limit, bytes, &size);
        EXPECT_EQ(read, c.read) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name;
        if (!read) {
            EXPECT_EQ(errno, c.error) << c.name;
        }
        // This includes the refusal past the limit: the caller still learns that the file has 3
        // bytes when only 2 were allowed.
        if (c.path == pathOf("tape.k7")) {
            EXPECT_EQ(size, 3) << c.name << ": the whole file's size";
        }
    }
}

TEST_F(RegularFile, CreatingAMissingFileNeverTouchesWhatIsThere) {
    EXPECT_TRUE(createFileIfMissing(pathOf("new.k7")));
    EXPECT_TRUE(exists(pathOf("new.k7")));
    EXPECT_TRUE(readFile(pathOf("new.k7")).empty());
    // An existing regular file counts as success and keeps its contents. The FIFO, the folder and
    // the missing parent folder below give false.
    EXPECT_TRUE(createFileIfMissing(pathOf("tape.k7")));
    EXPECT_EQ(readFile(pathOf("tape.k7")), (Bytes{1, 2, 3}));
    EXPECT_FALSE(createFileIfMissing(pathOf("pipe.k7")));
    EXPECT_FALSE(createFileIfMissing(pathOf("folder.k7")));
    EXPECT_FALSE(createFileIfMissing(pathOf("gone/new.k7")));
}

} // namespace
