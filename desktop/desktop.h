#pragma once
// The desktop program's start-up and shut-down, and its host record.

class QTimer;

// The 10 ms timer that drives the emulation.
extern QTimer* emulationTimer;

// Puts the desktop's boxes, dialogs, picture, status bar, keys and SDL sound into the host record.
void installDesktopHost();
// The start-up order: main window, menu, status bar, settings, window size, display, sound, timer and
// the first hard reset. The caller then runs the event loop.
void startDesktop();
// The shut-down order, once: settings (with the zoom taken from the window's size), then the tape
// written back when it was modified.
void shutDownDesktop();
// One tick of the timer.
void timerTick();
