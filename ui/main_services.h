#pragma once
// The main window's services that every part of the machine may call: the pause flag, the power
// switch, and the three standard boxes. They work through the host interface, so they serve the
// desktop program, the headless runner and the tests alike.

#include <string>

extern int paused;             // 1: the run loop executes nothing
extern int powerOn;            // the power switch (Scroll Lock)
extern int warningBusy;        // 1 while a deferred warning box is on screen
extern int debuggerWindowOpen; // while set, the debugger alone pauses and steps the processor

// Sets the pause flag and the menu's check mark; does nothing while the debugger window is open, and
// does not resume while the power is off (the power switch turns it on first).
void setPause(int flag);

// Reports a condition found inside the emulation: the row is queued and shown later, one box at a time.
void postWarning(int row);
// Shows a queued warning (called by the front end's loop): drops it while another is on screen.
void showWarning(int row);
// The text showWarning shows for a row, with the opcode line for row 105 and the advice of row 107; a
// file refused for what it is (media/file_kind.h) is named with what it is.
std::string warningText(int row);

// "%s\nError #%i" of the row, captioned as a fatal error; the front end then closes the program.
void fatalError(int row, int errorCode);
// A question put in an OK/Cancel box while the machine waits: keys are released afterwards (the box
// took the keyboard) and the pause state restored. Returns boxOk or boxCancel.
int confirmText(const std::string& text);
// The same for the question of a message-table row (a reboot, a medium's changes to drop).
int confirmReboot(int row);
