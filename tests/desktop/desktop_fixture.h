#pragma once
// What the desktop tests share: the desktop's host record with its boxes, About box, file dialog and
// audio device replaced by scripted fakes, and a fresh start folder for each test.

#include <QKeyEvent>
#include <QStringList>
#include <deque>
#include <string>
#include <vector>

#include "host/host.h"
#include "tests/support/temporary_folder.h"

struct ShownBox {
    std::string text;
    std::string caption;
    BoxButtons buttons;
    BoxIcon icon;
};

struct DesktopFakes {
    std::vector<ShownBox> boxes;
    std::deque<BoxAnswer> answers;     // of the next boxes; OK when none is queued
    void (*whileBoxShown)() = nullptr; // runs inside each box, as its own event loop would
    int aboutShown = 0;
    int audioBytesQueued = 0;
};
extern DesktopFakes fakes;

// The desktop's host record, then the fakes over its boxes, About box, file dialog and audio.
void installDesktopFakes();

// A fresh temporary folder, made the current directory and the start folder for the test's life.
struct StartFolder {
    TemporaryFolder folder{asCurrentDirectory};
    StartFolder();
    std::string path() const { return folder.path; } // ends with '/'
    // The names of the files in the folder.
    QStringList files() const;
};

// The whole start-up of the program in the current folder, with the fakes installed first.
void startFakedDesktop();
// The main window, menu and status bar alone, without settings, sound or timer.
void createBareWindow();

// A key event as the X keyboard delivers it: Qt key, modifiers and native scan code.
void sendKey(QEvent::Type type, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             quint32 scanCode = 0, bool autoRepeat = false);
void pressKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 scanCode = 0);
void releaseKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 scanCode = 0);
