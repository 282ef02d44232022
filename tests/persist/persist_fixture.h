#pragma once
// Common ground of the persistence tests: a fresh temporary start folder, the scripted host, and the
// settings, slots and media state as at start-up.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fake_host.h"

class PersistTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::string pathOf(const std::string& name) const { return folder + name; }
    void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) const;
    std::vector<uint8_t> readFile(const std::string& path) const;
    bool exists(const std::string& path) const;
    // Names in the temporary folder, sorted.
    std::vector<std::string> entries() const;

    std::string folder; // ends with '/'
};
