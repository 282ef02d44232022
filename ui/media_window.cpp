/*
 * Ties the window's commands to the media modules: each load passes 1 to its mount call, while
 * unloading takes the cartridge out before the reset, then refreshes the window.
 */
#include "ui/media_window.h"

#include "host/host.h"
#include "machine/reset.h"
#include "machine/roms.h"
#include "media/cartridge.h"
#include "media/disk.h"
#include "media/tape.h"
#include "persist/media_slots.h"

void refreshMediaWindow() {
    host.mediaChanged();
}

void loadCartridge() {
    mountCartridge(1);
}

void loadTape() {
    mountTape(1);
}

void loadDisk() {
    mountDisk(1);
}

void unloadCartridge() {
    if (mediaSlots.cartridge.fileName.empty()) return; // nothing to take out: the machine runs on
    removeCartridge();
    programReset();
    refreshMediaWindow();
}
