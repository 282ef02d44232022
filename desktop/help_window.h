#pragma once
// The help window "vexmirhelp": the help text of the current language, one list item a line, in a
// window that can be resized and left open beside the machine. At most one is open.

class QDialog;

// The window while it is open, else null.
extern QDialog* helpWindow;

// Opens the window, or brings the open one to the front (menu command 9301).
void openHelpWindow();
