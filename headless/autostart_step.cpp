// --autostart: the program of the media mounted started as the desktop program starts it.

#include <cstdio>
#include <string>

#include "headless/steps.h"
#include "input/keyboard_simulation.h"
#include "media/disk.h"
#include "media/tape.h"
#include "ui/autostart.h"

namespace {

// The command as the line shows it: a carriage return as \n, as --type takes it.
std::string shown(const std::string& command) {
    std::string text;
    for (const char c : command)
        text += c == '\r' ? std::string("\\n") : std::string(1, c);
    return text;
}

} // namespace

bool autostartStep(const Step&, RunState&, std::string& error) {
    OpenedMedia mounted;
    mounted.tape = tapeImage.mounted != 0;
    mounted.disk = diskMounted();
    if (!startProgramOf(mounted)) {
        std::printf("autostart: nothing to type\n");
        return true;
    }
    std::printf("autostart: typing %s\n", shown(simulationText.substr(0, simulationText.find('\0'))).c_str());
    return typeLoadedText(error);
}
