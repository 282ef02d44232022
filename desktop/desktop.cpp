#include "desktop/desktop.h"

#include <QMainWindow>
#include <QTimer>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "desktop/about_box.h"
#include "desktop/boxes.h"
#include "desktop/display.h"
#include "desktop/key_codes.h"
#include "desktop/keyboard_watcher.h"
#include "desktop/main_window.h"
#include "desktop/media_window.h"
#include "desktop/menu.h"
#include "desktop/qt_texts.h"
#include "desktop/qt_translations.h"
#include "desktop/shown_state.h"
#include "desktop/status_parts.h"
#include "desktop/window_placement.h"
#include "host/host.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_joysticks.h"
#include "input/character_typing.h"
#include "input/joysticks.h"
#include "input/keyboard_simulation.h"
#include "machine/reset.h"
#include "media/disk.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/settings.h"
#include "persist/snapshot_commands.h"
#include "persist/user_folders.h"
#include "persist/window_places.h"
#include "sound/sound.h"
#include "ui/main_services.h"
#include "ui/media_files.h"
#include "ui/message_table.h"

QTimer* emulationTimer = nullptr;

namespace {

constexpr int timerPeriodMs = 10;
constexpr int rowDiskFileError = 117, rowTapeWriteError = 126, rowSdFileError = 128, rowWarningCaption = 100;
constexpr int rowSettingsNotSaved = 248;
constexpr int rowHomeFolderUnusable = 429;
bool shutDown = false;
bool autostartThisSession = true; // --no-autostart clears it

// What the MO5 wrote on a medium, or the settings the user changed, would be lost without a word: the
// program is ending, so the box opens now.
void tellNotSaved(int row) {
    host.messageBox(msg(row), msg(rowWarningCaption), BoxButtons::ok, BoxIcon::warning);
}

// --home: the user's data folder, made when missing, becomes the current folder, and so the start
// folder. The files named relative to the folder the program was started from are made absolute first,
// so that they still name what the user meant. A folder that cannot be made or entered is told, and the
// program starts where it was started.
void enterHomeFolder(std::vector<std::string>& files) {
    char here[PATH_MAX];
    if (getcwd(here, sizeof here) != nullptr)
        for (std::string& file : files)
            if (!file.empty()) file = absolutePath(file, std::string(here) + "/");
    const std::string folder = userDataFolder();
    if (makeFolders(folder) && chdir(folder.c_str()) == 0) return;
    const std::string reason = std::strerror(errno);
    char text[8192];
    std::snprintf(text, sizeof text, msg(rowHomeFolderUnusable), folder.c_str(), reason.c_str());
    host.messageBox(text, msg(rowWarningCaption), BoxButtons::ok, BoxIcon::warning);
}

} // namespace

bool autostartWanted() {
    return autostartThisSession && options.autostart != 0;
}

void installDesktopHost() {
    host = quietHost();
    host.messageBox = runMessageBox;
    host.postWarning = queueWarning;
    host.showAbout = runAboutBox;
    host.runFileDialog = runFileDialog;
    host.clipboardText = clipboardText;
    host.presentPicture = presentPicture;
    host.setWindowTitle = setMainWindowTitle;
    host.translateMenu = followLanguage;
    host.pauseChanged = showPauseChange;
    host.showNotice = showNotice;
    host.setStatusText = setStatusPart;
    host.mediaChanged = showMediaState;
    host.openAudio = sdlOpenAudio;
    host.queueAudio = sdlQueueAudio;
    host.freeAudioBuffers = sdlFreeAudioBuffers;
    host.openJoysticks = sdlOpenJoysticks;
    host.nextJoystickEvent = sdlNextJoystickEvent;
    host.shiftKeysDown = heldShiftKeys;
    host.keyName = windowsKeyName;
}

// Start-up, each step done before the next: the window exists before anything shows a box, the settings
// are read before the window is sized, and the first hard reset comes last, once the display, the sound
// and the timer are ready.
void startDesktop(const DesktopArguments& arguments) {
    shutDown = false;
    autostartThisSession = !arguments.noAutostart;
    std::vector<std::string> files = arguments.files;
    // The window, its menu and status bar, their heights; the picture area tracks the mouse and is told
    // when it leaves.
    createMainWindow();
    createMenu(mainWindow);
    createStatusBar(mainWindow);
    takeWindowMetrics();
    // The start folder (the user's data folder with --home); pointer, pause, power switch and warnings
    // at rest.
    if (arguments.home) enterHomeFolder(files);
    recordStartFolder();
    clearPointerState();
    powerOn = 1;
    setPause(0);
    warningBusy = 0;
    // Title, settings (or the About box at a first start), menu texts. The version string is made from
    // the build date wherever it is shown.
    loadDefaults();
    if (arguments.noMedia) setSettingsMediaAside();
    // The window at its size for the zoom, where the last session left it.
    readWindowPlaces();
    sizeWindowForZoom();
    placeMainWindow(mainWindow);
    mainWindow->show();
    restoreMainWindowState(mainWindow);
    findLastSnapshot();
    // Display, then sound, then the host joysticks.
    initDisplay();
    openSound();
    initJoysticks();
    emulationTimer = new QTimer(mainWindow);
    emulationTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(emulationTimer, &QTimer::timeout, timerTick);
    emulationTimer->start(timerPeriodMs);
    // The first hard reset loads the key map and mounts the media of the settings; the files given then
    // replace them as the Load buttons would, and their program starts.
    hardReset();
    openMediaFiles(files, autostartWanted());
}

// A tick takes the host joysticks' events and moves on the typing by character, then types one batch
// while a keyboard simulation is active, and runs the emulation when none is (also when the batch just
// finished it). During a batch (a box it opens runs the event loop) neither runs again.
void timerTick() {
    pollJoysticks();
    advanceTyping(emulatedCycles);
    if (simulationState == 1) runSimulationBatch();
    if (simulationState == 0) emulationStep();
}

void shutDownDesktop() {
    if (shutDown) return;
    shutDown = true;
    refreshZoomFromWindow();
    bringSettingsMediaBack();
    if (!writeSettings()) tellNotSaved(rowSettingsNotSaved);
    // Where the windows were is no work of the user's: a file that cannot be written is not worth a box.
    writeWindowPlaces();
    // The media are written back floppy first, then tape, then card.
    if (!writeBackDisk()) tellNotSaved(rowDiskFileError);
    if (!writeBackTape()) tellNotSaved(rowTapeWriteError);
    if (!writeBackSdCard()) tellNotSaved(rowSdFileError);
    if (emulationTimer != nullptr) emulationTimer->stop();
    sdlCloseAudio();
    sdlCloseJoysticks();
}
