/*
 * Returns the emulator's global variables to fixed start-up values, so that one test does not see
 * what another left in the same process. resetMachineState replaces the options, processor and
 * clock, then runs the helpers group by group; some assign globals directly, others call the reset
 * functions of the module concerned. The options go first because the picture step computes a
 * palette from them. enterMachineFolder builds on that reset and adds a host, a folder and the
 * address decoder, while leaveMachineFolder withdraws only the firmware lookup.
 */
#include "machine_state.h"

#include <cstring>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "input/host_key_queue.h"
#include "input/joysticks.h"
#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"
#include "input/keyboard_simulation.h"
#include "input/mapping_window.h"
#include "machine/clock.h"
#include "machine/firmware.h"
#include "machine/firmware_files.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/roms.h"
#include "machine/traps.h"
#include "machine/watch.h"
#include "media/disk.h"
#include "media/listing.h"
#include "media/mount_refusal.h"
#include "media/printer.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "persist/file_lock.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/rewind.h"
#include "persist/settings.h"
#include "persist/snapshot.h"
#include "persist/snapshot_commands.h"
#include "persist/snapshot_paths.h"
#include "persist/window_places.h"
#include "sound/clock_pacing.h"
#include "sound/sound.h"
#include "sound/warp.h"
#include "tests/support/fake_host.h"
#include "ui/breakpoints.h"
#include "ui/main_services.h"
#include "ui/recent_media.h"
#include "ui/status_bar.h"
#include "ui/symbols.h"
#include "video/frame_picture.h"
#include "video/present.h"
#include "video/renderer.h"

namespace {

// The sizeof arguments cover the whole memories only while these names are arrays visible here;
// turned into pointers, they would clear just a few bytes.
void resetMemories() {
    std::memset(ram, 0, sizeof ram);
    std::memset(cartridgeImage, 0, sizeof cartridgeImage);
    std::memset(systemRom, 0, sizeof systemRom);
    builtinFirmwareInstalled = false;
    planeSelect = 0;
    cartridgeType = cartridgeNone;
    cartridgeSize = 0;
    cartridgeBank = 0;
    controllerRomPage = 0;
    // The loop variable is a reference to the pointer, so the table itself changes: every page
    // then points at the empty ROM and none keeps the address of an earlier firmware's data.
    for (const uint8_t*& page : controllerRomPages)
        page = emptyControllerRom.data();
    romWriteEnable = 0;
    clearWatchedRanges();
}

void resetDevices() {
    std::memset(ioRegisters, 0, sizeof ioRegisters);
    std::memset(ioDirections, 0, sizeof ioDirections);
    borderColour = 0;
    buzzerLevel = 0;
    dacLevel = 0;
    joystickPortA = 0xFF;
    joystickPortB = 0xCC;
    pointerX = pointerY = 0;
    mouseButtons = 3;
    lightPenButton = 0;
    releaseAllKeys();    // and the host key changes still queued
    resetHostKeyQueue(); // the emulated clock starts again from 0: the times of the key changes too
    hostKeyMap = defaultHostKeyMap;
    joystickKeyMap = defaultJoystickKeyMap;
    mappingWindow = MappingWindowState{};
    stopSimulation();
    charactersPerBatch = 256;
    simulationFile.clear();
    useRecentMediaFile(""); // no list is kept but the one a test names
}

// Needs the options: the palette follows the gamma option.
void resetPicture() {
    framesToSkip = 0;
    warpFramesPerPicture = 0;
    fullScreen = 0;
    pictureWidth = pictureHeight = 0;
    // Each of the 16 entries selects itself, so colour 5 is again palette entry 5 whatever a test
    // had remapped.
    for (int i = 0; i < 16; ++i)
        paletteIndex[i] = i;
    computePalette();
    std::memset(framePicture, 0, sizeof framePicture);
    resetRenderer();
}

void resetSound() {
    freeBuffers = soundBufferCount;
    nextBuffer = 0;
    lastSample = 128;
    cycleDebt = 0;
    pauseRefreshCountdown = 0;
    soundDeviceOpen = 0;
    // Goes back to 0 together with emulatedCycles; left alone, it would hold a count ahead of the
    // restarted clock.
    lastSampleCycles = 0;
    emulatedCycles = 0;
    samplesTime = 0;
    warpOn = 0;
    clockPacing = ClockPacing{};
}

void resetMediaAndSettings() {
    tapeImage = TapeImage{};
    listingBuffer.clear();
    closePrinterFile();
    mediaSlots = MediaSlots{};
    startFolder.clear();
    pathBuffer.clear();
    debugAtAddress = 0;
    // Leaves one default entry, not an empty list.
    breakpoints.assign(1, Breakpoint{});
    symbols = SymbolTable{};
    dumpAddress = 0xF000;
    binaryRangeStart = 0;
    binaryRangeEnd = 0;
    resetDiskImage();
    // The file locks are released slot by slot, so a medium mounted by one test does not stay
    // locked for the next.
    for (const int slot : {slotTape, slotDisk, slotSd})
        unlockMediumFile(slot);
    forgetSessionPaths();
    setFirmwareFolders({});
    forgetGivenFirmware();
    forgetFirmwareBoxes();
    forgetSdCard();
    for (MountRefusal& refusal : mountRefusals)
        refusal = MountRefusal::none;
    lastSnapshotPath.clear();
    clearRewindHistory();
    windowPlaces.clear();
}

} // namespace

void resetMachineState() {
    options = Options{};
    cpu = Cpu6809{};
    machineClock = MachineClock{};
    resetMemories();
    resetDevices();
    resetPicture();
    resetSound();
    resetMediaAndSettings();
    paused = 0;
    powerOn = 1;
    warningBusy = 0;
    debuggerWindowOpen = 0;
    legacyNoticeShown = 0;
    // The status bar's last part keeps its texts from one update to the next.
    clearStatusNotices();
    showSpeed("");
}

void enterMachineFolder(const std::string& folder) {
    installFakeHost();
    resetMachineState();
    // Both folder settings must follow the reset, which clears startFolder and empties the
    // firmware folder list.
    startFolder = folder;
    setFirmwareFolders({folder});
    installAddressDecoder();
}

void leaveMachineFolder() {
    setFirmwareFolders({});
    forgetGivenFirmware();
}
