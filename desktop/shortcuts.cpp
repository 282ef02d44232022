#include "desktop/shortcuts.h"

#include <algorithm>

#include "desktop/debugger_window.h"
#include "desktop/display.h"
#include "input/host_key_queue.h"
#include "input/keyboard_mapping.h"
#include "machine/reset.h"
#include "media/tape.h"
#include "persist/options.h"
#include "sound/sound.h"
#include "ui/main_services.h"
#include "video/frame_picture.h"
#include "video/renderer.h"

namespace {

constexpr int keyPressedState = 0x00, keyReleasedState = 0x80;
constexpr int altKey = 0x12, f10Key = 0x79;

void pauseProcessor() {
    setPause(1);
}
void fullScreenOn() {
    setFullScreen(1);
}
void fullScreenOff() {
    setFullScreen(0);
}
void openDebugger() {
    openDebuggerWindow();
}

struct Shortcut {
    int virtualKey;
    void (*run)();
};

// F8 (last quick snapshot), F11 (quick snapshot) and F12 (quick screenshot) join this table with the
// files they work with.
constexpr Shortcut shortcuts[] = {
    {0x13, pauseProcessor}, // Pause: pauses, does not toggle
    {0x1B, programReset},   // Escape
    {0x21, fullScreenOn},   // Page Up
    {0x22, fullScreenOff},  // Page Down
    {0x91, powerSwitch},    // Scroll Lock
    {0x78, openDebugger},   // F9
};

const Shortcut* shortcutOf(int virtualKey) {
    for (const Shortcut& shortcut : shortcuts)
        if (shortcut.virtualKey == virtualKey) return &shortcut;
    return nullptr;
}

} // namespace

void mainWindowKeyPressed(const WindowsKey& key, bool autoRepeat, bool altHeld) {
    if (autoRepeat || key.virtualKey == 0) return;
    if (altHeld || key.virtualKey == altKey || key.virtualKey == f10Key) return;
    if (const Shortcut* shortcut = shortcutOf(key.virtualKey)) {
        shortcut->run();
        return;
    }
    // Any other key wakes a paused processor before it reaches the MO5 keyboard.
    setPause(0);
    queueHostKey(refineHostKey(key.virtualKey, key.keyData), keyPressedState, emulatedCycles);
}

void mainWindowKeyReleased(const WindowsKey& key, bool autoRepeat) {
    if (autoRepeat || key.virtualKey == 0) return;
    queueHostKey(refineHostKey(key.virtualKey, key.keyData), keyReleasedState, emulatedCycles);
}

void powerSwitch() {
    powerOn = 1 - powerOn;
    if (!powerOn) {
        setPause(1);
        std::fill(framePicture, framePicture + framePicturePixels, 0u);
        forgetDrawnPicture();
        showPictureNow();
        return;
    }
    setPause(0);
    hardReset();
    // The remount of the hard reset has rewound the tape already when it could; without the tape
    // device the recorder cannot be wound at all.
    if (tapeImage.mounted && options.tapeDevice) setTapePosition(0);
}
