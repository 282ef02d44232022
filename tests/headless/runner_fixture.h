#pragma once
// Runs the built vexmir-run in a fresh temporary folder and collects what it said; the system ROMs the
// runner tests give it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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

// A system ROM that saves the byte 0x5A at the tape's position as soon as it runs, then waits.
inline std::vector<uint8_t> saveOneByteRom() {
    return systemRomRunning({
        0x10, 0xCE, 0x2F, 0x00, // LDS #$2F00
        0x86, 0x5A,             // LDA #$5A
        0xBD, 0xF1, 0xAF,       // JSR $F1AF (write one byte)
        0x20, 0xFE,             // BRA *
    });
}

// Saves the byte 0x5A, then reads past the end of a one-byte tape: the warning that the tape has ended
// (row 120) comes once the byte is in the image.
inline std::vector<uint8_t> saveThenReadPastTheEndRom() {
    return systemRomRunning({
        0x10, 0xCE, 0x2F, 0x00, // LDS #$2F00
        0x86, 0x5A,             // LDA #$5A
        0xBD, 0xF1, 0xAF,       // JSR $F1AF (write one byte)
        0xBD, 0xF1, 0x81,       // JSR $F181 (read one byte)
        0x20, 0xFE,             // BRA *
    });
}

class RunnerTest : public FolderTest {
  protected:
    // Starts the runner with these arguments in the temporary folder, with a home and a data folder
    // of its own there, so that no firmware file of this machine's user is found.
    RunResult run(const std::vector<std::string>& arguments) const {
        return launchRunner(VEXMIR_RUN, folder, arguments);
    }
    // The JSON report a run wrote in the folder; a discarded value (not an object) when it is not JSON.
    nlohmann::json report(const std::string& name) const {
        const std::vector<uint8_t> bytes = readFile(pathOf(name));
        return nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    }
};
