/*
 * Reads a condition typed for the debugger, such as "X >= $2000", and tests it against the
 * processor's registers and memory. parseCondition works from left to right: readSubject takes the
 * register or bracketed address and hands on the rest, the table of signs gives the comparison,
 * and readValue reads what remains. A failure at any step goes through fail into a ConditionError,
 * which conditionMessage turns into a sentence. conditionHolds fetches the subject's value anew at
 * each call, and conditionText writes a condition back in one standard form.
 */
#include "ui/break_condition.h"

#include <cctype>
#include <cstdio>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "ui/message_table.h"
#include "ui/symbols.h"
#include "ui/text_lines.h"

namespace {

constexpr int rowExpectedSubject = 455, rowExpectedComparison = 456, rowExpectedValue = 457,
              rowUnknownName = 458, rowTooLarge = 459;

struct RegisterName {
    const char* name;
    ConditionSubject subject;
};
// The order must be that of ConditionSubject, from its first value on: subjectText uses the
// subject as an index into this table.
constexpr RegisterName registerNames[] = {
    {"A", ConditionSubject::A},   {"B", ConditionSubject::B},   {"D", ConditionSubject::D},
    {"X", ConditionSubject::X},   {"Y", ConditionSubject::Y},   {"U", ConditionSubject::U},
    {"S", ConditionSubject::S},   {"PC", ConditionSubject::PC}, {"DP", ConditionSubject::DP},
    {"CC", ConditionSubject::CC},
};

struct ComparisonSign {
    const char* sign;
    Comparison comparison;
};
// Two-character signs first, so that "<=" is not read as "<".
constexpr ComparisonSign comparisonSigns[] = {
    {"==", Comparison::equal},          {"!=", Comparison::notEqual}, {"<=", Comparison::lessOrEqual},
    {">=", Comparison::greaterOrEqual}, {"<", Comparison::less},      {">", Comparison::greater},
    {"=", Comparison::equal},
};

// Takes the first sign in the table for the comparison, so a condition typed with "=" is shown
// with "==".
const char* signOf(Comparison comparison) {
    for (const ComparisonSign& sign : comparisonSigns)
        if (sign.comparison == comparison) return sign.sign;
    return "?";
}

// Sets both the largest value parseCondition accepts, 0xFF or 0xFFFF, and the two or four digits
// conditionText shows.
bool isByteSubject(ConditionSubject subject) {
    return subject == ConditionSubject::A || subject == ConditionSubject::B ||
           subject == ConditionSubject::DP || subject == ConditionSubject::CC ||
           subject == ConditionSubject::memoryByte;
}

// Returns false so that a caller can fail and return in one statement. When the part at fault is
// empty the whole condition is shown instead: "A ==" lacks its value, and the message quotes "A
// ==". The error's subject is left alone, so it may be set beforehand.
bool fail(ConditionError& error, int row, const std::string& part, const std::string& whole) {
    error.row = row;
    error.part = trimmed(part).empty() ? trimmed(whole) : trimmed(part);
    return false;
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Larger than any base used here, so the test against the base turns the character down.
    return 99;
}

// Digits of a base, up to 0xFFFF and a little more so that "too large" can be told; -1 when not all
// of them are digits of the base.
long digitsValue(const std::string& digits, int base) {
    // Beyond 20 characters the text counts as no number, even if it is mostly leading zeros.
    if (digits.empty() || digits.size() > 20) return -1;
    long value = 0;
    for (char c : digits) {
        const int digit = digitValue(c);
        if (digit >= base) return -1;
        value = value * base + digit;
        // Holding the value here also keeps a long number from overflowing: the next digit gives
        // at most 0xFFFFFF, which is cut back again, so the result stays above 0xFFFF.
        if (value > 0xFFFFF) value = 0xFFFFF; // too large whatever follows
    }
    return value;
}

enum class ValueRead { read, notValue, unknownName };

// Takes hexadecimal as $1F or 0x1F, binary as %101, a character between quotes ('A' is 65),
// decimal digits, or a symbol's name. The 0x form must be tried before decimal, as it starts with
// a digit too. A lone "$" or "0x" has no valid digits and is not a value.
ValueRead readValue(const std::string& text, long& value) {
    if (text.empty()) return ValueRead::notValue;
    if (text[0] == '$')
        value = digitsValue(text.substr(1), 16);
    else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        value = digitsValue(text.substr(2), 16);
    else if (text[0] == '%')
        value = digitsValue(text.substr(1), 2);
    else if (text.size() == 3 && text[0] == '\'' && text[2] == '\'')
        value = static_cast<unsigned char>(text[1]);
    else if (std::isdigit(static_cast<unsigned char>(text[0])))
        value = digitsValue(text, 10);
    else if (isSymbolName(text)) {
        // A well-formed name without a value has its own outcome, so that the message can call the
        // name unknown.
        value = symbolValue(text);
        return value < 0 ? ValueRead::unknownName : ValueRead::read;
    } else
        return ValueRead::notValue;
    return value < 0 ? ValueRead::notValue : ValueRead::read;
}

// The left side: a register, "[ADDRESS]" or "[ADDRESS].w"; `rest` is what follows it.
bool readSubject(const std::string& text, Condition& condition, std::string& rest, ConditionError& error) {
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find(']');
        int address = 0;
        if (close == std::string::npos) return fail(error, rowExpectedSubject, text, text);
        const std::string inside = trimmed(text.substr(1, close - 1));
        if (!parseTypedAddress(inside, address)) {
            // Text that could be a hexadecimal number is reported as a bad address, other names as
            // unknown: "[SCORE]" quotes SCORE, while a run of hexadecimal digits that is no valid
            // address is quoted with its brackets.
            const bool name = isSymbolName(inside) && digitsValue(inside, 16) < 0;
            return fail(error, name ? rowUnknownName : rowExpectedSubject,
                        name ? inside : text.substr(0, close + 1), text);
        }
        condition.address = address;
        condition.subject = ConditionSubject::memoryByte;
        rest = text.substr(close + 1);
        // A letter or digit after the suffix means it is not one: ".word" is left in the rest,
        // where parseCondition finds no comparison. Without a suffix, or with .b, the subject
        // stays a byte.
        if (rest.size() >= 2 && rest[0] == '.' &&
            (rest[1] == 'w' || rest[1] == 'W' || rest[1] == 'b' || rest[1] == 'B') &&
            (rest.size() == 2 || !std::isalnum(static_cast<unsigned char>(rest[2])))) {
            if (rest[1] == 'w' || rest[1] == 'W') condition.subject = ConditionSubject::memoryWord;
            rest = rest.substr(2);
        }
        return true;
    }
    // The whole run of letters must match a name, in capitals or not, so "AB" is not read as A,
    // nor "DP" as D.
    size_t end = 0;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
        ++end;
    std::string word = text.substr(0, end);
    for (char& c : word)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (const RegisterName& reg : registerNames) {
        if (word != reg.name) continue;
        condition.subject = reg.subject;
        rest = text.substr(end);
        return true;
    }
    // For the message the word runs on to a blank or a sign, digits included: "foo1==3" quotes
    // "foo1". If neither follows, the whole text is quoted.
    size_t wordEnd = text.find_first_of(" \t=!<>");
    return fail(error, rowExpectedSubject, text.substr(0, wordEnd), text);
}

