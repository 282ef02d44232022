#include "desktop/desktop.h"

#include <QMainWindow>
#include <QTimer>

#include "desktop/about_box.h"
#include "desktop/boxes.h"
#include "desktop/display.h"
#include "desktop/key_codes.h"
#include "desktop/keyboard_watcher.h"
#include "desktop/main_window.h"
#include "desktop/menu.h"
#include "desktop/qt_texts.h"
#include "desktop/status_parts.h"
#include "host/host.h"
#include "host/sdl/sdl_audio.h"
#include "machine/reset.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/settings.h"
#include "sound/sound.h"
#include "ui/main_services.h"
#include "ui/message_table.h"

QTimer* emulationTimer = nullptr;

namespace {

constexpr int timerPeriodMs = 10;
constexpr int rowTapeWriteError = 126, rowWarningCaption = 100;
bool shutDown = false;

void setTitle(const std::string& title) {
    if (mainWindow != nullptr) mainWindow->setWindowTitle(qtText(title));
}

// The recording on the tape would be lost without a word: the program is ending, so the box opens now.
void tellTapeNotSaved() {
    host.messageBox(msg(rowTapeWriteError), msg(rowWarningCaption), BoxButtons::ok, BoxIcon::warning);
}

} // namespace

void installDesktopHost() {
    host = quietHost();
    host.messageBox = runMessageBox;
    host.postWarning = queueWarning;
    host.showAbout = runAboutBox;
    host.runFileDialog = runFileDialog;
    host.clipboardText = clipboardText;
    host.presentPicture = presentPicture;
    host.setWindowTitle = setTitle;
    host.translateMenu = translateMenu;
    host.pauseChanged = showPauseMark;
    host.setStatusText = setStatusPart;
    host.openAudio = sdlOpenAudio;
    host.queueAudio = sdlQueueAudio;
    host.freeAudioBuffers = sdlFreeAudioBuffers;
    host.shiftKeysDown = heldShiftKeys;
    host.keyName = windowsKeyName;
}

// Start-up, step by step, each step done before the next. Steps 1 and 2, registering window classes,
// have no counterpart here: Qt registers its own.
void startDesktop() {
    shutDown = false;
    // 3 to 8: the window, its menu and status bar, their heights; the picture area tracks the mouse
    // and is told when it leaves.
    createMainWindow();
    createMenu(mainWindow);
    createStatusBar(mainWindow);
    takeWindowMetrics();
    // 9, 10: the start folder; pointer, pause, power switch and warnings at rest.
    recordStartFolder();
    clearPointerState();
    setPause(0);
    powerOn = 1;
    warningBusy = 0;
    // 11: the version string is made from the build date wherever it is shown.
    // 12: title, settings (or the About box at a first start), menu texts.
    loadDefaults();
    // 13: the window sized for the zoom factors.
    sizeWindowForZoom();
    mainWindow->show();
    // 14: the last numbered snapshot is looked for here once snapshots exist.
    // 15: display, then sound; the host joysticks are opened here once they are emulated.
    initDisplay();
    openSound();
    // 16: the 10 ms timer.
    emulationTimer = new QTimer(mainWindow);
    emulationTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(emulationTimer, &QTimer::timeout, timerTick);
    emulationTimer->start(timerPeriodMs);
    // 17: the first hard reset, which loads the key map and mounts the media of the settings.
    hardReset();
}

void timerTick() {
    // A keyboard simulation batch runs here instead, while a simulation is active.
    emulationStep();
}

void shutDownDesktop() {
    if (shutDown) return;
    shutDown = true;
    refreshZoomFromWindow();
    writeSettings();
    // The floppy image is written back here, before the tape, once disks exist.
    if (!writeBackTape()) tellTapeNotSaved();
    // And the SD card image after it.
    if (emulationTimer != nullptr) emulationTimer->stop();
    sdlCloseAudio();
}
