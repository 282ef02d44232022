/*
 * Fills a whole table of host calls that need no window or device, and starts the global record
 * with it, so a front end may replace only some entries.
 */
#include "host/host.h"

#include <chrono>
#include <cstdio>

namespace {

BoxAnswer printBox(const std::string& text, const std::string& caption, BoxButtons, BoxIcon) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    // Returned even for yesNoCancel, so a caller testing for boxYes takes its other branch.
    return boxOk;
}

int64_t steadyNow() {
    using namespace std::chrono;
    // The epoch is arbitrary: only differences between two readings mean anything.
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

HostInterface quietHost() {
    // Zeroed first, so an entry added to the struct but not set here is a null pointer.
    HostInterface h{};
    h.messageBox = printBox;
    h.postWarning = [](int) {};
    h.showNotice = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
    h.showAbout = [] {};
    h.runFileDialog = [](const FileDialogRequest&, std::string&) { return false; };
    h.clipboardText = [] { return std::string(); };
    // Leaves both sizes as the caller set them.
    h.presentPicture = [](int&, int&) {};
    h.setWindowTitle = [](const std::string&) {};
    h.translateMenu = [] {};
    h.pauseChanged = [](int) {};
    h.setStatusText = [](int, const std::string&) {};
    h.mediaChanged = [] {};
    h.openAudio = [](std::string& reason) {
        reason = "no audio device";
        return false;
    };
    h.queueAudio = [](const uint8_t*, int) {};
    h.freeAudioBuffers = [] { return 0; };
    h.openJoysticks = [] {};
    h.nextJoystickEvent = [](JoystickEvent&) { return false; };
    h.nowNanoseconds = steadyNow;
    h.shiftKeysDown = [] { return 0; };
    h.keyName = [](int) { return std::string(); };
    return h;
}

HostInterface host = quietHost();
