#pragma once
// Switching the MO5 off and on (hard reset) and pressing its reset button (program reset).

// Power-on memory, ROMs installed and patched, configuration taken from the options, key maps reloaded,
// media re-mounted, processor reset; the pause state is the same afterwards as before.
void hardReset();
// The reset button: memory and registers kept, devices and beam back to their initial state, processor
// restarted at its reset vector.
void programReset();
// The power-on content of ram (runs of 128 bytes of 0x00 and 0xFF) and cleared I/O registers.
void fillPowerOnPattern();
// ROMs, memory entry points and key maps for the emulated model.
void configureModel();
