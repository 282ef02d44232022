#pragma once
// The removable-media window "vexmirdevices": the files behind the cartridge port, the tape recorder,
// the floppy drives and the card interfaces, their write protections, the optional devices, and the
// tape's catalogue, counter and position buttons. At most one is open; it holds no state of its own and
// shows the machine's whenever anything changes it (refreshMediaWindow).

class QDialog;

// The window while it is open, else null.
extern QDialog* mediaWindow;

// Opens the window, or brings the open one to the front (menu command 9101).
void openMediaWindow();
// Shows the slots, write protections, devices, catalogue and counter as they are now; nothing while
// the window is closed. The desktop's host calls it whenever a medium may have changed.
void showMediaState();
