#pragma once
// The names of a program's addresses, for the debugger and the runner: read from the listing the 6809
// assembler writes beside its source, or from a plain file of "NAME = $ADDR" or "NAME EQU $ADDR" lines.
//
// From a listing, the values come from its table of symbols (the lines "NAME:   C057 DEFINED AT ..." at
// its end); a name that stands at the start of a line of code or data is a label, one given by EQU an
// equate (an address such as PORTA, or a mere number such as ROWS). A listing without its table gives its
// labels by the addresses of their lines and its equates of a plain number. In a plain file every name is
// taken for an address.
//
// Names are found whatever their case, as the assembler takes them, and shown as the file writes them.
// A label names its own address and, as NAME+$n, the 255 bytes after it; an equate its value and the
// three bytes after it (a variable of a word or more), as it may be a mere number.

#include <string>
#include <vector>

struct Symbol {
    std::string name;
    int value = 0;      // 0..0xFFFF
    bool label = false; // names a place in the program, not only a value
};

struct SymbolTable {
    std::vector<Symbol> symbols; // by value; at one value the labels first, then as defined
    std::string path;            // the file they were read from
};

// The symbols in use, empty until a file is loaded.
extern SymbolTable symbols;

enum class SymbolFileRead {
    read,
    unreadable, // missing, not a regular file, too large or unreadable
    noSymbol,   // neither a listing nor a file of NAME = $ADDR lines
};

// Reads a symbol file into `table`, which is left alone unless the file gives at least one symbol.
SymbolFileRead readSymbolFile(const std::string& path, SymbolTable& table);
// The symbols of a file's text (a listing or a plain file), as readSymbolFile finds them.
std::vector<Symbol> symbolsOfText(const std::string& text);

// The value of a name, or -1 when no symbol has it.
int symbolValue(const std::string& name);
// The symbol at exactly `address`, a label rather than an equate; null when none.
const Symbol* symbolAt(int address);
// The label at exactly `address`; null when none.
const Symbol* labelAt(int address);
// `address` by name: the symbol at it, else "NAME+$n" from the nearest symbol before it that reaches it;
// empty when none.
std::string addressName(int address);

// An address as a field of the debugger reads it: a symbol's name (any case), "$" then hexadecimal,
// or hexadecimal up to its first character that is not a hexadecimal digit (0 when there is none).
int fieldAddress(const std::string& text);
// An address typed where a mistake must be told (a breakpoint, an option of the runner): a symbol's
// name, or 1 to 4 hexadecimal digits after an optional "$" or "0x", with blanks around; false otherwise.
bool parseTypedAddress(const std::string& text, int& address);
// A name as it may stand in a symbol file: a letter, "_", "." or "@", then letters, digits and those.
bool isSymbolName(const std::string& text);
