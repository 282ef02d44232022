#pragma once
// The five media slots (cartridge, tape, disk, SD card, CF card), the start folder, and the shared path
// buffer of the file chooser and the mounts.

#include <string>

struct MediaSlot {
    std::string directory; // folder of the file, ending with '/'
    std::string fileName;  // without folder; empty: no medium
    std::string path() const { return directory + fileName; }
};

struct MediaSlots {
    MediaSlot cartridge, tape, disk, sd, cf;
};

extern MediaSlots mediaSlots;
extern std::string startFolder; // the current directory at start-up, ending with '/'
extern std::string pathBuffer;  // the path the chooser chose, or a mount built

// The path a name the user gave stands for: the name itself when it starts with '/', otherwise the name
// in the start folder.
std::string pathFromStartFolder(const std::string& name);
// The file name of `path`, without its folder, in lower case.
std::string lowerCaseFileName(const std::string& path);
// True when the file name of `path` ends with `extension` (".sap") in any letter case and has something
// before it.
bool fileNameHasExtension(const std::string& path, const std::string& extension);

// Slot numbers of storeSlotPath.
enum SlotNumber : int { slotTape = 1, slotDisk = 2, slotCartridge = 3, slotSd = 4 };

// Splits pathBuffer into the slot's folder and file name; other slot numbers do nothing.
void storeSlotPath(int slot);

// The longest path a slot keeps in the settings file: its fields hold 260 characters with the NUL.
constexpr int maxSlotPathLength = 259;

// Takes the current directory as the start folder; false (and the folder unchanged) when it cannot be read.
bool recordStartFolder();
