#pragma once
// The one file dialog used for every kind of file the user picks, opened through the host.

#include <string>

// Chooser kinds, numbered as the callers pass them.
enum ChooserKind : int {
    chooserCartridge = 1,
    chooserTape = 2,
    chooserDisk = 3,
    chooserScreenshot = 4,
    chooserSnapshot = 5,
    chooserListing = 6,
    chooserMemoryFile = 7,
    chooserSdCard = 8,
    chooserCfCard = 9,
    chooserProgram = 10, // any file the program opens by its extension, for File > Load and run...
    chooserSymbols = 11, // the debugger's symbol file
    chooserTrace = 12,   // the debugger's trace file
};

// Asks for a file of one kind. On confirmation the chosen path goes into pathBuffer (into
// simulationFile for the listing), and for the media kinds the bare file name into their slot's
// fileName; returns 0. Returns -1 on Cancel or for an unknown kind, changing nothing.
int chooseFile(int kind);
// The same, for a file to be written (a screenshot, a snapshot, memory saved from the debugger): the
// dialog is a save dialog, which asks before replacing a file that exists.
int chooseFileToSave(int kind);

// Counts the files the user confirmed in the dialog (answers given by loadWithChosenFile are not
// counted): a command can tell from it whether its chooser gave it a file the user just picked.
extern int fileDialogConfirmations;

// Asks for a file of a medium's kind (tape, disk, SD card) for a mount, leaving the medium's slot as it
// was: the medium in use keeps its own name until the chosen file has been read. The path chosen, or
// empty after Cancel.
std::string chooseMediumFile(int kind);

// Runs `load`, a Load command of the removable-media window (mountTape(1) and the like), with the
// chooser answering `path` at once instead of asking the user; a chooser the command opens afterwards
// asks as usual. A file named on the command line or dropped on the window is thereby mounted exactly as
// the Load button mounts the one the user picks.
void loadWithChosenFile(void (*load)(), const std::string& path);