std::string subjectText(const Condition& condition, bool named = false) {
    if (condition.subject != ConditionSubject::memoryByte &&
        condition.subject != ConditionSubject::memoryWord)
        return registerNames[int(condition.subject)].name;
    char address[8];
    std::snprintf(address, sizeof address, "$%04X", condition.address);
    // With named set, a symbol at exactly this address replaces the number.
    const Symbol* symbol = named ? symbolAt(condition.address) : nullptr;
    return "[" + (symbol ? symbol->name : std::string(address)) + "]" +
           (condition.subject == ConditionSubject::memoryWord ? ".w" : "");
}

int subjectValue(const Condition& condition) {
    switch (condition.subject) {
    case ConditionSubject::A: return cpu.A;
    case ConditionSubject::B: return cpu.B;
    // A is the high byte: A = $12 and B = $34 give $1234. Words in memory are read the same way,
    // high byte first.
    case ConditionSubject::D: return (cpu.A << 8) | cpu.B;
    case ConditionSubject::X: return cpu.X;
    case ConditionSubject::Y: return cpu.Y;
    case ConditionSubject::U: return cpu.U;
    case ConditionSubject::S: return cpu.S;
    case ConditionSubject::PC: return cpu.PC & 0xFFFF;
    case ConditionSubject::DP: return cpu.DP;
    case ConditionSubject::CC: return cpu.CC;
    case ConditionSubject::memoryByte: return peekByte(condition.address);
    case ConditionSubject::memoryWord:
        return (peekByte(condition.address) << 8) | peekByte(condition.address + 1);
    }
    return 0;
}

} // namespace

