#pragma once
// Common ground of the machine tests: the scripted host, default options, a fresh temporary folder that
// is the only firmware folder, and every memory, register and device input as at start-up with the MO5
// address decoder installed.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fake_host.h"
#include "tests/support/folder_test.h"

// Files opened by bare name (the keyboard mapping) are looked for in the folder, which is the current
// directory while the test runs, never in a shared one.
class MachineTest : public FolderTest {
  protected:
    MachineTest() : FolderTest(asCurrentDirectory) {}
    void SetUp() override;
    void TearDown() override;
};

// A 16 KiB system image made for the tests: every byte distinct from its neighbours, the reset vector
// pointing at `resetAddress`.
std::vector<uint8_t> testSystemRom(int resetAddress = 0xE000);
// Places bytes into a system image at a processor address (0xC000..0xFFFF).
void placeInRom(std::vector<uint8_t>& rom, int address, const std::vector<uint8_t>& bytes);
// A system image whose keyboard routine stands for the MO5 ROM's: at reset a stack, X at
// keyStoreAddress, then the wait at 0xF1FD; from 0xF299 the character in B is stored at X+ and printed
// (through the machine's patched printer routine), and the wait begins again.
constexpr int keyStoreAddress = 0x2100;
std::vector<uint8_t> keyStoringRom();
// What that routine stored, up to the first zero byte (at most 1024 characters).
std::string keysStored();
// A controller image of `size` bytes with a recognisable content (byte i = i * 5 + `seed`).
std::vector<uint8_t> testControllerRom(size_t size, int seed = 1);

// The texts of the boxes shown so far, joined, for messages that must name a file or a folder.
std::string shownBoxTexts();
