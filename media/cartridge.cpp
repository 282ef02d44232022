#include "media/cartridge.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "machine/memory.h"
#include "machine/reset.h"
#include "machine/roms.h"
#include "media/file_kind.h"
#include "media/mount_refusal.h"
#include "persist/media_slots.h"
#include "ui/file_chooser.h"
#include "ui/main_services.h"
#include "ui/media_window.h"
#include "ui/notices.h"
#include "ui/status_bar.h"

namespace {

constexpr int rowOpenError = 114;
constexpr int rowIncompatible = 115;
constexpr int rowNotRegular = 245; // cartridge file open error (not a regular file)
constexpr int rowEmpty = 246;      // cartridge file open error (empty)
constexpr int rowFolder = 342;     // cartridge file open error (a folder)

constexpr int largestPlainRom = 0x4000; // type 1: at most 16 KiB, no banks

// Cartridge types of the cartridge space.
constexpr int typePlain = 1, typeBankedByReads = 2, typeLargeImage = 4;

// Reads the file into the cartridge space; returns the bytes read, or -1 when reading failed (a folder,
// for instance). Bytes past the end of the file keep what they held.
int readImage(std::FILE* file) {
    const size_t n = std::fread(cartridgeImage, 1, cartridgeImageSize, file);
    return std::ferror(file) ? -1 : int(n);
}

// A ROM smaller than the cartridge space answers at every address of it, as on the machine: the
// cartridge decodes only the address lines its chip has, so an 8 KiB ROM shows at 0xB000 and again at
// 0xD000, and its entry word at 0xEFFE is the ROM's last word. The chip is the smallest power of two
// that holds the file; bytes the file lacks read as an unprogrammed ROM's (0xFF). Without this the
// space above the file would show a previous cartridge's bytes, or the zeros of the reset.
void repeatSmallRom(int n) {
    int chip = 1;
    while (chip < n)
        chip *= 2;
    std::memset(cartridgeImage + n, 0xFF, size_t(chip - n));
    for (int at = chip; at < largestPlainRom; at += chip)
        std::memcpy(cartridgeImage + at, cartridgeImage, size_t(chip));
}

void setTypeFromSize(int n) {
    if (n >= cartridgeImageSize) {
        cartridgeType = typeLargeImage;
        n = cartridgeImageSize;
    } else if (n > largestPlainRom) {
        cartridgeType = typeBankedByReads;
    } else {
        cartridgeType = typePlain;
        repeatSmallRom(n);
    }
    cartridgeSize = n;
    cartridgeBank = 0;
}

// Cartridges of the TO family start with a blank, or with 0 and a blank as their sixth byte.
bool madeForToFamily(int n) {
    return (n >= 1 && cartridgeImage[0] == 0x20) ||
           (n >= 6 && cartridgeImage[0] == 0x00 && cartridgeImage[5] == 0x20);
}

// The cartridge space is emptied, and the slot points back at the start folder when the file could
// not be used at all. A routine refusal is told as a notice (ui/notices.h).
void refuseFile(bool resetFolder, int row, MountRefusal refusal, bool routine = false) {
    if (resetFolder) mediaSlots.cartridge.directory = startFolder;
    removeCartridge();
    mountRefusals[slotCartridge] = refusal;
    if (routine) {
        postNotice(row);
    } else {
        postWarning(row);
    }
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
    mountRefusals[slotCartridge] = MountRefusal::none;
    int64_t size = 0;
    std::FILE* file = openRegularStream(pathBuffer, size);
    if (!file) {
        const FileCheck why = checkOfOpenError(errno);
        const int row = why != FileCheck::notRegular ? rowOpenError
                        : namesFolder(pathBuffer)    ? rowFolder
                                                     : rowNotRegular;
        // The cartridge of the settings gone since the last session is a routine notice at start-up.
        const bool missingAtStart = !interactive && why != FileCheck::notRegular;
        refuseFile(true, row, refusalOf(why), missingAtStart);
        return;
    }
    storeSlotPath(slotCartridge);

    const int wasPaused = paused;
    setPause(1);
    const int n = readImage(file);
    std::fclose(file);
    const FileKind kind =
        n > 0 ? foreignKind(MediumKind::cartridge, cartridgeImage, size_t(n), size == n) : FileKind::unknown;
    if (n < 0) {
        refuseFile(true, rowOpenError, MountRefusal::unreadable);
    } else if (n == 0) {
        // Nothing that could run. The file is still there, so the folder stays.
        refuseFile(false, rowEmpty, MountRefusal::empty);
    } else if (kind != FileKind::unknown) {
        // A picture, a recording, a text: no program. The folder stays, as for an empty file.
        const std::string path = pathBuffer;
        removeCartridge();
        mountRefusals[slotCartridge] = MountRefusal::otherKind;
        tellForeignFile(MediumKind::cartridge, kind, path);
    } else {
        setTypeFromSize(n);
        updateStatusBar();
        if (madeForToFamily(n)) {
            removeCartridge();
            mountRefusals[slotCartridge] = MountRefusal::incompatible;
            postWarning(rowIncompatible);
        }
    }
    programReset();
    setPause(wasPaused);
    refreshMediaWindow();
}
