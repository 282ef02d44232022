/*
 * Turns the program's arguments into a DesktopArguments and builds the texts for --help and
 * --version; printing, mounting files and ending the program are left to the caller.
 */
#include "desktop/command_line.h"

#include "ui/media_files.h"
#include "ui/version.h"

// The extensions are asked for at each call, but the option lines are written by hand: a flag
// added to the table in readDesktopArguments needs its line here too.
std::string desktopUsage() {
    return "Usage: vexmir [--home] [--no-media] [--no-autostart] [FILE...]\n"
           "The Thomson MO5 emulator. Each FILE is mounted by its extension, as the Load buttons of the\n"
           "removable-media window mount it, then the machine restarts and the program it holds starts.\n"
           "Extensions: " +
           openedExtensions() +
           "\n"
           "  --home          start in ~/.local/share/vexmir ($XDG_DATA_HOME/vexmir), made when missing,\n"
           "                  instead of the current folder: vexmir.ini and the files the program\n"
           "                  writes are kept there\n"
           "  --no-media      the media named in vexmir.ini are not mounted in this session\n"
           "  --no-autostart  the files are mounted, but their programs are not started\n"
           "  --help          print this and end\n"
           "  --version       print the version and end\n";
}

std::string desktopVersionLine() {
    return "vexmir " + versionString() + "\n";
}

DesktopArguments readDesktopArguments(const std::vector<std::string>& arguments) {
    struct Flag {
        const char* name;
        bool DesktopArguments::*set;
    };
    // Names are compared whole, so "--home=x" matches nothing; two names may set the same member,
    // as --help and -h do.
    static constexpr Flag flags[] = {
        {"--home", &DesktopArguments::home},
        {"--no-media", &DesktopArguments::noMedia},
        {"--no-autostart", &DesktopArguments::noAutostart},
        {"--help", &DesktopArguments::help},
        {"-h", &DesktopArguments::help},
        {"--version", &DesktopArguments::version},
    };
    DesktopArguments read;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // An empty argument counts as a file, while a lone "-" goes on to the table and ends as an
        // unknown option.
        if (optionsEnded || argument.empty() || argument[0] != '-') {
            read.files.push_back(argument);
            continue;
        }
        // Only the first "--" is dropped: "-- --home --" gives the files "--home" and "--".
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : flags)
            if (argument == f.name) flag = &f;
        // Reading ends at the first unknown option, with what came before it kept: "--home a --bad
        // b" returns home set, the file "a" and the error, without "b".
        if (flag == nullptr) {
            read.error = "unknown option \"" + argument + "\" (vexmir --help lists them)";
            return read;
        }
        read.*(flag->set) = true;
    }
    return read;
}
