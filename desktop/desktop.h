#pragma once
// The desktop program's start-up and shut-down, and its host record.

#include "desktop/command_line.h"

class QTimer;

// The 10 ms timer that drives the emulation.
extern QTimer* emulationTimer;

// Whether the program of the files opened (named, dropped, chosen among the recent ones) starts: the
// autostart option, unless --no-autostart turned it off for this session.
bool autostartWanted();
// Puts the desktop's boxes, dialogs, picture, status bar, keys and SDL sound into the host record.
void installDesktopHost();
// The start-up order: main window, menu, status bar, the start folder (--home: the user's data folder),
// settings (their media set aside with --no-media),
// window size, display, sound, timer, the first hard reset, then the files of the command line. The
// caller then runs the event loop.
void startDesktop(const DesktopArguments& arguments = {});
// The shut-down order, once: settings (with the zoom taken from the window's size, and the media set
// aside by --no-media named again), then the tape written back when it was modified.
void shutDownDesktop();
// One tick of the timer.
void timerTick();
