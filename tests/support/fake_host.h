#pragma once
// A scripted host for tests: boxes answer what the test queued (OK when nothing is queued) and every
// call is recorded.

#include <deque>
#include <string>
#include <vector>

#include "host/host.h"

struct RecordedBox {
    std::string text;
    std::string caption;
    BoxButtons buttons;
    BoxIcon icon;
};

struct FakeHost {
    std::deque<BoxAnswer> boxAnswers; // answers of the next boxes, in order
    std::vector<RecordedBox> boxes;   // every box shown
    std::vector<int> postedWarnings;  // rows queued by postWarning
    std::vector<std::string> notices; // routine notices shown without boxes
    int aboutShown = 0;
    std::deque<std::string> fileDialogAnswers; // paths chosen by the next file dialogs; "" cancels
    std::vector<FileDialogRequest> fileDialogs;
    std::string clipboard;
    int framesPresented = 0;
    int areaWidth = 672, areaHeight = 432; // the picture area the frames are shown in
    std::string windowTitle;
    int menuTranslations = 0;
    std::vector<int> pauseMarks;
    std::string statusTexts[7];
    int mediaRefreshes = 0; // calls of mediaChanged
    bool audioOpens = true;
    std::vector<uint8_t> audioQueued;
    int audioFreeBuffers = 6;
    int joysticksOpened = 0;
    std::deque<JoystickEvent> joystickEvents; // what the host joysticks do next, in order
    int64_t now = 0;
    int shiftKeys = 0;
};

extern FakeHost fakeHost;

// Resets fakeHost and installs it as the host.
FakeHost& installFakeHost();
