#include "headless/runner_host.h"

#include <string>

#include "headless/lines.h"
#include "host/host.h"
#include "ui/main_services.h"

namespace {

constexpr int pictureAreaWidth = 672;
constexpr int pictureAreaHeight = 432;

// One line per box: its line feeds become " / ".
std::string oneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() != ' ') line += " /";
            line += ' ';
        } else if (c != '\r') {
            line += c;
        }
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

// Nobody is there to answer: a question is answered OK, and the line says so.
BoxAnswer printBox(const std::string& text, const std::string& caption, BoxButtons buttons, BoxIcon) {
    say(oneLine(caption) + ": " + oneLine(text) + (buttons == BoxButtons::okCancel ? " -> OK" : ""));
    return boxOk;
}

void reportArea(int& width, int& height) {
    width = pictureAreaWidth;
    height = pictureAreaHeight;
}

bool noAudio(std::string& reason) {
    reason = "the runner records its samples itself";
    return false;
}

} // namespace

void installRunnerHost() {
    HostInterface h = quietHost();
    h.messageBox = printBox;
    // A warning is shown at once, as the desktop program's loop would show it, and never waited for.
    h.postWarning = [](int row) { showWarning(row); };
    h.presentPicture = reportArea;
    h.openAudio = noAudio;
    host = h;
}
