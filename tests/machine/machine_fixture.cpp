#include "machine_fixture.h"

#include <cstring>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "input/key_matrix.h"
#include "machine/clock.h"
#include "machine/firmware.h"
#include "machine/firmware_files.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/roms.h"
#include "machine/traps.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "ui/main_services.h"
#include "video/frame_picture.h"
#include "video/present.h"
#include "video/renderer.h"

void MachineTest::SetUp() {
    FolderTest::SetUp();
    installFakeHost();
    options = Options{};
    mediaSlots = MediaSlots{};
    startFolder = folder;
    setFirmwareFolders({folder});
    forgetGivenFirmware();
    paused = 0;
    debuggerWindowOpen = 0;
    legacyNoticeShown = 0;

    std::memset(ram, 0, sizeof ram);
    std::memset(cartridgeImage, 0, sizeof cartridgeImage);
    std::memset(systemRom, 0, sizeof systemRom);
    std::memset(ioRegisters, 0, sizeof ioRegisters);
    std::memset(ioDirections, 0, sizeof ioDirections);
    planeSelect = 0;
    cartridgeType = 0;
    cartridgeSize = 0;
    cartridgeBank = 0;
    romWriteEnable = 0;
    watchAddress = 0;
    watchHit = 0;
    selectControllerRom(); // controller 0: the empty image on every page
    readByte = mo5ReadByte;
    writeByte = mo5WriteByte;

    borderColour = 0;
    buzzerLevel = 0;
    dacLevel = 0;
    joystickPortA = 0xFF;
    joystickPortB = 0xCC;
    pointerX = pointerY = 0;
    mouseButtons = 3;
    lightPenButton = 0;
    releaseAllKeys();

    cpu = Cpu6809{};
    machineClock = MachineClock{};
    framesToSkip = 0;
    fullScreen = 0;
    pictureWidth = pictureHeight = 0;
    for (int i = 0; i < 16; ++i)
        paletteIndex[i] = i;
    computePalette();
    std::memset(framePicture, 0, sizeof framePicture);
    fakeHost.boxes.clear();
    fakeHost.pauseMarks.clear();
}

void MachineTest::TearDown() {
    setFirmwareFolders({});
    forgetGivenFirmware();
}

std::vector<uint8_t> testSystemRom(int resetAddress) {
    std::vector<uint8_t> rom(systemRomSize);
    for (size_t i = 0; i < rom.size(); ++i)
        rom[i] = uint8_t(i * 7 + (i >> 8) + 3);
    placeInRom(rom, 0xFFFE, {uint8_t(resetAddress >> 8), uint8_t(resetAddress)});
    return rom;
}

void placeInRom(std::vector<uint8_t>& rom, int address, const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes)
        rom.at(size_t(address++ - 0xC000)) = b;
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
