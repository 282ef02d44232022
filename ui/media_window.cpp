#include "ui/media_window.h"

#include "host/host.h"
#include "machine/reset.h"
#include "machine/roms.h"
#include "media/cartridge.h"
#include "media/disk.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "ui/file_chooser.h"
#include "ui/recent_media.h"

namespace {

// A Load command: the file the user picked in its dialog, once in the slot, goes to the top of the
// recent files (files opened otherwise are remembered where they are opened).
void loadRemembered(void (*mount)(int interactive), const MediaSlot& slot) {
    const int confirmed = fileDialogConfirmations;
    mount(1);
    if (fileDialogConfirmations != confirmed && !slot.fileName.empty()) rememberRecentMedium(slot.path());
}

} // namespace

void refreshMediaWindow() {
    host.mediaChanged();
}

void loadCartridge() {
    loadRemembered(mountCartridge, mediaSlots.cartridge);
}

void loadTape() {
    loadRemembered(mountTape, mediaSlots.tape);
}

void loadDisk() {
    loadRemembered(mountDisk, mediaSlots.disk);
}

void loadSdCard() {
    loadRemembered(mountSdCard, mediaSlots.sd);
}

void unloadCartridge() {
    if (mediaSlots.cartridge.fileName.empty()) return; // nothing to take out: the machine runs on
    removeCartridge();
    programReset();
    refreshMediaWindow();
}
