#pragma once
// The debugger window "vexmirdebug": registers, beam position and page switches, the input/output
// registers, the disassembly at PC, stepping and runs with their breaks, the disassembly and dump of any
// address, RAM modification, binary files, and the copy of any list to the clipboard. What it does is in
// ui/debugger.h; this file lays out the controls (object names ctl_NNN) and wires them.

class QDialog;

// The window while it is open, else null.
extern QDialog* debuggerDialog;

// Menu command 9203 and F9: opens the window, which pauses the emulation; a second request only brings
// the open window to the front.
void openDebuggerWindow();
