#pragma once
// Ctrl+C in a terminal, or the session ending, ends the program through its shut-down (the settings
// and the media saved), whatever is on screen.
//
// SIGINT, SIGTERM and SIGHUP are noted by their handler and taken from the event loop, whichever loop
// runs. With only the windows' own loop running, every window is closed as by its close box and the
// program ends as that loop returns. While a box or a dialog runs a loop of its own, the code that
// opened it would go on once it closed, after the shut-down: the shut-down runs at once instead and
// the program ends there, with status 0 as after a close. Either way nobody may be there to answer a
// box any more: the boxes the shut-down shows (a medium that could not be written back) become lines
// on standard error. A second signal ends the program at once.

// Installs the handlers, before the main window opens so that a box of the start-up (the About box of
// a first start) is no shelter; lets the signals through, should the program have been started with
// them blocked.
void endOnTerminationSignals();
