#pragma once
// The persistence tests that need a running machine: the persistence ground with the MO5 address
// decoder installed, the folder as the only firmware folder and the current directory, and a small
// system image of the test's own that the machine is switched on with.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fake_host.h"
#include "tests/support/folder_test.h"

class MachineRunTest : public FolderTest {
  protected:
    MachineRunTest() : FolderTest(asCurrentDirectory) {}
    void SetUp() override;
    void TearDown() override;

    // A system image with `code` at 0xE000 (the reset target) and the IRQ vector at `irq`, installed;
    // then a hard reset.
    static void powerOn(const std::vector<uint8_t>& code, int irq = 0xE000);
    // Runs the machine for a number of sound samples, as the window's sound buffers do.
    static void runSamples(int64_t samples);
    // The bytes of a snapshot of the machine as it is now.
    static std::vector<uint8_t> snapshotNow();
};

// Counts frames into the word at 0x2100 from its frame interrupt, and counts up Y in its main loop.
extern const std::vector<uint8_t> frameCounterProgram;
constexpr int frameCounterIrq = 0xE015;
// The frame count at 0x2100..0x2101.
int countedFrames();
