#pragma once
// The settings file "vexmir.ini" in the start folder: the options, the write protections, the
// debugger's addresses and the media paths.

// Debugger addresses kept in the settings file.
extern int debugAtAddress;
extern int dumpAddress;
extern int binaryRangeStart;
extern int binaryRangeEnd;
// Write protection of the disk as kept in the settings file (the tape's is tapeImage.writeProtected).
extern int diskWriteProtected;

// Defaults, then the settings file, then the language and the palette; called once at start-up.
void loadDefaults();
// Reads the settings file over the current values; false (and the About box) when it is missing or foreign.
bool readSettings();
// Writes the settings file; false when it could not be written.
bool writeSettings();
