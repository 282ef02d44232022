#pragma once
// The base of the tests that work on files: a fresh temporary folder of the test's own, removed after
// the test, and short ways to reach the files in it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temporary_folder.h"

class FolderTest : public ::testing::Test {
  protected:
    // With `makeCurrent` (asCurrentDirectory), the folder is also the current directory during the test.
    // Under `base` (a memory file system, say) when it is given and can hold a folder.
    explicit FolderTest(bool makeCurrent = false, const char* base = nullptr)
        : temporary(makeCurrent, base) {}
    void SetUp() override;

    // Path of a name inside the folder.
    std::string pathOf(const std::string& name) const { return folder + name; }
    // Writes a whole file; the test fails when it cannot.
    static void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
    static void writeText(const std::string& path, const std::string& text);
    // The bytes of a file; empty when it cannot be read.
    static std::vector<uint8_t> readFile(const std::string& path) { return readFileBytes(path); }
    static bool exists(const std::string& path);
    // Names of the entries of a folder, sorted.
    static std::vector<std::string> entries(const std::string& path) { return folderEntries(path); }

    TemporaryFolder temporary;
    const std::string folder = temporary.path; // ends with '/'
};
