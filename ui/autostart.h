#pragma once
// Starting the program of the media just opened, as a person at the machine would. A cartridge starts
// by itself at the hard reset, and so does a disk through its controller's ROM under the MO5's own;
// the built-in firmware boots a disk with its command BOOT. A tape needs a command:
// on the built-in firmware its own, LOAD; with the MO5's BASIC the one for the kind of file its first
// file header names, RUN"" for a BASIC program and LOADM"",,R for machine code. The command is typed by
// the keyboard simulation from its next batch: the machine runs on from the reset until it waits for a
// key, and the command is handed to it there, followed by nothing else.

#include <string>

// What was opened in one go; the choice goes by the first that holds: a snapshot brings its own running
// machine, a cartridge (or one still plugged in) runs instead of BASIC, then a tape, then a disk.
struct OpenedMedia {
    bool snapshot = false;
    bool cartridge = false;
    bool tape = false;
    bool disk = false;
};

// How the program of those media starts: the command to type (empty: none), or a row of the message
// table telling why nothing can start it (0: nothing to tell).
struct ProgramStart {
    std::string command;
    int tellRow = 0;
};

// The command for a tape whose first file header names `fileType` (0 BASIC, 1 data, 2 machine code,
// -1 no header), on the built-in firmware or on the MO5's own ROM; empty when nothing runs it.
std::string tapeStartCommand(int fileType, bool builtinFirmware);
// The start for the media opened, the machine as it is now (after its hard reset).
ProgramStart programStartFor(const OpenedMedia& opened);
// programStartFor, then the command loaded into the keyboard simulation, or the row told in a box.
// True when a command is to be typed.
bool startProgramOf(const OpenedMedia& opened);
