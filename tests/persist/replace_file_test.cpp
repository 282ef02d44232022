#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "../support/folder_test.h"
#include "persist/replace_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ReplaceFile : public FolderTest {
  protected:
    bool replace(const std::string& name, const Bytes& bytes) {
        return replaceFileContents(pathOf(name), bytes.data(), bytes.size());
    }
};

TEST_F(ReplaceFile, NewContentTakesThePlaceOfTheOldAndKeepsItsPermissions) {
    writeFile(pathOf("tape.k7"), {1, 2, 3, 4, 5});
    chmod(pathOf("tape.k7").c_str(), 0640);
    ASSERT_TRUE(replace("tape.k7", {9, 8}));
    EXPECT_EQ(readFile(pathOf("tape.k7")), (Bytes{9, 8}));
    struct stat info;
    ASSERT_EQ(stat(pathOf("tape.k7").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"tape.k7"}));
}

TEST_F(ReplaceFile, AMissingFileIsCreated) {
    ASSERT_TRUE(replace("new.k7", {7}));
    EXPECT_EQ(readFile(pathOf("new.k7")), (Bytes{7}));
}

TEST_F(ReplaceFile, ALinkIsFollowedAndStaysALink) {
    std::filesystem::create_directory(pathOf("real"));
    writeFile(pathOf("real/tape.k7"), {1});
    std::filesystem::create_symlink(pathOf("real/tape.k7"), pathOf("link.k7"));
    ASSERT_TRUE(replace("link.k7", {2, 2}));
    EXPECT_TRUE(std::filesystem::is_symlink(pathOf("link.k7")));
    EXPECT_EQ(readFile(pathOf("real/tape.k7")), (Bytes{2, 2}));
}

TEST_F(ReplaceFile, AFailureLeavesWhatWasThereAndNoTemporaryFile) {
    // A folder where the file should be: the rename over it fails.
    std::filesystem::create_directory(pathOf("disk.fd"));
    writeFile(pathOf("disk.fd/kept"), {4});
    EXPECT_FALSE(replace("disk.fd", {1, 2}));
    EXPECT_EQ(readFile(pathOf("disk.fd/kept")), (Bytes{4}));
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"disk.fd"}));
    // A folder that does not exist: nothing can be made there.
    EXPECT_FALSE(replace("gone/tape.k7", {1}));
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"disk.fd"}));
}

} // namespace
