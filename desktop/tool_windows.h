#pragma once
// What the tool windows (removable media, help) share: at most one of each is open, found through a
// handle that is null while it is closed.

class QDialog;
class QFont;

// Brings an open window to the front; false when `window` is null (closed).
bool bringToFront(QDialog* window);
// Clears `handle` when the window closes, or goes with its owner, unless the handle names another
// window by then.
void forgetOnClose(QDialog* window, QDialog*& handle);
// The font of texts that line up their columns with blanks.
QFont fixedPitchFont();
