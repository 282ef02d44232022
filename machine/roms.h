#pragma once
// ROM images: the system ROM at 0xC000..0xFFFF, the disk-controller ROM window at 0xA000..0xA7BF, the
// cartridge space, and the emulator's patches that turn device routines into service opcodes.

// True when the last installMo5Roms found no system ROM of the user's and installed the built-in firmware.
extern bool builtinFirmwareInstalled;

// Maps and patches the system ROM, sets the palette index registers to identity, installs the memory
// entry points and selects the colour plane.
void installMo5Roms();
// Cartridge state to "none", first 64 KiB of the cartridge image cleared, bank 0.
void resetCartridgeSpace();
// resetCartridgeSpace, then the 64 KiB memory extension when its option is on; clears the cartridge slot.
void removeCartridge();
// Chooses the controller ROM pages from the controller option and patches them.
void selectControllerRom();
// Bank switching by a write of `value` to the extension register 0xA7CB.
void switchExtensionBank(int value);
