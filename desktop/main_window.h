#pragma once
// The main window "VEXMIR": the picture area as its central widget, the menu bar above and the status
// bar below, and the Qt events it turns into calls on the machine.

#include "desktop/window_geometry.h"

class QMainWindow;
class QWidget;

extern QMainWindow* mainWindow;
extern QWidget* pictureArea; // the central widget, showing framePicture
// Taken once when the window is made: frameWidth 0, the menu bar and the status bar heights.
extern WindowMetrics windowMetrics;

// Creates the main window with its picture area (no menu or status bar yet), not shown.
QMainWindow* createMainWindow();
// Takes the chrome heights from the menu bar and the status bar, once both exist.
void takeWindowMetrics();
// The light pen and mouse state of a window that has seen no mouse: at (0, 0), both buttons up.
void clearPointerState();
