#pragma once
// The one file dialog used for every kind of file the user picks, opened through the host.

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
};

// Asks for a file of one kind. On confirmation the chosen path goes into pathBuffer (into
// simulationFile for the listing), and for the media kinds the bare file name into their slot's
// fileName; returns 0. Returns -1 on Cancel or for an unknown kind, changing nothing.
int chooseFile(int kind);
