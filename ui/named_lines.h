#pragma once
// The lines of the debugger and of the traces with the symbols' names (ui/symbols.h) in them: an
// operand's address as its name, a label's own line before the instruction it names, the names that stand
// within a line of a memory dump, and the names the address registers point at. With no symbols loaded
// every line is the disassembler's or the dump's own.

#include <string>
#include <vector>

#include "cpu/disassembler.h"

// The instruction's line with its operand by name: an address the operand reaches (a direct one in the
// page of DP as the processor holds it now) as the symbol there or NAME+$n after a label, a 16-bit value
// only as the label at exactly that value.
std::string namedText(const DisassembledLine& line);
// The instruction at `address`, its text named.
DisassembledLine namedDisassembly(int address);

// A label's own line in a listing, "     NAME:", standing before the instruction at its address; empty
// when no label is there.
std::string labelLine(int address);
// Whether a listing line is such a label line (it has no address of its own).
bool isLabelLine(const std::string& line);

// The symbols at the 16 addresses of a dump line from `address`: the one at its first address by its
// name, the others as "+n:NAME"; empty when none.
std::string dumpLineNames(int address);

// The names the address registers PC, X, Y, U and S point at, "PC=KEYWAIT+$A  X=PROMPTTEXT", those
// without a name (and those at 0) left out; empty when none has one.
std::string registerNames();
