#include "machine_run_fixture.h"

#include "cpu/memory_map.h"
#include "machine/firmware.h"
#include "machine/firmware_files.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/snapshot.h"
#include "sound/sound.h"
#include "tests/support/machine_state.h"

// clang-format off
const std::vector<uint8_t> frameCounterProgram = {
    0x10, 0xCE, 0x9F, 0x00, // E000 LDS   #$9F00
    0x86, 0x04,             // E004 LDA   #$04
    0xB7, 0xA7, 0xC3,       // E006 STA   $A7C3   port B: data register
    0x7F, 0x21, 0x00,       // E009 CLR   $2100
    0x7F, 0x21, 0x01,       // E00C CLR   $2101
    0x1C, 0xEF,             // E00F ANDCC #$EF
    0x31, 0x21,             // E011 LEAY  1,Y
    0x20, 0xFC,             // E013 BRA   $E011
    0xBE, 0x21, 0x00,       // E015 LDX   $2100   the frame interrupt
    0x30, 0x01,             // E018 LEAX  1,X
    0xBF, 0x21, 0x00,       // E01A STX   $2100
    0xB6, 0xA7, 0xC1,       // E01D LDA   $A7C1   acknowledges it
    0x3B,                   // E020 RTI
};
// clang-format on

int countedFrames() {
    return ram[0x2100 + 0x2000] << 8 | ram[0x2101 + 0x2000];
}

void MachineRunTest::SetUp() {
    FolderTest::SetUp();
    enterMachineFolder(folder);
}

void MachineRunTest::TearDown() {
    leaveMachineFolder();
}

void MachineRunTest::powerOn(const std::vector<uint8_t>& code, int irq) {
    std::vector<uint8_t> rom(systemRomSize, 0x12);
    for (size_t i = 0; i < code.size(); ++i)
        rom[0xE000 - 0xC000 + i] = code[i];
    rom[0xFFF8 - 0xC000] = uint8_t(irq >> 8);
    rom[0xFFF9 - 0xC000] = uint8_t(irq);
    rom[0xFFFE - 0xC000] = 0xE0;
    rom[0xFFFF - 0xC000] = 0x00;
    ASSERT_TRUE(useSystemRomImage(rom.data(), rom.size()));
    hardReset();
}

void MachineRunTest::runSamples(int64_t samples) {
    for (int64_t i = 0; i < samples; ++i)
        produceSample();
}

std::vector<uint8_t> MachineRunTest::snapshotNow() {
    std::vector<uint8_t> bytes;
    SnapshotOutcome outcome;
    EXPECT_TRUE(encodeSnapshot(bytes, outcome));
    return bytes;
}
