/*
 * Builds the ROM images the machine tests run and collects what a run leaves in memory or in the
 * fake host's boxes. System images are filled first and patched through placeInRom afterwards, so
 * code and vectors replace the filler.
 */
#include "machine_fixture.h"

#include "cpu/memory_map.h"
#include "machine/firmware.h"
#include "machine/firmware_files.h"
#include "machine/memory.h"
#include "persist/media_slots.h"
#include "tests/support/machine_state.h"

void MachineTest::SetUp() {
    FolderTest::SetUp();
    enterMachineFolder(folder);
}

void MachineTest::TearDown() {
    leaveMachineFolder();
}

std::vector<uint8_t> testSystemRom(int resetAddress) {
    std::vector<uint8_t> rom(systemRomSize);
    // The i >> 8 term tells pages apart, since i * 7 repeats every 256 bytes: offset 0 holds 3,
    // offset 256 holds 4.
    for (size_t i = 0; i < rom.size(); ++i)
        rom[i] = uint8_t(i * 7 + (i >> 8) + 3);
    placeInRom(rom, 0xFFFE, {uint8_t(resetAddress >> 8), uint8_t(resetAddress)});
    return rom;
}

void placeInRom(std::vector<uint8_t>& rom, int address, const std::vector<uint8_t>& bytes) {
    // An address below 0xC000 wraps to a huge index, so at() throws instead of writing outside the
    // image.
    for (uint8_t b : bytes)
        rom.at(size_t(address++ - 0xC000)) = b;
}

std::vector<uint8_t> keyStoringRom() {
    std::vector<uint8_t> rom(systemRomSize, 0x12);
    placeInRom(rom, 0xE000, {0x10, 0xCE, 0x9F, 0x00, 0x8E, 0x21, 0x00, 0x7E, 0xF1, 0xFD}); // LDS LDX JMP
    placeInRom(rom, 0xF1FD, {0x20, 0xFE});                                                 // BRA *
    placeInRom(rom, 0xF299, {0xE7, 0x80, 0xBD, 0xF7, 0x13, 0x7E, 0xF1, 0xFD});             // STB ,X+ JSR JMP
    placeInRom(rom, 0xFFFE, {0xE0, 0x00});
    return rom;
}

std::string keysStored() {
    // The byte is read before the bound is checked, so 1024 stored characters cost one extra read,
    // at 0x2500, which is not added.
    std::string text;
    for (int address = keyStoreAddress; readByte(address) != 0 && address < keyStoreAddress + 0x400;
         ++address)
        text += char(readByte(address));
    return text;
}

std::vector<uint8_t> testControllerRom(size_t size, int seed) {
    std::vector<uint8_t> rom(size);
    for (size_t i = 0; i < size; ++i)
        rom[i] = uint8_t(i * 5 + size_t(seed));
    return rom;
}

std::string shownBoxTexts() {
    std::string all;
    for (const RecordedBox& box : fakeHost.boxes)
        all += box.text + "\n";
    return all;
}
