#pragma once
// The machine's global state and that of the program around it, back as at start-up, for the fixtures:
// processor, clock, memories, cartridge, I/O and devices, keyboard, key maps and keyboard simulation,
// picture and palette, sound stream, tape, listing, printer, media slots, options and settings, the
// pause and power flags, and the firmware given and searched for. The host record and the memory entry
// points are left to the fixture, which installs its own.
void resetMachineState();
