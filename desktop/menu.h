#pragma once
// The menu "vexmirmenu": one QAction per command, the command number as its data, one dispatch on the
// number. Texts come from the message table in the current language.

class QAction;
class QMainWindow;

// Builds the menu bar of the window: File, the two plain commands, Tools and Help. When a menu closes,
// the keyboard goes back to the picture: the bar never keeps it, so that the MO5's letters, typed next,
// open no menu and Return runs no command.
void createMenu(QMainWindow* window);
// Opens the first menu, for the keyboard (Alt alone, F10).
void openMenuBar();
// Sets every menu text from the message table in the current language.
void translateMenu();
// The action of a command number, or null.
QAction* menuAction(int command);
// Carries out a menu command.
void runCommand(int command);
// The check mark of "Processor pause".
void showPauseMark(int paused);
// Warp on or off (Tools menu, F7), with its check mark.
void toggleWarp();