bool parseCondition(const std::string& whole, Condition& condition, ConditionError& error) {
    error = ConditionError{};
    // Filled in here and copied out at the end, so the caller's condition is unchanged when the
    // text is refused.
    Condition read;
    std::string rest;
    const std::string text = trimmed(whole);
    if (!readSubject(text, read, rest, error)) return false;
    rest = trimmed(rest);
    const ComparisonSign* found = nullptr;
    for (const ComparisonSign& sign : comparisonSigns) {
        if (rest.compare(0, std::char_traits<char>::length(sign.sign), sign.sign) != 0) continue;
        found = &sign;
        break;
    }
    if (found == nullptr) return fail(error, rowExpectedComparison, rest, text);
    read.comparison = found->comparison;
    // Everything after the sign is the value, so extra text spoils it: "A == 1 2" is refused as no
    // value.
    const std::string valueText = trimmed(rest.substr(std::char_traits<char>::length(found->sign)));
    long value = 0;
    switch (readValue(valueText, value)) {
    case ValueRead::notValue: return fail(error, rowExpectedValue, valueText, text);
    case ValueRead::unknownName: return fail(error, rowUnknownName, valueText, text);
    case ValueRead::read: break;
    }
    // "B == 256" is refused, since B could never equal it, while "D == 256" is accepted. The
    // subject is put in the error for this message alone.
    if (value > (isByteSubject(read.subject) ? 0xFF : 0xFFFF)) {
        error.subject = subjectText(read);
        return fail(error, rowTooLarge, valueText, text);
    }
    read.value = int(value);
    condition = read;
    return true;
}

std::string conditionMessage(const ConditionError& error, int language) {
    char text[512];
    // The row's text is the format, so it may hold at most two %s: the part at fault, then the
    // subject. A result over 511 characters is cut.
    std::snprintf(text, sizeof text, messageText(error.row, language), error.part.c_str(),
                  error.subject.c_str());
    return text;
}

bool conditionHolds(const Condition& condition) {
    // Values typed run from 0 to $FFFF, so $FF compares as 255, not as -1.
    const int left = subjectValue(condition), right = condition.value;
    switch (condition.comparison) {
    case Comparison::equal: return left == right;
    case Comparison::notEqual: return left != right;
    case Comparison::less: return left < right;
    case Comparison::lessOrEqual: return left <= right;
    case Comparison::greater: return left > right;
    case Comparison::greaterOrEqual: return left >= right;
    }
    return false;
}

std::string conditionText(const Condition& condition, bool named) {
    // The value is shown in hexadecimal however it was typed: "a=10" comes back as "A == $0A".
    char value[8];
    std::snprintf(value, sizeof value, isByteSubject(condition.subject) ? "$%02X" : "$%04X", condition.value);
    return subjectText(condition, named) + " " + signOf(condition.comparison) + " " + value;
}
