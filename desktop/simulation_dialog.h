#pragma once
// The keyboard simulation window "vexmirkeybsimulation": types the clipboard's text or a text file into
// the MO5, a line or a character at a time.

class QDialog;

// The window while it is open, else null.
extern QDialog* simulationDialog;

// Menu command 9018: opens the window unless it is open, then sets its texts.
void openSimulationWindow();
// Sets the window's caption and texts in the current language, shows the text file chosen last, and
// goes back to a line at a time; nothing while the window is closed.
void setSimulationTexts();
