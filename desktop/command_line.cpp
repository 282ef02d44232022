/*
 * Sorts the arguments into files and flags in one pass that ends early at the first unknown
 * option, and composes the usage text.
 */
#include "desktop/command_line.h"

#include "ui/media_files.h"

std::string desktopUsage() {
    return "Usage: vexmir [--no-media] [FILE...]\n"
           "The Thomson MO5 emulator. Each FILE is mounted by its extension, as the Load buttons of the\n"
           "removable-media window mount it, then the machine restarts. Extensions: " +
           openedExtensions() +
           "\n"
           "  --no-media  the media named in vexmir.ini are not mounted in this session\n"
           "  --help      print this and end\n";
}

DesktopArguments readDesktopArguments(const std::vector<std::string>& arguments) {
    DesktopArguments read;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // The test for an empty argument comes before its first character is read; an empty one
        // counts as a file. A lone "-" is an unknown option.
        if (optionsEnded || argument.empty() || argument[0] != '-') {
            read.files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--no-media") {
            read.noMedia = true;
        } else if (argument == "--help" || argument == "-h") {
            read.help = true;
        } else {
            // What was read before the bad argument stays in the result, so error has to be looked
            // at first.
            read.error = "unknown option \"" + argument + "\" (vexmir --help lists them)";
            return read;
        }
    }
    return read;
}
