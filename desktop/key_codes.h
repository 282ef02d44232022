#pragma once
// Qt key events as the Windows virtual-key codes the MO5 key map is written in, so that "mo5qwerty.key"
// and "joysticks.key" keep their byte layout.

#include <Qt>
#include <QtGlobal>
#include <string>

// A key event in the form the key map code expects: a virtual-key code and the key data of a Windows key
// message (scan code in bits 16..23, extended flag in bit 24), which refineHostKey reads to tell the two
// Shifts, the two Controls and the two Enters apart. virtualKey 0: a key with no code.
struct WindowsKey {
    int virtualKey;
    int keyData;
};

// Native scan codes (X keyboard key codes) of the keys told apart by side.
constexpr quint32 scanLeftShift = 50, scanRightShift = 62;
constexpr quint32 scanLeftControl = 37, scanRightControl = 105;

// The Windows key of a Qt key. The keypad is told apart by Qt::KeypadModifier, the sides of Shift and
// Control by the native scan code. Shifted symbols give the code of their key on a US keyboard.
WindowsKey windowsKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode);

// The name of a virtual-key code for the mapping window (bit 8 set: the extended key of that code);
// empty when there is none.
std::string windowsKeyName(int virtualKey);
