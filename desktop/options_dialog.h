#pragma once
// The options dialog "vexmiroptions": language, machine, memory, controller, devices, processor speed,
// colours and sound, screenshots and zoom. OK and Apply put what it shows into the options; a change of
// the emulated hardware (controller, model, the MO5's memory extension) takes effect only through a
// hard reset, which the user is asked to confirm, and everything else at once.

class QDialog;

// Builds the dialog from the options and the main window's size, not shown.
QDialog* createOptionsDialog();
// Runs the dialog modally (menu command 9102).
void runOptionsDialog();
