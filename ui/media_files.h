#pragma once
// Files handed to the desktop program, named on its command line or dropped on its window, opened by
// their extension as the removable-media window's Load buttons open the file the user picks: the tape
// is written back and replaced, the cartridge swapped, each with its own messages. A file whose kind is
// unknown, or that cannot be read, is told about in a box naming it, and the others still open.
// When the media are in, the machine restarts with a hard reset; files that bring a whole machine state
// of their own are opened after that reset, in the order given.

#include <string>
#include <vector>

struct MediumFileKind {
    const char* extension; // lower case, with its dot; matched without regard to case
    void (*load)();        // the Load command, run with the chooser answering the file's path
    int openErrorRow;      // what a file of this kind that cannot be read is told with
    bool hardReset;        // the machine restarts once the files of such kinds are in
};

// The kind of a file by its extension; null for a kind the program cannot open.
const MediumFileKind* mediumFileKind(const std::string& path);
// The extensions opened, for messages: ".k7 .k5 .txt ...".
std::string openedExtensions();

// Opens the files in order; a relative path is taken from the start folder. Returns the number of files
// handed to their Load command.
int openMediaFiles(const std::vector<std::string>& paths);

// --no-media: the media the settings name are set aside for this session (their slots keep only their
// folders, so the choosers start there) and not mounted.
void setSettingsMediaAside();
// Just before the settings are written at the end of the session: a slot still empty names again what
// the settings named, so that the media set aside are ignored for one session only. A slot holding a
// medium is left as it is.
void bringSettingsMediaBack();
