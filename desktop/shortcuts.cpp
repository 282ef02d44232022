#include "desktop/shortcuts.h"

#include <algorithm>

#include "desktop/debugger_window.h"
#include "desktop/display.h"
#include "desktop/keyboard_watcher.h"
#include "desktop/menu.h"
#include "input/character_typing.h"
#include "input/host_key_queue.h"
#include "input/keyboard_mapping.h"
#include "machine/reset.h"
#include "media/tape.h"
#include "persist/options.h"
#include "persist/rewind.h"
#include "persist/screenshot.h"
#include "persist/snapshot_commands.h"
#include "sound/sound.h"
#include "sound/warp.h"
#include "ui/main_services.h"
#include "video/frame_picture.h"
#include "video/present.h"
#include "video/renderer.h"

namespace {

constexpr int keyPressedState = 0x00, keyReleasedState = 0x80;
constexpr int altKey = 0x12, f10Key = 0x79, controlKey = 0x11, returnKey = 0x0D, backspaceKey = 0x08;
constexpr int shiftKey = 0x10;

void pauseProcessor() {
    setPause(1);
}
void fullScreenOn() {
    setFullScreen(1);
}
void fullScreenOff() {
    setFullScreen(0);
}

struct Shortcut {
    int virtualKey;
    bool withControl; // the key is a shortcut only while Control is held, and an MO5 key otherwise
    void (*run)();
};

constexpr Shortcut shortcuts[] = {
    {0x13, false, pauseProcessor},     // Pause: pauses, does not toggle
    {0x1B, false, programReset},       // Escape
    {0x21, false, fullScreenOn},       // Page Up
    {0x22, false, fullScreenOff},      // Page Down
    {0x77, false, quickLoadSnapshot},  // F8
    {0x7A, false, quickSaveSnapshot},  // F11
    {0x7B, false, quickScreenshot},    // F12
    {0x91, false, powerSwitch},        // Scroll Lock
    {0x08, true, rewindFiveSeconds},   // Control + Backspace
    {0x78, false, openDebuggerWindow}, // F9
    {0x76, false, toggleWarp},         // F7
};

// The held keys are asked for only when a key is a shortcut with Control: under X that asks the server.
const Shortcut* shortcutOf(int virtualKey) {
    for (const Shortcut& shortcut : shortcuts)
        if (shortcut.virtualKey == virtualKey && (!shortcut.withControl || heldKeys()[controlKey]))
            return &shortcut;
    return nullptr;
}

} // namespace

namespace {

// A character a key types, for the typing by character: no control character, no Control held.
bool typesCharacter(const KeyPress& press) {
    return !press.controlHeld && !press.text.empty() && press.text[0] >= 0x20 && press.text[0] != 0x7F;
}

// By character the keys that type (and Backspace) are typed; false for the keys that stay keys.
bool typeByCharacter(const KeyPress& press) {
    if (press.controlHeld) return false;
    if (press.key.virtualKey == backspaceKey) {
        eraseCharacterBeforeCursor(emulatedCycles);
        return true;
    }
    if (!typesCharacter(press)) return false;
    typeHostCharacters(press.text, emulatedCycles);
    return true;
}

// A held key types again as the host repeats it, as long as the machine has seen the tap before:
// at most one tap of it (MAJUSCULE included) waits in the queue.
constexpr int changesOfATap = 2;

void repeatByCharacter(const KeyPress& press) {
    if (options.keyboardMode != keyboardByCharacter || queuedHostKeys() > changesOfATap) return;
    if (typesCharacter(press) || (!press.controlHeld && press.key.virtualKey == backspaceKey))
        typeByCharacter(press);
}

} // namespace

KeyDelivery mainWindowKeyPressed(const KeyPress& press) {
    const WindowsKey& key = press.key;
    if (key.virtualKey == 0) return KeyDelivery::nowhere;
    if (press.autoRepeat) {
        repeatByCharacter(press);
        return KeyDelivery::nowhere;
    }
    if (press.altHeld && key.virtualKey == returnKey) {
        setFullScreen(1 - fullScreen);
        return KeyDelivery::nowhere;
    }
    if (press.altHeld || key.virtualKey == altKey || key.virtualKey == f10Key) return KeyDelivery::nowhere;
    if (const Shortcut* shortcut = shortcutOf(key.virtualKey)) {
        shortcut->run();
        return KeyDelivery::nowhere;
    }
    // Any other key wakes a paused processor before it reaches the MO5 keyboard.
    setPause(0);
    if (options.keyboardMode == keyboardByCharacter) {
        if (key.virtualKey == shiftKey) return KeyDelivery::byCharacter;
        if (typeByCharacter(press)) return KeyDelivery::byCharacter;
    }
    const int code = refineHostKey(key.virtualKey, key.keyData);
    queueHostKey(code, keyPressedState, emulatedCycles);
    // In warp a few milliseconds of holding are seconds of the machine's time, and the MO5 would repeat
    // the key: a key is then let go again as soon as the MO5 has seen it, except the Shift and Control
    // keys, which are held with the others.
    const bool modifier = code >= hostKeyLeftShift && code <= hostKeyRightControl;
    if (warpOn && !modifier) queueHostKey(code, keyReleasedState, emulatedCycles);
    return KeyDelivery::byPosition;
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
