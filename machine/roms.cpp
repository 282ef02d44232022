#include "machine/roms.h"

#include <cstring>

#include "cpu/memory_map.h"
#include "machine/firmware.h"
#include "machine/firmware_files.h"
#include "machine/memory.h"
#include "machine/rom_patches.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "resources/builtin_firmware.h"
#include "ui/main_services.h"
#include "ui/media_window.h"
#include "ui/status_bar.h"
#include "video/renderer.h"

namespace {

constexpr int extensionSize = 0x10000;
constexpr int extensionVisible = 0x04; // extension register bit 2
constexpr int highHalf = 0x10;         // extension register bit 4: banks 4..7 of a 128 KiB image

// The selected controller's ROM, as the window shows it page by page.
uint8_t controllerRom[controllerRomPageCount * controllerRomPageSize];

} // namespace

bool builtinFirmwareInstalled = false;

void installMo5Roms() {
    // Without the user's MO5 system ROM the machine runs the built-in firmware, whose screen tells how
    // to install that ROM; a file that was there but unusable has been reported by the lookup.
    builtinFirmwareInstalled = !loadSystemRom();
    if (builtinFirmwareInstalled) std::memcpy(systemRom, builtinFirmwareImage, systemRomSize);
    for (int i = 0; i < 16; ++i)
        paletteIndex[i] = i;
    refreshCurrentColours();
    installAddressDecoder();
    planeSelect = 0;
    applyRomPatches(systemRom, systemRomSize, systemRomPatches);
}

void resetCartridgeSpace() {
    cartridgeType = cartridgeNone;
    cartridgeSize = 0;
    cartridgeBank = 0;
    std::memset(cartridgeImage, 0, extensionSize);
}

void removeCartridge() {
    const int wasPaused = paused;
    setPause(1);
    resetCartridgeSpace();
    if (options.memoryExpansion & mo5MemoryExpansionBit) {
        cartridgeType = cartridgeExtension;
        cartridgeSize = extensionSize;
    }
    mediaSlots.cartridge.fileName.clear();
    updateStatusBar();
    setPause(wasPaused);
    refreshMediaWindow();
}

void selectControllerRom() {
    controllerRomPage = 0;
    for (const uint8_t*& page : controllerRomPages)
        page = emptyControllerRom.data();
    const int controller = options.controller;
    const char* fileName = controllerRomFileName(controller);
    if (!fileName) return; // no controller
    if (!loadControllerRom(controller, controllerRom)) {
        reportMissingFirmware(fileName, firmwareText(textControllerRomEmpty));
        return;
    }
    const int pages = controller == cd90351Controller ? controllerRomPageCount : 1;
    for (int k = 0; k < pages; ++k)
        controllerRomPages[k] = controllerRom + k * controllerRomPageSize;
    applyRomPatches(controllerRom, controllerRomPageSize, controllerRomPatches(controller));
}

void switchExtensionBank(int value) {
    if (!(value & extensionVisible)) return;
    if (cartridgeType == cartridgeExtension) {
        cartridgeBank = value & 3;
    } else if (cartridgeType == cartridgeLargeImage) {
        cartridgeBank = (value & 3) + (value & highHalf ? 4 : 0);
    }
}
