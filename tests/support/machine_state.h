#pragma once

#include <string>

// The machine's global state and that of the program around it, back as at start-up, for the fixtures:
// processor, clock, memories, cartridge, I/O and devices, keyboard, key maps and keyboard simulation,
// picture and palette, sound stream, tape, listing, printer, media slots, options and settings, snapshots
// and rewind, the pause and power flags, the firmware given and searched for and what its boxes told, the
// status bar's notices and speed. The host record and the memory entry points are left to the fixture,
// which installs its own.
void resetMachineState();

// What the fixtures of a running machine start from: the scripted host, the state as at start-up,
// `folder` as the start folder and the only firmware folder, and the MO5 address decoder installed.
void enterMachineFolder(const std::string& folder);
// The firmware lookup back to no folder and no firmware given.
void leaveMachineFolder();
