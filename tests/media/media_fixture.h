#pragma once
// Common ground of the media tests: a fresh temporary start folder, a flat memory, the scripted host,
// and the media state as at start-up.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fake_host.h"
#include "tests/support/k7_builder.h"

class MediaTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Path of a name inside the temporary folder.
    std::string pathOf(const std::string& name) const { return folder + name; }
    void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) const;
    void writeText(const std::string& path, const std::string& text) const;
    std::vector<uint8_t> readFile(const std::string& path) const;
    bool exists(const std::string& path) const;
    // Names of the entries of a folder, sorted.
    std::vector<std::string> entries(const std::string& path) const;

    // Puts `bytes` in the recorder as a mounted image named `name` in the temporary folder.
    void loadImage(const std::vector<uint8_t>& bytes, const std::string& name = "tape.k7");

    std::string folder; // ends with '/'
};
