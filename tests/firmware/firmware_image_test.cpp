// The committed firmware image: what its source assembles to, what the program embeds, and the
// fixed addresses through which the machine and the keyboard simulation reach it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "machine/clock.h"
#include "machine/firmware_files.h"
#include "machine/reset.h"
#include "machine/run_loop.h"
#include "persist/media_slots.h"
#include "resources/builtin_firmware.h"
#include "tests/support/fake_host.h"
#include "tests/support/flat_memory.h"
#include "tests/support/folder_test.h"
#include "tests/support/machine_state.h"

namespace {

const std::string sourceDir = VEXMIR_SOURCE_DIR;

using FirmwareImage = FolderTest;

TEST_F(FirmwareImage, CommittedImageIsWhatTheSourceAssemblesTo) {
    if (std::system("command -v npm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "npm is not installed: asm80 cannot run";
    const std::string command = sourceDir + "/scripts/assemble-firmware.sh --out " + folder +
                                "out >/dev/null 2>" + folder + "said.txt";
    const int status = std::system(command.c_str());
    const std::vector<uint8_t> saidBytes = readFileBytes(folder + "said.txt");
    const std::string said(saidBytes.begin(), saidBytes.end());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "asm80 cannot be installed here: " << said;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;

    const std::vector<uint8_t> assembled = readFileBytes(folder + "out/firmware.bin");
    const std::vector<uint8_t> committed = readFileBytes(sourceDir + "/resources/firmware/firmware.bin");
    ASSERT_EQ(assembled.size(), 16384u);
    EXPECT_TRUE(assembled == committed) << "resources/firmware/firmware.bin is out of date: run "
                                           "scripts/assemble-firmware.sh and commit the image";
    // The test programs, likewise.
    for (const char* program : {"keys", "notes", "cartridge"}) {
        const std::vector<uint8_t> bytes = readFileBytes(folder + "out/programs/" + program + ".bin");
        EXPECT_FALSE(bytes.empty()) << program;
        EXPECT_TRUE(bytes == readFileBytes(sourceDir + "/tests/data/programs/" + program + ".bin"))
            << "tests/data/programs/" << program << ".bin is out of date: run scripts/assemble-firmware.sh";
    }
}

TEST(FirmwareImageBuiltIn, ProgramEmbedsTheCommittedImage) {
    const std::vector<uint8_t> committed = readFileBytes(sourceDir + "/resources/firmware/firmware.bin");
    ASSERT_EQ(builtinFirmwareImageSize, 16384u);
    EXPECT_TRUE(committed ==
                std::vector<uint8_t>(builtinFirmwareImage, builtinFirmwareImage + builtinFirmwareImageSize));
}

// Runs the subroutine at `address` from 0x1000 on the flat memory, at most `limit` steps, and says
// whether it came back.
bool callOnFlatMemory(int address, int limit = 1000) {
    cpu = Cpu6809{};
    cpu.S = 0x8000;
    cpu.PC = 0x1000;
    loadFlatMemory(0x1000, {0xBD, address >> 8, address & 0xFF, 0x12}); // JSR address; NOP
    cpuStep();
    for (int i = 0; i < limit && cpu.PC != 0x1003; ++i)
        cpuStep();
    return cpu.PC == 0x1003 && cpu.S == 0x8000;
}

TEST(FirmwareImageBuiltIn, DeviceRoutinesLeftUnpatchedReturnWithCarrySet) {
    // Tape bit, tape byte, tape write, light pen, printer: the machine patches all five at every hard
    // reset; without the patch each still returns, reporting failure.
    installFlatMemory();
    std::memcpy(flatMemory + 0xC000, builtinFirmwareImage, 0x4000);
    for (const int address : {0xF168, 0xF181, 0xF1AF, 0xF548, 0xF713}) {
        ASSERT_TRUE(callOnFlatMemory(address)) << std::hex << address;
        EXPECT_NE(cpu.CC & ccC, 0) << std::hex << address;
    }
}

TEST(FirmwareImageBuiltIn, VectorsPointIntoTheMonitorAndIdentifyAnMo5) {
    // A cartridge or the memory extension may cover 0xB000..0xEFFF: every vector leads into
    // 0xF000..0xFFFF, and not into an erased stretch of the image.
    for (int vector = 0xFFF2; vector <= 0xFFFE; vector += 2) {
        const int target =
            builtinFirmwareImage[vector - 0xC000] * 256 + builtinFirmwareImage[vector - 0xC000 + 1];
        EXPECT_GE(target, 0xF000) << std::hex << vector;
        EXPECT_FALSE(builtinFirmwareImage[target - 0xC000] == 0 &&
                     builtinFirmwareImage[target - 0xC000 + 1] == 0)
            << std::hex << vector;
    }
    // What programs test to tell the machine: 0xFFF0 is 0 on an MO5, and the SWI3 vector's high byte
    // is 0xF0 (0x70 on the other family).
    EXPECT_EQ(builtinFirmwareImage[0xFFF0 - 0xC000], 0);
    EXPECT_EQ(builtinFirmwareImage[0xFFF2 - 0xC000], 0xF0);
}

// The machine itself, in this process, started on the built-in firmware.
class BuiltInMachine : public FolderTest {
  protected:
    void SetUp() override {
        FolderTest::SetUp();
        installFakeHost();
        resetMachineState();
        startFolder = folder;
        setFirmwareFolders({folder}); // an empty folder: no mo5.rom anywhere
        hardReset();
    }
    static void runFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            runCycles(19968);
    }
    // What the keyboard simulation does for one character: steps until the keyboard wait at 0xF1FD,
    // then hands the character over at 0xF299. Returns S at the wait, or -1 when it was not reached.
    static int typeBySimulation(int character) {
        for (int step = 0; step < 3000000 && cpu.PC != 0xF1FD; ++step)
            cpuStep();
        if (cpu.PC != 0xF1FD) return -1;
        const int s = cpu.S;
        cpu.B = character;
        cpu.PC = 0xF299;
        return s;
    }
};

TEST_F(BuiltInMachine, KeyboardWaitAndExitAtFixedAddressesTakeSimulatedCharacters) {
    runFrames(30);
    const std::string line = "hElP";
    std::vector<int> stacks;
    for (const char c : line + "\r")
        stacks.push_back(typeBySimulation(c));
    stacks.push_back(typeBySimulation(' ')); // the command has run and the next line is waited for
    for (const int s : stacks)
        EXPECT_EQ(s, stacks[0]);
    EXPECT_NE(stacks[0], -1);
    // The line as typed, in the editor's buffer at 0x2100; the help scrolled the screen, and the new
    // prompt stands on the last row.
    for (int i = 0; i < int(line.size()); ++i)
        EXPECT_EQ(readByte(0x2100 + i), line[size_t(i)]) << i;
    EXPECT_EQ(readByte(0x201B), 24); // the cursor's row ...
    EXPECT_EQ(readByte(0x201C), 2);  // ... and column, after the new prompt
}

} // namespace
