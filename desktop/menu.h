#pragma once
// The menu "vexmirmenu": one QAction per command, the command number as its data, one dispatch on the
// number. Texts come from the message table in the current language.

class QAction;
class QMainWindow;

// Builds the menu bar of the window: File, the two plain commands, Tools and Help.
void createMenu(QMainWindow* window);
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
