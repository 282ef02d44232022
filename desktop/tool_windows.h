#pragma once
// What the tool windows (removable media, help, debugger, keyboard picture, ...) share: each is a
// window of its own deleted once closed, at most one of each is open, found through a handle that is
// null while it is closed.

#include <Qt>

class QDialog;
class QFont;
class QListWidget;
class QWidget;

// A tool window of `owner`, deleted once closed, named `name` for the tests and for the place it is
// kept at: of the kind and with the buttons `flags` gives, and always a title bar and a close box. It
// opens where the user left the last one of that name, else beside its owner (desktop/window_placement.h).
QDialog* newToolWindow(QWidget* owner, const char* name, Qt::WindowFlags flags = Qt::Dialog);
// True for a window made by newToolWindow.
bool isToolWindow(const QWidget* window);
// Brings an open window to the front; false when `window` is null (closed).
bool bringToFront(QDialog* window);
// Clears `handle` when the window closes, or goes with its owner, unless the handle names another
// window by then; `alsoForget`, when given, runs then too, for what the window's code keeps beside its
// handle.
void forgetOnClose(QDialog* window, QDialog*& handle, void (*alsoForget)() = nullptr);
// The font of texts that line up their columns with blanks.
QFont fixedPitchFont();
// A list of lines the user reads, numbered `id`: in the fixed-pitch font, with neither a selection nor
// the focus.
QListWidget* makeReadingList(int id, QWidget* parent);
