/*
 * Gives desktop tests a program whose boxes, file dialogs and sound are scripted, and sends keys
 * to it. A test queues answers in the global fakes, runs the desktop code, then reads from the
 * same record what was shown or queued. startFromDefaults() comes first, then startFakedDesktop()
 * or createBareWindow(), which install the fakes before building any window. The key helpers need
 * the window built, since they all end in sendKey(), which targets pictureArea.
 */
#include "desktop_fixture.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <unistd.h>

#include "desktop/desktop.h"
#include "desktop/keyboard_watcher.h"
#include "desktop/main_window.h"
#include "desktop/menu.h"
#include "desktop/qt_translations.h"
#include "desktop/status_parts.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "tests/support/machine_state.h"

DesktopFakes fakes;

namespace {

// The box is recorded before the hook runs, so the hook can find it last in fakes.boxes. The
// answer is taken only afterwards, so the hook may still queue it; a box opened inside the hook
// takes its answer first.
BoxAnswer fakeBox(const std::string& text, const std::string& caption, BoxButtons buttons, BoxIcon icon) {
    fakes.boxes.push_back({text, caption, buttons, icon});
    if (fakes.whileBoxShown != nullptr) fakes.whileBoxShown();
    if (fakes.answers.empty()) return boxOk;
    const BoxAnswer answer = fakes.answers.front();
    fakes.answers.pop_front();
    return answer;
}

} // namespace

void installDesktopFakes() {
    // Drops the answers, counts and hook left by an earlier test, so a test must queue its script
    // after this call.
    fakes = DesktopFakes{};
    installDesktopHost();
    host.messageBox = fakeBox;
    host.showAbout = [] { ++fakes.aboutShown; };
    host.runFileDialog = [](const FileDialogRequest&, std::string& path) {
        if (fakes.fileAnswers.empty()) return false;
        path = fakes.fileAnswers.front();
        fakes.fileAnswers.pop_front();
        return true;
    };
    host.openAudio = [](std::string&) { return true; };
    host.queueAudio = [](const uint8_t*, int count) { fakes.audioBytesQueued += count; };
    // The device always takes another buffer: each timer tick runs one buffer of emulation.
    host.freeAudioBuffers = [] { return 6; };
    installKeyboardWatcher(QCoreApplication::instance());
    forgetHeldKeys();
}

void StartFolder::enter() {
    // The folder of the test before goes first, and with it the current directory it had made.
    folder.reset();
    folder.emplace(asCurrentDirectory);
    // Without a folder of its own the test would write into a shared one.
    if (folder->path.empty()) qFatal("no temporary folder could be made");
    recordStartFolder();
}

QStringList StartFolder::files() const {
    // Hidden adds dot files, which entryList would otherwise leave out; subfolders are not listed.
    return QDir(QString::fromStdString(path())).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

void DesktopTest::startFromDefaults(int language) {
    // With its tool windows.
    delete mainWindow;
    // delete leaves the pointer's value unchanged, so it is cleared to keep a second call from
    // deleting the same window again.
    mainWindow = nullptr;
    pictureArea = nullptr;
    resetMachineState();
    qtTranslationsFolder.clear(); // Qt's own translations, which a test may have replaced
    options.language = language;
    folder.enter();
}

void startFakedDesktop(const DesktopArguments& arguments) {
    installDesktopFakes();
    startDesktop(arguments);
}

void createBareWindow() {
    installDesktopFakes();
    createMainWindow();
    createMenu(mainWindow);
    createStatusBar(mainWindow);
    takeWindowMetrics();
    mainWindow->show();
}

void sendKey(QEvent::Type type, int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode,
             bool autoRepeat) {
    QKeyEvent event(type, qtKey, modifiers, scanCode, 0, 0, QString(), autoRepeat);
    // sendEvent delivers before it returns, so the event can live on the stack and a test can
    // check the result at once.
    QApplication::sendEvent(pictureArea, &event);
}

void pressKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode) {
    sendKey(QEvent::KeyPress, qtKey, modifiers, scanCode);
}

void releaseKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode) {
    sendKey(QEvent::KeyRelease, qtKey, modifiers, scanCode);
}

void tapKey(int qtKey, quint32 scanCode) {
    pressKey(qtKey, Qt::NoModifier, scanCode);
    releaseKey(qtKey, Qt::NoModifier, scanCode);
}
