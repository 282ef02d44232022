/*
 * Supplies the checks behind the file tests: the fatal assertion in SetUp keeps a test body from
 * running without a folder.
 */
#include "folder_test.h"

#include <filesystem>

void FolderTest::SetUp() {
    ASSERT_FALSE(folder.empty()) << "no temporary folder could be made";
}

void FolderTest::writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // A fatal assertion returns from this function only, so the calling test is marked failed but
    // carries on.
    ASSERT_TRUE(writeFileBytes(path, bytes)) << path;
}

void FolderTest::writeText(const std::string& path, const std::string& text) {
    writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool FolderTest::exists(const std::string& path) {
    return std::filesystem::exists(path);
}
