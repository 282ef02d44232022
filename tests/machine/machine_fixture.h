#pragma once
// Common ground of the machine tests: the scripted host, default options, a fresh temporary folder that
// is the only firmware folder, and every memory, register and device input as at start-up with the MO5
// address decoder installed.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fake_host.h"

class MachineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::string pathOf(const std::string& name) const { return folder + name; }
    static void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

    std::string folder; // ends with '/'; also the current directory while the test runs
    std::string previousDirectory;
};

// A 16 KiB system image made for the tests: every byte distinct from its neighbours, the reset vector
// pointing at `resetAddress`.
std::vector<uint8_t> testSystemRom(int resetAddress = 0xE000);
// Places bytes into a system image at a processor address (0xC000..0xFFFF).
void placeInRom(std::vector<uint8_t>& rom, int address, const std::vector<uint8_t>& bytes);
// A controller image of `size` bytes with a recognisable content (byte i = i * 5 + `seed`).
std::vector<uint8_t> testControllerRom(size_t size, int seed = 1);

// The texts of the boxes shown so far, joined, for messages that must name a file or a folder.
std::string shownBoxTexts();
