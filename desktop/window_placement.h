#pragma once
// Where the windows open. The main window comes back at the place (and maximised, when it was) where
// the last session left it; each tool window opens where the user last left it, in this session or an
// earlier one, else beside the window that owns it where the screen has room. Every window opens with
// its title bar on a screen. The places are those of persist/window_places.h, kept as they change.

class QWidget;

// The main window to its remembered place, before it is first shown; from then on its place is kept.
void placeMainWindow(QWidget* window);
// Once the main window is shown: maximised again when it was.
void restoreMainWindowState(QWidget* window);
// A tool window is placed when it is first shown, and its place kept from then on.
void keepToolWindowPlace(QWidget* window);
