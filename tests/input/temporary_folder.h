/*
 * Makes a uniquely named folder in SetUp, works in it through helpers that take plain names, and
 * in TearDown returns to the earlier directory before deleting the folder.
 */
#pragma once
// Runs a test inside a fresh folder of its own, which becomes the current directory, so that files
// opened by bare name ("mo5qwerty.key") never meet another test's.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class InTemporaryFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        // mkdtemp overwrites the X's in place, hence a writable string that holds the real path
        // afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "vexmir-input-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        // Taking an error code keeps a failed deletion from throwing.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static void writeFile(const char* name, const std::vector<uint8_t>& bytes) {
        std::FILE* file = std::fopen(name, "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    static std::vector<uint8_t> readFile(const char* name) {
        std::vector<uint8_t> bytes;
        std::FILE* file = std::fopen(name, "rb");
        // A missing file reads as empty; exists tells the two apart.
        if (file == nullptr) return bytes;
        for (int c; (c = std::fgetc(file)) != EOF;)
            bytes.push_back(uint8_t(c));
        std::fclose(file);
        return bytes;
    }
    static bool exists(const char* name) { return std::filesystem::exists(name); }

    std::filesystem::path previous, folder;
};
