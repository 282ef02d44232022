#pragma once
// What the desktop tests share: the desktop's host record with its boxes, About box, file dialog and
// audio device replaced by scripted fakes, and the base of the test classes, which starts each test from
// the state of the program at start-up in a fresh start folder.

#include <QKeyEvent>
#include <QObject>
#include <QStringList>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "desktop/command_line.h"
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
    std::deque<std::string> fileAnswers; // paths chosen in the next file dialogs; Cancel when none
    int audioBytesQueued = 0;
};
extern DesktopFakes fakes;

// The desktop's host record, then the fakes over its boxes, About box, file dialog and audio.
void installDesktopFakes();

// A fresh temporary folder for each test: every enter() makes a new one, the current directory until the
// next, and removes the one before; the last goes with the test object. Made no sooner: a program asked
// only to list its test functions exits without destroying it.
struct StartFolder {
    std::optional<TemporaryFolder> folder;
    // Makes a new folder (the one before removed), and records it as the start folder.
    void enter();
    std::string path() const { return folder ? folder->path : std::string(); } // ends with '/'
    // The names of the files in the folder.
    QStringList files() const;
};

// The base of the desktop test classes.
class DesktopTest : public QObject {
  protected:
    // What each test's init() calls first: the window an earlier test of the same process left goes, the
    // machine's state and the options are as at start-up with the texts in `language` (0 French,
    // 1 English, 2 Italian), Qt's texts come from Qt's own translations, and a new start folder is
    // entered.
    void startFromDefaults(int language = 0);

    StartFolder folder;
};

// The whole start-up of the program in the current folder, with the fakes installed first.
void startFakedDesktop(const DesktopArguments& arguments = {});
// The main window, menu and status bar alone, without settings, sound or timer.
void createBareWindow();

// A key event as the X keyboard delivers it: Qt key, modifiers and native scan code.
void sendKey(QEvent::Type type, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             quint32 scanCode = 0, bool autoRepeat = false);
void pressKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 scanCode = 0);
void releaseKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 scanCode = 0);
// A press and its release, without modifiers.
void tapKey(int qtKey, quint32 scanCode);
