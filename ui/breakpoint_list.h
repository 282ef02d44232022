#pragma once
// The debugger's breakpoint list (ui/breakpoints.h) as its window edits it: an entry typed in fields,
// added, changed, removed, switched on and off. The first entry is the At address with the Exec, Read and
// Write boxes: it is changed like the others (its address becomes the At address) but never removed, and
// whenever the window opens it is the At address again with no box checked, no condition and no count.
// Every change to the other entries is written at once to the file of the start folder
// (ui/breakpoint_file.h), and so is the symbol file loaded, which the next opening loads again.
// What went wrong (a file that could not be read or written, a bad line) is told in debugger.message.

#include <string>

#include "ui/breakpoints.h"

// What the fields of the list's editor hold.
struct BreakpointTexts {
    std::string address, end; // an empty end: a single address
    std::string condition;    // empty: none
    std::string hits;         // empty or "0": every hit stops
    int kinds = 0;
    bool enabled = true;
};

// The entry the fields give, or false with the reason (in the current language) when one of them is
// not understood: an address that is neither a symbol's name nor hexadecimal, an end below the start, a
// condition the parser refuses, a count that is no number. The first entry takes no end.
bool breakpointFromTexts(const BreakpointTexts& texts, bool first, Breakpoint& entry, std::string& reason);
// The fields that show an entry: addresses in hexadecimal, the condition with names.
BreakpointTexts textsOfBreakpoint(const Breakpoint& entry);

// At the window's opening: the list from the file (and its symbols, when none are loaded), every count
// back to 0, the first entry the At address with no kind.
void loadBreakpointList();
// Adds an entry at the end and returns its index.
int addBreakpoint(const Breakpoint& entry);
// Changes an entry, its count back to 0; the first one moves the At address.
void changeBreakpoint(int index, const Breakpoint& entry);
// Removes an entry other than the first.
void removeBreakpoint(int index);
void setBreakpointEnabled(int index, bool enabled);
// The kinds of the first entry, which the Exec, Read and Write boxes show.
void setAtKinds(int kinds);

// Loads a symbol file for the debugger's lists and fields, and remembers it in the file; false when it
// gave none (the symbols in use are kept). debugger.message says what happened.
bool loadDebuggerSymbols(const std::string& path);
