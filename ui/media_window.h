#pragma once
// The removable-media window as the machine code sees it.
//
// Whatever changes what that window shows (a medium mounted or removed, a hard reset, a snapshot
// restored, files dropped on the main window, a write protection or a device option switched, the tape
// moved) calls refreshMediaWindow() once it is done; the window, while it is open, then shows the slots,
// the write protections, the devices, the tape catalogue and the counter again. While it is closed the
// call costs nothing.
void refreshMediaWindow();

// The window's Load commands, which ask for the file with the chooser, and the Unload commands that are
// more than the medium's own unmount.
void loadCartridge(); // mounts a cartridge, which restarts the machine
void loadTape();
void loadDisk();
void loadSdCard();
// Removes the cartridge and restarts the machine without it: the program it ran is gone from memory.
// Without a cartridge it does nothing.
void unloadCartridge();
