#pragma once
// Runs the built vexmir-run in a fresh temporary folder and collects what it said; the system ROMs the
// runner tests give it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/folder_test.h"
#include "tests/support/launch_runner.h"

// A 16 KiB system ROM that runs `code` from 0xE000 at reset; every other byte is a NOP.
inline std::vector<uint8_t> systemRomRunning(const std::vector<uint8_t>& code) {
    std::vector<uint8_t> rom(16384, 0x12);
    std::copy(code.begin(), code.end(), rom.begin() + 0x2000);
    rom[0x3FFE] = 0xE0;
    rom[0x3FFF] = 0x00;
    return rom;
}

class RunnerTest : public FolderTest {
  protected:
    // Starts the runner with these arguments in the temporary folder, with a home and a data folder
    // of its own there, so that no firmware file of this machine's user is found.
    RunResult run(const std::vector<std::string>& arguments) const {
        return launchRunner(VEXMIR_RUN, folder, arguments);
    }
};
