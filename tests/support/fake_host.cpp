/*
 * Stands in for the host so that tests can script its answers and read back its calls.
 * installFakeHost resets the global fakeHost and fills the host table with functions that capture
 * nothing and work on that global. Queued answers are used front first. A test queues them after
 * the install, which clears earlier ones.
 */
#include "fake_host.h"

FakeHost fakeHost;

namespace {

BoxAnswer fakeBox(const std::string& text, const std::string& caption, BoxButtons buttons, BoxIcon icon) {
    fakeHost.boxes.push_back({text, caption, buttons, icon});
    if (fakeHost.boxAnswers.empty()) return boxOk;
    const BoxAnswer answer = fakeHost.boxAnswers.front();
    fakeHost.boxAnswers.pop_front();
    return answer;
}

bool fakeFileDialog(const FileDialogRequest& request, std::string& path) {
    fakeHost.fileDialogs.push_back(request);
    // With no answer queued the dialog counts as cancelled and path keeps its value; a queued
    // empty string also returns false, but empties path.
    if (fakeHost.fileDialogAnswers.empty()) return false;
    path = fakeHost.fileDialogAnswers.front();
    fakeHost.fileDialogAnswers.pop_front();
    return !path.empty();
}

} // namespace

FakeHost& installFakeHost() {
    fakeHost = FakeHost{};
    HostInterface h{};
    h.messageBox = fakeBox;
    h.postWarning = [](int row) { fakeHost.postedWarnings.push_back(row); };
    h.showNotice = [](const std::string& text) { fakeHost.notices.push_back(text); };
    h.showAbout = [] { ++fakeHost.aboutShown; };
    h.runFileDialog = fakeFileDialog;
    h.clipboardText = [] { return fakeHost.clipboard; };
    h.presentPicture = [](int& width, int& height) {
        ++fakeHost.framesPresented;
        width = fakeHost.areaWidth;
        height = fakeHost.areaHeight;
    };
    h.setWindowTitle = [](const std::string& title) { fakeHost.windowTitle = title; };
    h.translateMenu = [] { ++fakeHost.menuTranslations; };
    h.pauseChanged = [](int p) { fakeHost.pauseMarks.push_back(p); };
    h.setStatusText = [](int part, const std::string& text) {
        // statusTexts has seven entries, so a part outside 0 to 6 is dropped instead of written
        // past the array.
        if (part >= 0 && part < 7) fakeHost.statusTexts[part] = text;
    };
    h.mediaChanged = [] { ++fakeHost.mediaRefreshes; };
    h.openAudio = [](std::string& reason) {
        if (!fakeHost.audioOpens) reason = "no device in this test";
        return fakeHost.audioOpens;
    };
    h.queueAudio = [](const uint8_t* samples, int count) {
        fakeHost.audioQueued.insert(fakeHost.audioQueued.end(), samples, samples + count);
        // Nothing here gives a buffer back: six calls take the count from 6 to 0, and a test that
        // wants more sets it again.
        --fakeHost.audioFreeBuffers;
    };
    h.freeAudioBuffers = [] { return fakeHost.audioFreeBuffers; };
    h.openJoysticks = [] { ++fakeHost.joysticksOpened; };
    h.nextJoystickEvent = [](JoystickEvent& event) {
        if (fakeHost.joystickEvents.empty()) return false;
        event = fakeHost.joystickEvents.front();
        fakeHost.joystickEvents.pop_front();
        return true;
    };
    h.nowNanoseconds = [] { return fakeHost.now; };
    h.shiftKeysDown = [] { return fakeHost.shiftKeys; };
    h.keyName = [](int) { return std::string(); };
    host = h;
    return fakeHost;
}
