#include "desktop/keyboard_watcher.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWidget>

#include "desktop/key_codes.h"
#include "desktop/main_window.h"
#include "desktop/mapping_dialog.h"
#include "desktop/shortcuts.h"
#include "desktop/x11_keyboard.h"

namespace {

std::array<bool, 256> held{};
// The key each physical key gave when it went down, so that its release names the same key even when
// Shift changed its symbol in between (press 1, press Shift, release "!").
WindowsKey pressedKeys[256] = {};

constexpr int enterCode = 0x0D, keypadEnterCode = 0xFF;
constexpr int shiftCode = 0x10, controlCode = 0x11, altCode = 0x12;
constexpr int leftShift = 0xA0, rightShift = 0xA1, leftControl = 0xA2, rightControl = 0xA3;
constexpr int leftAlt = 0xA4, rightAlt = 0xA5;
constexpr int rightShiftScanCode = 0x36, extendedFlag = 1 << 24;

// The side-specific code a key also holds, or 0.
int sideCodeOf(const WindowsKey& key, int qtKey) {
    switch (key.virtualKey) {
    case shiftCode: return ((key.keyData >> 16) & 0xFF) == rightShiftScanCode ? rightShift : leftShift;
    case controlCode: return key.keyData & extendedFlag ? rightControl : leftControl;
    case altCode: return (key.keyData & extendedFlag) || qtKey == Qt::Key_AltGr ? rightAlt : leftAlt;
    default: return 0;
    }
}

void markHeld(std::array<bool, 256>& keys, const WindowsKey& key, int qtKey, bool down) {
    if (key.virtualKey <= 0 || key.virtualKey > 0xFF) return;
    // The keypad's Enter is held under the code it drives the machine with, so that the capture box
    // binds that key and not the main Enter.
    if (key.virtualKey == enterCode && (key.keyData & extendedFlag)) {
        keys[keypadEnterCode] = down;
        return;
    }
    keys[key.virtualKey] = down;
    if (const int side = sideCodeOf(key, qtKey)) {
        keys[side] = down;
        // The generic code stays held while the key of the other side is.
        const int other = side ^ 1;
        keys[key.virtualKey] = down || keys[other];
    }
}

WindowsKey keyOfEvent(const QKeyEvent& event) {
    const quint32 scan = event.nativeScanCode();
    if (event.type() == QEvent::KeyRelease && scan > 0 && scan < 256 && pressedKeys[scan].virtualKey != 0) {
        const WindowsKey key = pressedKeys[scan];
        if (!event.isAutoRepeat()) pressedKeys[scan] = {};
        return key;
    }
    const WindowsKey key = windowsKeyOf(event.key(), event.modifiers(), scan);
    if (event.type() == QEvent::KeyPress && scan > 0 && scan < 256) pressedKeys[scan] = key;
    return key;
}

// Keys released in another program's window never come back here: the MO5 keys they hold are let go
// now (keys held with the mouse on the keyboard picture stay as they are).
void releaseHeldHostKeys() {
    for (WindowsKey& key : pressedKeys) {
        if (key.virtualKey != 0) mainWindowKeyReleased(key, false);
        key = {};
    }
    held.fill(false);
}

bool inMappingWindow(const QWidget* widget) {
    return widget->window()->objectName() == QLatin1String("vexmirkeybmapping");
}

bool forMainWindow(const QObject* receiver) {
    return receiver != nullptr && (receiver == pictureArea || receiver == mainWindow);
}

class KeyboardWatcher : public QObject {
  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::ApplicationStateChange) {
            if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
                Qt::ApplicationActive)
                releaseHeldHostKeys();
            return false;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        if (!receiver->isWidgetType()) return false;
        const QKeyEvent& keyEvent = *static_cast<QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        const WindowsKey key = keyOfEvent(keyEvent);
        // A repeated key stays held between the release and press the X server repeats it with.
        if (!keyEvent.isAutoRepeat()) markHeld(held, key, keyEvent.key(), press);
        if (inMappingWindow(static_cast<QWidget*>(receiver))) {
            if (press && !keyEvent.isAutoRepeat()) mappingWindowKeyPressed(key);
            return true;
        }
        if (!forMainWindow(receiver)) return false;
        if (press) {
            mainWindowKeyPressed(key, keyEvent.isAutoRepeat(), keyEvent.modifiers() & Qt::AltModifier);
        } else {
            mainWindowKeyReleased(key, keyEvent.isAutoRepeat());
        }
        return true;
    }
};

} // namespace

void installKeyboardWatcher(QCoreApplication* application) {
    static KeyboardWatcher* watcher = nullptr;
    if (watcher == nullptr) watcher = new KeyboardWatcher;
    application->installEventFilter(watcher);
}

std::array<bool, 256> heldKeys() {
    // The X server knows the keys that are down, also those whose release went to no window of ours.
    std::array<bool, 256> down{};
    bool numLock = false;
    if (!keysDownNow(down, numLock)) return held;
    std::array<bool, 256> keys{};
    for (quint32 xKeyCode = 0; xKeyCode < 256; ++xKeyCode)
        if (down[xKeyCode]) markHeld(keys, windowsKeyAt(xKeyCode, numLock), 0, true);
    return keys;
}

int heldShiftKeys() {
    return (held[leftShift] ? 1 : 0) | (held[rightShift] ? 2 : 0);
}

void forgetHeldKeys() {
    held.fill(false);
    for (WindowsKey& key : pressedKeys)
        key = {};
}
