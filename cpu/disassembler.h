#pragma once
// The 6809 disassembler: the instruction at an address as one line of fixed columns,
//
//   2000 108E1234   LDY    #$1234             4
//   ^address        ^16    ^23                ^42: cycles
//
// the address and the instruction's bytes in hexadecimal, the mnemonic at column 16, the operand at
// column 23 and the cycle count at column 42 (a column is reached by spaces; a longer field is not cut).
// It reads memory through peekByte, so listing never changes the machine, and it knows exactly the
// opcodes the processor implements, with the processor's own cycle counts.

#include <string>

// How an instruction's operand is written and how many bytes it takes.
enum class OperandKind : unsigned char {
    none,         // no instruction
    inherent,     // nothing
    direct,       // "/$%02X": the low byte of an address in the page of DP
    immediate8,   // "#$%02X"
    immediate16,  // "#$%04X"
    relative8,    // "$%04X" of the target
    relative16,   // "$%04X" of the target
    indexed,      // a post-byte and its offsets
    extended,     // "$%04X"
    swiCode,      // "#$%02X": the MO5 monitor takes the byte after SWI as its function code
    registerPair, // TFR and EXG: "A,B"
    pushS,        // PSHS: the registers from bit 7 down, U among them
    pullS,        // PULS: from bit 0 up
    pushU,        // PSHU: S in place of U
    pullU,        // PULU
};

struct OpcodeEntry {
    const char* mnemonic; // "???" for no instruction
    OperandKind kind;
    int cycles; // what the cycle column shows before the operand's extra; 65 reads 6/5; 0 for none
};

// The entry of an opcode: page 0 for the one-byte opcodes, 1 after the prefix 0x10, 2 after 0x11 (0..2).
const OpcodeEntry& opcodeEntry(int page, int opcodeByte);

// What the number of an operand is, for those who show it by a name: the address an operand reaches (an
// extended, relative, PC-relative or extended indirect one), the low byte of a direct address (DP gives
// the high byte), or a 16-bit value (an immediate, an index offset) that may be an address or not.
enum class OperandNumber : unsigned char { none, address, directPage, value };

struct DisassembledLine {
    std::string text;
    int nextAddress;      // just past the instruction's last byte, 0..0xFFFF (wrapping)
    const char* mnemonic; // the entry's, "???" for no instruction
    int operandLength = 0;
    // The operand's number: what it is, its value, and where its text ("$C057", "$41") stands in the
    // operand, which starts at operandColumn.
    OperandNumber number = OperandNumber::none;
    int numberValue = 0;
    int numberAt = 0, numberLength = 0;
};

// The instruction at `address` (reduced to 16 bits). A prefix followed by another prefix is shown
// alone, as no instruction; the next line starts at the second one.
DisassembledLine disassembleLine(int address);
// The line's text with the operand's number written as `name` ("JSR    PUTSTRING"); the cycle column
// stays at its place, or follows a longer operand after a space.
std::string withNumberNamed(const DisassembledLine& line, const std::string& name);

// The column of each field.
constexpr int mnemonicColumn = 16;
constexpr int operandColumn = 23;
constexpr int cycleColumn = 42;
