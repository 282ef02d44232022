#pragma once
// Cartridge images: a raw dump of a cartridge ROM loaded into the cartridge space, typed by its size.

// Loads the cartridge named by the cartridge slot (interactive 0, as a hard reset does) or one the user
// chooses, then restarts the machine with a program reset; the pause state is kept.
void mountCartridge(int interactive);
