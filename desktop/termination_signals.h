#pragma once
// Ctrl+C in a terminal, or the session ending, closes the main window like its close box does.

class QWidget;

// SIGINT, SIGTERM and SIGHUP close `window` from the event loop, so that the shut-down order runs
// (the settings and the tape are saved) before the program ends.
void closeOnTerminationSignals(QWidget* window);
