#pragma once
// The debugger window's breakpoint list (ui/breakpoint_list.h): the entries with their kinds, conditions,
// counts and check boxes that switch them on and off, the entry that stopped the last run marked; below
// them the fields that add and change an entry, Remove, the symbol file and the trace file, and a line
// that tells what happened. Control numbers 985..999.

class QGroupBox;
class QWidget;

// What the window does when the panel has changed something it shows elsewhere: the first entry (the At
// address and its boxes), or the symbols (every listing and field).
struct BreakpointPanelCalls {
    void (*atChanged)();
    void (*symbolsChanged)();
};

QGroupBox* makeBreakpointPanel(QWidget* parent, BreakpointPanelCalls calls);
// The entries, their counts, the one that stopped the run and the message, shown again; the fields keep
// what they hold.
void showBreakpointPanel();
// The same after the window changed an entry (the first, through the At field and its boxes): when it is
// the one chosen, the fields show it.
void showChangedBreakpoint(int index);
// The panel went with its window.
void forgetBreakpointPanel();
