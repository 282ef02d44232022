#pragma once
// Qt key events as the Windows virtual-key codes the MO5 key map is written in, so that "mo5qwerty.key"
// and "joysticks.key" keep their byte layout.
//
// The code of a key comes from where the key is, not from what it types: the native scan code (the X
// key code) names a position on the keyboard, and the code given is the one that position has on a US
// layout. So every host layout drives the MO5 keys by position, and the French "&1" key is the "1" key
// as much as the US one is. Only events without a scan code (made up by a program) fall back to the
// symbol Qt reports, read as on a US keyboard.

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

// The Windows key of a key event. The keypad keys give their digit codes while they type digits (Num
// Lock on) and the codes of the keys they double as otherwise (Home, the arrows, ...), as on Windows.
WindowsKey windowsKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode);

// The Windows key at a place of the keyboard (an X key code), with the keypad giving its digits or the
// keys it doubles as; virtualKey 0 for a place no key of a 105-key keyboard has.
WindowsKey windowsKeyAt(quint32 xKeyCode, bool keypadDigits);

// The name of a virtual-key code for the mapping window (bit 8 set: the extended key of that code),
// as the key is labelled in the keyboard layout in force; empty when there is none.
std::string windowsKeyName(int virtualKey);
