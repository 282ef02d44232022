#pragma once
// The keyboard picture window (menu 9201): the MO5 keyboard drawn at one picture pixel a pixel, its
// keys pressed and let go with the mouse, the keys pressed now marked, the help badge, and the way into
// the PC keyboard mapping window (a click outside the keys), which then belongs to it.

class QDialog;

// The window while it is open, else null.
extern QDialog* keyboardPicture;

// Closes the mapping window and any picture window, then opens a new picture where the last one was
// left, or beside the main window.
void openKeyboardPicture();
