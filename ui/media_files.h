#pragma once
// Files handed to the desktop program, named on its command line or dropped on its window, opened by
// their extension as the removable-media window's Load buttons open the file the user picks: the tape
// is written back and replaced, the cartridge swapped, each with its own messages. A file whose kind is
// unknown, or that cannot be read, is told about in a box naming it, and the others still open.
// When the media are in, the machine restarts with a hard reset; files that bring a whole machine state
// of their own are opened after that reset, in the order given. Then, when asked, the program of the
// media opened starts (ui/autostart.h). Each file opened goes to the top of the recent files, by the
// name its slot then holds (the tape a listing became, for instance).

#include <string>
#include <vector>

struct MediaSlot;
struct MediaSlots;

struct MediumFileKind {
    const char* extension;                 // lower case, with its dot; matched without regard to case
    void (*load)();                        // the Load command, run with the chooser answering the file's path
    int openErrorRow;                      // what a file of this kind that cannot be read is told with
    int folderRow;                         // and a folder of such a name
    bool hardReset;                        // the machine restarts once the files of such kinds are in
    MediaSlot MediaSlots::*slot = nullptr; // the slot the medium goes in; null for a whole machine state
};

// The kind of a file by its extension; null for a kind the program cannot open.
const MediumFileKind* mediumFileKind(const std::string& path);
// The extensions opened, for messages: ".k7 .k5 .txt ...".
std::string openedExtensions();
// The same as a file dialog's filter: "MO5 programs (*.k7, *.k5, ...)|*.k7;*.k5;...|".
std::string openedFilesFilter();

// Opens the files in order; a relative path is taken from the start folder. With `startProgram`, the
// program of the media opened is started afterwards. Returns the number of files handed to their Load
// command.
int openMediaFiles(const std::vector<std::string>& paths, bool startProgram = false);

// File > Load and run...: a file of any kind opened, chosen in the file dialog, and its program started.
void loadAndRun();

// --no-media: the media the settings name are set aside for this session (their slots keep only their
// folders, so the choosers start there) and not mounted.
void setSettingsMediaAside();
// Just before the settings are written at the end of the session: a slot still empty names again what
// the settings named, so that the media set aside are ignored for one session only. A slot holding a
// medium is left as it is.
void bringSettingsMediaBack();
