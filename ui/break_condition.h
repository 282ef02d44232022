#pragma once
// The condition of a breakpoint: a register, or a byte or a word of memory, compared with a value.
//
//   A == $41      [$2000] > 10      X >= $3000      [COUNTER].w != 0      CC = %00000100
//
// The left side is a register (A, B, D, X, Y, U, S, PC, DP, CC, any case) or memory between brackets: a
// byte, or with ".w" after the bracket the word there (high byte first). The address between the brackets
// is a symbol's name or hexadecimal, with or without "$", as the debugger's fields take addresses. The
// comparison is one of ==, !=, <, <=, >, >= ("=" is taken for "=="); values compare unsigned. The value is
// "$" or "0x" then hexadecimal, "%" then binary, a decimal number, a character between quotes ('A'), or a
// symbol's name; it must fit in the left side's width. Memory is read through peekByte: testing a
// condition never acknowledges an interrupt nor switches a bank.

#include <string>

enum class ConditionSubject : int { A, B, D, X, Y, U, S, PC, DP, CC, memoryByte, memoryWord };
enum class Comparison : int { equal, notEqual, less, lessOrEqual, greater, greaterOrEqual };

struct Condition {
    ConditionSubject subject = ConditionSubject::A;
    int address = 0; // of the memory subjects
    Comparison comparison = Comparison::equal;
    int value = 0;
};

// Why a text is no condition: a message row with "%s" where the part of the text at fault goes.
struct ConditionError {
    int row = 0;
    std::string part;
    std::string subject; // the left side, for the row that says the value does not fit in it
};

// False, with the error, when `text` is no condition. An empty text is an error too: the caller decides
// whether a breakpoint has a condition at all.
bool parseCondition(const std::string& text, Condition& condition, ConditionError& error);
// The error as a sentence in a language of the message table (0 French, 1 English, 2 Italian).
std::string conditionMessage(const ConditionError& error, int language);
// Whether the condition holds for the processor and memory as they are.
bool conditionHolds(const Condition& condition);
// The condition as the parser reads it back, numbers in hexadecimal: "A == $41", "[$2000].w > $000A";
// with `named`, a memory address that a symbol names by that name: "[COUNTER] > $0A".
std::string conditionText(const Condition& condition, bool named = false);
