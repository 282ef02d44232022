#pragma once
// Every key event of the program passes here first: the keys currently held are tracked for the
// mapping window's capture box and the Shift repair, the main window's keys go to the machine, and
// the mapping window's keys go to its capture box alone (they are never typed there).

#include <array>

class QCoreApplication;

// Watches the key events of every window of the application.
void installKeyboardWatcher(QCoreApplication* application);
// Keys held now by host key code: the main Enter at 0x0D and the keypad's at 0xFF, Shift at 0x10 and at
// 0xA0 or 0xA1, Control at 0x11 and at 0xA2 or 0xA3, Alt at 0x12 and at 0xA4 or 0xA5. As the X server
// reports the keyboard when there is one, else as the windows have seen the keys pressed and released.
std::array<bool, 256> heldKeys();
// Bit 0: the left Shift key is held, bit 1: the right one.
int heldShiftKeys();
// Nothing held any more, releasing nothing: for a fresh start, or when the releases were lost.
void forgetHeldKeys();
