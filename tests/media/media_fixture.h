#pragma once
// Common ground of the media tests: a fresh temporary start folder, a flat memory, the scripted host,
// and the media state as at start-up.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/fake_host.h"
#include "tests/support/folder_test.h"
#include "tests/support/k7_builder.h"

class MediaTest : public FolderTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Puts `bytes` in the recorder as a mounted image named `name` in the temporary folder.
    void loadImage(const std::vector<uint8_t>& bytes, const std::string& name = "tape.k7");
    // Names a tape file in its slot, as the settings or the chooser leave it for the next mount.
    static void nameTapeInSlot(const std::string& directory, const std::string& name);
    // Hands bytes to the tape's write service one by one, as the ROM saves them.
    static void writeThroughService(std::initializer_list<int> bytes);
};
