#include "desktop/keyboard_watcher.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "desktop/key_codes.h"
#include "desktop/main_window.h"
#include "desktop/mapping_dialog.h"
#include "desktop/menu.h"
#include "desktop/shortcuts.h"
#include "desktop/tool_windows.h"
#include "desktop/x11_keyboard.h"

namespace {

std::array<bool, 256> held{};

// Each physical key down now, by native scan code: the key it gave when it went down, so that its
// release names the same key even when Shift changed its symbol in between (press 1, press Shift,
// release "!"), and where its press went, so that its release follows it there from whichever window
// receives it.
struct PressedKey {
    WindowsKey key;
    KeyDelivery delivery;
};
PressedKey pressedKeys[256] = {};

// Alt went down alone in the main window and nothing else was pressed since: its release opens the menus.
bool altAlone = false;

constexpr int enterCode = 0x0D, keypadEnterCode = 0xFF;
constexpr int shiftCode = 0x10, controlCode = 0x11, altCode = 0x12, f10Code = 0x79;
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

PressedKey* pressedKeyOf(const QKeyEvent& event) {
    const quint32 scan = event.nativeScanCode();
    return scan > 0 && scan < 256 ? &pressedKeys[scan] : nullptr;
}

WindowsKey keyOfEvent(const QKeyEvent& event) {
    PressedKey* pressed = pressedKeyOf(event);
    if (event.type() == QEvent::KeyRelease && pressed != nullptr && pressed->key.virtualKey != 0)
        return pressed->key;
    const WindowsKey key = windowsKeyOf(event.key(), event.modifiers(), event.nativeScanCode());
    if (event.type() == QEvent::KeyPress && !event.isAutoRepeat() && pressed != nullptr)
        *pressed = {key, KeyDelivery::nowhere};
    return key;
}

// The keyboard went elsewhere, where the releases of the keys held now may never come (a box, a
// dialog, a menu, another program): the MO5 keys they hold are let go now. Keys held with the mouse on
// the keyboard picture, and the taps of characters already typed, stay as they are.
void releaseKeysHeldForTheMachine() {
    for (PressedKey& pressed : pressedKeys) {
        if (pressed.delivery == KeyDelivery::byPosition) mainWindowKeyReleased(pressed.key, false);
        pressed.delivery = KeyDelivery::nowhere;
    }
    altAlone = false;
}

bool inMappingWindow(const QWidget* widget) {
    return widget->window()->objectName() == QLatin1String("vexmirkeybmapping");
}

// A text the user may type into: there the keys are the host's.
bool takesText(const QWidget* widget) {
    if (!widget->isEnabled()) return false;
    if (auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(widget)) return !text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) return !spin->isReadOnly();
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
    return false;
}

bool hasTextField(const QWidget* window) {
    for (const QWidget* child : window->findChildren<QWidget*>())
        if (takesText(child)) return true;
    return takesText(window);
}

// The keys of the main window, and of a tool window without a text field (the keyboard picture, the
// help, the removable media), go to the machine, Escape excepted in the tool windows, where it closes
// them: one click on such a window must not take the MO5's keyboard away.
bool inMachineWindow(const QObject* receiver) {
    if (receiver == nullptr || !receiver->isWidgetType()) return false;
    const QWidget* window = static_cast<const QWidget*>(receiver)->window();
    if (window == mainWindow) return mainWindow != nullptr;
    return isToolWindow(window) && !window->isModal() && !inMappingWindow(window) && !hasTextField(window);
}

// An open menu hands the keys it does not use to the menu bar: they are still the menu's.
bool forMachine(const QObject* receiver) {
    if (QApplication::activePopupWidget() != nullptr || qobject_cast<const QMenuBar*>(receiver)) return false;
    return inMachineWindow(receiver);
}

bool inMainWindow(const QObject* receiver) {
    return mainWindow != nullptr && receiver->isWidgetType() &&
           static_cast<const QWidget*>(receiver)->window() == mainWindow;
}

// Alt pressed and let go alone, or F10, opens the menus, as the keyboard reaches them on most desktops.
void followMenuKeys(const QKeyEvent& event, const WindowsKey& key, bool press) {
    if (event.isAutoRepeat()) return;
    const bool alt = event.key() == Qt::Key_Alt;
    if (press) {
        altAlone = alt;
        if (key.virtualKey == f10Code && !(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
            openMenuBar();
        return;
    }
    if (alt && altAlone) openMenuBar();
    altAlone = false;
}

void keyPressed(const QKeyEvent& event, const WindowsKey& key, PressedKey* pressed) {
    // Only a key that typed its character does anything more while it is held.
    if (event.isAutoRepeat() && (pressed == nullptr || pressed->delivery != KeyDelivery::byCharacter)) return;
    const QString text = event.text();
    const KeyPress press{key, event.isAutoRepeat(), bool(event.modifiers() & Qt::AltModifier),
                         bool(event.modifiers() & Qt::ControlModifier), text.toStdU32String()};
    const KeyDelivery delivery = mainWindowKeyPressed(press);
    if (pressed != nullptr && !event.isAutoRepeat()) pressed->delivery = delivery;
}

// A release goes where its press went: to the MO5 keys by position from any window, to nothing for a
// key that typed its character; a key the machine never saw is let go in the machine's windows, as
// every key release is.
void keyReleased(const QKeyEvent& event, const WindowsKey& key, PressedKey* pressed, bool machineWindow) {
    if (event.isAutoRepeat()) return;
    const KeyDelivery delivery = pressed != nullptr ? pressed->delivery : KeyDelivery::nowhere;
    if (pressed != nullptr) *pressed = {};
    if (delivery == KeyDelivery::byPosition || (machineWindow && delivery != KeyDelivery::byCharacter))
        mainWindowKeyReleased(key, false);
}

class KeyboardWatcher : public QObject {
  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ApplicationStateChange:
            if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
                Qt::ApplicationActive) {
                releaseKeysHeldForTheMachine();
                held.fill(false);
            }
            return false;
        case QEvent::FocusOut:
        case QEvent::WindowDeactivate:
            if (inMachineWindow(receiver)) releaseKeysHeldForTheMachine();
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: break;
        default: return false;
        }
        if (!receiver->isWidgetType()) return false;
        const QKeyEvent& keyEvent = *static_cast<QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        PressedKey* pressed = pressedKeyOf(keyEvent);
        const WindowsKey key = keyOfEvent(keyEvent);
        // A repeated key stays held between the release and press the X server repeats it with.
        if (!keyEvent.isAutoRepeat()) markHeld(held, key, keyEvent.key(), press);
        if (inMappingWindow(static_cast<QWidget*>(receiver))) {
            if (press && !keyEvent.isAutoRepeat()) mappingWindowKeyPressed(key);
            if (!press) keyReleased(keyEvent, key, pressed, false);
            return true;
        }
        // Escape stays the tool windows' own: it closes them.
        const bool machineWindow =
            forMachine(receiver) && (inMainWindow(receiver) || keyEvent.key() != Qt::Key_Escape);
        if (!press) keyReleased(keyEvent, key, pressed, machineWindow);
        if (!machineWindow) return false;
        if (press) keyPressed(keyEvent, key, pressed);
        if (inMainWindow(receiver)) followMenuKeys(keyEvent, key, press);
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
    for (PressedKey& pressed : pressedKeys)
        pressed = {};
    altAlone = false;
}
