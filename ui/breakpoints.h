#pragma once
// Breakpoints and watchpoints, for the debugger's runs and the runner's frames: a list of entries, each an
// address or a range of addresses, the kinds of hit it stops on (PC about to execute an address of it, a
// read, a write), an optional condition (ui/break_condition.h) and an optional hit count, enabled or not.
// A range over 0xA7C0..0xA7FF watches the input/output registers.
//
// The list is looked at after each step of a run, one step at a time: nothing of it costs anything to the
// emulation while no run of the debugger or watched frames of the runner goes on. While armed, its read
// and write kinds are watched ranges of memory (machine/watch.h).
//
// A step hits an entry when
//   - with "execute", it leaves PC on an address of the entry with no interrupt to take first (the
//     instruction there is the next to run), or
//   - with "read" or "write", the last access the step made within the entry's addresses is of that kind
//     (an instruction that reads then writes the address, INC, counts as a write; fetching an opcode or an
//     operand is a read).
// A hit whose condition holds (after the step) is counted; the entry stops the machine at its count's
// hit and at every one after it (at every hit without a count).

#include <string>
#include <vector>

#include "ui/break_condition.h"

enum BreakKind : int { breakOnExecute = 1, breakOnRead = 2, breakOnWrite = 4 };
constexpr int allBreakKinds = breakOnExecute | breakOnRead | breakOnWrite;

struct Breakpoint {
    int first = 0, last = 0; // an address: first == last
    int kinds = 0;           // BreakKind bits; none: the entry never stops anything
    bool enabled = true;
    bool conditional = false;
    Condition condition;
    int stopAtHit = 0; // 0: every hit stops; N: the Nth and those after it
    int hits = 0;      // counted since the entry was set
    int watch = -1;    // its watched range while armed
};

// The debugger's list. Its first entry is the At address with the Exec, Read and Write boxes, whose
// kinds the boxes show; the others are the user's, kept in the start folder (ui/breakpoint_file.h).
extern std::vector<Breakpoint> breakpoints;

// Arms a list for a run: the read and write kinds of its enabled entries become watched ranges (any
// others are cleared first). Disarming clears them.
void armBreakpoints(std::vector<Breakpoint>& list);
void disarmBreakpoints(std::vector<Breakpoint>& list);

struct BreakHit {
    int entry = -1;  // the first entry of the list that stops the machine; -1 none
    int stopAt = -1; // where the listing starts: PC for "execute", else the instruction that accessed
};
// Before each step of an armed list: the accesses of the step before are forgotten.
void beforeBreakpointStep();
// After a step that began at `instruction`: every entry the step hit is counted, and the first that
// stops the machine is returned.
BreakHit breakpointsAfterStep(std::vector<Breakpoint>& list, int instruction);

// "x", "r", "w", "rw", "xrw"...: the kinds as one word; "-" for none.
std::string kindsText(int kinds);
// The kinds from such a word (any order, any case); -1 for anything else.
int kindsOfText(const std::string& text);
// "C057" or "A7C0-A7FF" in hexadecimal.
std::string rangeText(const Breakpoint& entry);
// The entry in one line, in every language, the name of its address given: "x C057 MAINLOOP: A == $41
// (3/5)", its hits so far and the one that stops the machine last.
std::string breakpointText(const Breakpoint& entry);
// An address or a range as typed: "ADDR" or "FIRST-LAST", each a symbol's name or hexadecimal
// (parseTypedAddress); false for anything else, or for a range that ends before it starts.
bool parseRangeText(const std::string& text, int& first, int& last);
