#pragma once
// The debugger's breakpoint list between sessions: the file "vexmir-breakpoints.txt" in the start folder,
// a line per entry after the first (the At address, which the settings keep, with boxes that are clear
// whenever the window opens), and the symbol file in use:
//
//   # VEXMIR breakpoints
//   symbols /home/me/game/game.lst
//   on x C057
//   off rw A7C0-A7FF if A == $41
//   on w 2000 hits=5 if [$2000] > $0A
//
// An entry is "on" or "off", its kinds (x, r, w), its address or range in hexadecimal, then optionally
// the hit that stops ("hits=N") and the condition after "if" as the debugger writes it back (numbers, no
// names, so that the file is read whatever symbols are loaded). Lines starting with '#' are comments. A
// line that is none of these is left out, and the first of them is told.

#include <string>
#include <vector>

#include "ui/breakpoints.h"

constexpr const char* breakpointFileName = "vexmir-breakpoints.txt";

struct BreakpointFile {
    std::vector<Breakpoint> entries; // the user's entries, without the At address
    std::string symbolPath;          // empty: none
    int firstBadLine = 0;            // the first line left out, counted from 1; 0 for none
};

enum class BreakpointFileRead { read, missing, unreadable };

// Reads the file at `path`; `file` holds what was read (nothing unless read).
BreakpointFileRead readBreakpointFile(const std::string& path, BreakpointFile& file);
// The text of the file for `file` (its firstBadLine is not written).
std::string breakpointFileText(const BreakpointFile& file);
// One entry as a line of the file, without its end of line; and back. False for a line that is no entry.
std::string breakpointLine(const Breakpoint& entry);
bool parseBreakpointLine(const std::string& line, Breakpoint& entry);
// Writes the file through the routine for the user's files; false when it could not be written.
bool writeBreakpointFile(const std::string& path, const BreakpointFile& file);
