#pragma once
// Every key event of the program passes here first: the keys currently held are tracked for the
// mapping window's capture box and the Shift repair, the main window's keys go to the machine, and
// the mapping window takes no key at all (a held key is only read there, never typed).

#include <array>

class QCoreApplication;

// Watches the key events of every window of the application.
void installKeyboardWatcher(QCoreApplication* application);
// Keys held now by plain virtual-key code, as the windows have seen them pressed and released: both
// Enter keys at 0x0D, Shift at 0x10 and at 0xA0 or 0xA1, Control at 0x11 and at 0xA2 or 0xA3.
const std::array<bool, 256>& heldKeys();
// Bit 0: the left Shift key is held, bit 1: the right one.
int heldShiftKeys();
// Nothing held any more, releasing nothing: for a fresh start, or when the releases were lost.
void forgetHeldKeys();
