#include "machine/reset.h"

#include <cstring>

#include "cpu/cpu6809.h"
#include "input/joysticks.h"
#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"
#include "machine/clock.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/roms.h"
#include "machine/run_loop.h"
#include "machine/traps.h"
#include "media/cartridge.h"
#include "media/disk.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "ui/main_services.h"
#include "ui/media_window.h"
#include "ui/status_bar.h"
#include "video/renderer.h"

void fillPowerOnPattern() {
    // Runs of 128 bytes of 0x00 and 0xFF, starting with 0x00 at offset 0.
    constexpr int run = 0x80;
    for (int i = 0; i < ramSize; i += run)
        std::memset(ram + i, (i & run) ? 0xFF : 0x00, run);
    std::memset(ioRegisters, 0, sizeof ioRegisters);
    std::memset(ioDirections, 0, sizeof ioDirections);
}

void configureModel() {
    installMo5Roms();
    loadKeyboardMapping(); // the built-in map, then the user's mapping file over it
    loadJoystickKeyMap();  // the same for the keys that drive the joysticks
}

void hardReset() {
    // Switching off and on: a machine whose power was off is on again afterwards, and runs.
    const int wasPaused = powerOn ? paused : 0;
    powerOn = 1;
    setPause(1);
    clearStatusNotices(); // what is still wrong is said again by this reset
    legacyNoticeShown = 0;
    fillPowerOnPattern();
    configureModel();
    resetCartridgeSpace();
    // The controller ROM is in place before the disk is mounted, and the mounts come before the processor
    // reads its reset vector.
    selectControllerRom();
    mountCartridge(0); // or the memory extension when no cartridge is named
    mountTape(0);
    mountDisk(0);
    mountSdCard(0);
    programReset();
    refreshMediaWindow();
    setPause(wasPaused);
}

void programReset() {
    releaseAllKeys();
    joystickPortA = 0xFF; // no joystick pushed
    joystickPortB = 0xCC; // no button held
    countSoundLevel();    // a reset made inside a run (by a service) counts the level it ends first
    buzzerLevel = 0;
    dacLevel = 0;
    cartridgeBank = 0;
    resetRenderer();
    machineClock.cycleInLine = 0;
    machineClock.line = 0;
    updateStatusBar();
    invalidOpcodeStop = {}; // the processor starts again from the reset vector
    resetSdProtocol();      // the card's power goes with the machine's
    cpuReset();
}
