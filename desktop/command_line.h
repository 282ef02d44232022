#pragma once
// The desktop program's command line: `vexmir [--home] [--no-media] [--no-autostart] [FILE...]`.

#include <string>
#include <vector>

struct DesktopArguments {
    std::vector<std::string> files; // media to open by their extension, in order
    bool noMedia = false;           // the media the settings name are ignored for this session
    bool noAutostart = false;       // the files are opened, their programs not started, this session
    bool home = false;              // the start folder is the user's data folder, not the current one
    bool help = false;              // print the usage and end
    bool version = false;           // print the version and end
    std::string error;              // not empty: an argument that is not understood, in one line
};

// The arguments after the program's name, with Qt's own options already taken out. "--" ends the
// options: every argument after it is a file, even one that starts with a dash.
DesktopArguments readDesktopArguments(const std::vector<std::string>& arguments);

// What --help prints.
std::string desktopUsage();
// What --version prints.
std::string desktopVersionLine();
