#include "media/cartridge.h"

#include <cstdio>

#include "machine/memory.h"
#include "machine/reset.h"
#include "machine/roms.h"
#include "persist/media_slots.h"
#include "ui/file_chooser.h"
#include "ui/main_services.h"
#include "ui/media_window.h"
#include "ui/status_bar.h"

namespace {

constexpr int rowOpenError = 114;
constexpr int rowIncompatible = 115;

constexpr int largestPlainRom = 0x4000; // type 1: at most 16 KiB, no banks

// Cartridge types of the cartridge space.
constexpr int typePlain = 1, typeBankedByReads = 2, typeLargeImage = 4;

// Reads the file into the cartridge space; returns the bytes read, or -1 when reading failed (a folder,
// for instance). Bytes past the end of the file keep what they held.
int readImage(std::FILE* file) {
    const size_t n = std::fread(cartridgeImage, 1, cartridgeImageSize, file);
    return std::ferror(file) ? -1 : int(n);
}

void setTypeFromSize(int n) {
    if (n >= cartridgeImageSize) {
        cartridgeType = typeLargeImage;
        n = cartridgeImageSize;
    } else if (n > largestPlainRom) {
        cartridgeType = typeBankedByReads;
    } else {
        cartridgeType = typePlain;
    }
    cartridgeSize = n;
    cartridgeBank = 0;
}

// Cartridges of the TO family start with a blank, or with 0 and a blank as their sixth byte.
bool madeForToFamily(int n) {
    return (n >= 1 && cartridgeImage[0] == 0x20) ||
           (n >= 6 && cartridgeImage[0] == 0x00 && cartridgeImage[5] == 0x20);
}

// The slot points back at the start folder and the cartridge space is emptied.
void refuseFile(bool resetFolder) {
    if (resetFolder) mediaSlots.cartridge.directory = startFolder;
    removeCartridge();
    postWarning(rowOpenError);
}

} // namespace

bool cartridgeMounted() {
    return !mediaSlots.cartridge.fileName.empty() &&
           (cartridgeType == typePlain || cartridgeType == typeBankedByReads ||
            cartridgeType == typeLargeImage);
}

void mountCartridge(int interactive) {
    pathBuffer.clear();
    if (interactive && chooseFile(chooserCartridge) != 0) return;
    MediaSlot& slot = mediaSlots.cartridge;
    if (slot.fileName.empty()) {
        removeCartridge();
        return;
    }
    if (pathBuffer.empty()) pathBuffer = slot.path();
    std::FILE* file = std::fopen(pathBuffer.c_str(), "rb");
    if (!file) {
        refuseFile(true);
        return;
    }
    storeSlotPath(slotCartridge);

    const int wasPaused = paused;
    setPause(1);
    const int n = readImage(file);
    std::fclose(file);
    if (n <= 0) {
        // Unreadable or empty: nothing that could run. The file is still there, so the folder stays.
        refuseFile(n < 0);
    } else {
        setTypeFromSize(n);
        updateStatusBar();
        if (madeForToFamily(n)) {
            removeCartridge();
            postWarning(rowIncompatible);
        }
    }
    programReset();
    setPause(wasPaused);
    refreshMediaWindow();
}
