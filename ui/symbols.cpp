/*
 * Turns the text of a listing or a plain symbol file into one sorted table, then answers lookups
 * by name and by address from it. symbolsOfText first reads the text as a listing and falls back
 * on plain NAME = value lines when no listing line is found; either way names are made unique and
 * sorted by value. readSymbolFile stores the result in the table it is given, and the lookups
 * search the shared `symbols`, so a file must be read into that one to take effect. Name searches
 * go through the table in order and ignore case, while address searches are binary and depend on
 * the sorting.
 */
#include "ui/symbols.h"
#include "ui/text_lines.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "persist/text_file.h"
#include "ui/debugger.h"

SymbolTable symbols;

namespace {

constexpr size_t maxSymbolFileSize = 16 * 1024 * 1024;
// NAME+$n names the bytes this close after a label, and after an equate those of a variable of a few
// bytes (a word's second byte): an equate may be a mere number, whose neighbours are nothing of it.
constexpr int labelReach = 0x100, equateReach = 4;

std::string upper(std::string text) {
    // The cast matters: toupper is undefined for a negative char, which a byte above 0x7F may be.
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool nameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '@';
}
bool nameCharacter(char c) {
    return nameStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The words of a line, split at blanks.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A number as symbol files write addresses: "$" or "0x" then hexadecimal, hexadecimal ending in "H",
// or decimal; 0..0xFFFF. -1 otherwise.
int numberOf(const std::string& text) {
    std::string digits = text;
    int base = 10;
    if (!digits.empty() && digits[0] == '$') {
        digits = digits.substr(1);
        base = 16;
    } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits = digits.substr(2);
        base = 16;
    } else if (digits.size() > 1 && (digits.back() == 'h' || digits.back() == 'H') &&
               std::isdigit(static_cast<unsigned char>(digits[0]))) {
        // The first character must be a decimal digit: 0C057H is read as 0xC057, while C057H stays
        // in base 10 and is refused at its C.
        digits.pop_back();
        base = 16;
    }
    // Five digits suffice for 65535 and for 0FFFFH with its leading zero, and keep `value` far
    // from overflow; $10000 passes here and is refused by the range test at the end.
    if (digits.empty() || digits.size() > 5) return -1;
    int value = 0;
    for (char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0 || digit >= base) return -1;
        value = value * base + digit;
    }
    return value <= 0xFFFF ? value : -1;
}

// Lower-case digits are refused, so an ordinary word such as "face" does not pass for an address.
bool isHexWord(const std::string& word, size_t digits) {
    if (word.size() != digits) return false;
    return std::all_of(word.begin(), word.end(), [](char c) {
        return hexDigit(c) >= 0 && !std::islower(static_cast<unsigned char>(c));
    });
}

// The end of the symbol table of a listing: "NAME:   C057 DEFINED AT LINE 50".
bool tableLine(const std::vector<std::string>& words, Symbol& symbol) {
    if (words.size() < 4 || words[2] != "DEFINED" || words[3] != "AT") return false;
    const std::string& name = words[0];
    if (name.size() < 2 || name.back() != ':' || !isHexWord(words[1], 4)) return false;
    symbol.name = name.substr(0, name.size() - 1);
    if (!isSymbolName(symbol.name)) return false;
    symbol.value = numberOf("$" + words[1]);
    return true;
}

// A line of a listing's body: its address, then the bytes it produced ("1A 50 "), then its source.
// False for any other line; `source` is what follows the bytes.
bool bodyLine(const std::string& line, int& address, std::string& source) {
    // The length test comes first so that the address and the three blanks after it can be
    // compared within the line.
    if (line.size() < 7 || !isHexWord(line.substr(0, 4), 4) || line.compare(4, 3, "   ") != 0) return false;
    address = numberOf("$" + line.substr(0, 4));
    size_t at = 7;
    // Each byte takes three characters: in "C057   1A 50 LOOP:" `at` goes from 7 to 13 and the
    // source is "LOOP:".
    while (at + 3 <= line.size() && hexDigit(line[at]) >= 0 && hexDigit(line[at + 1]) >= 0 &&
           line[at + 2] == ' ')
        at += 3;
    source = line.substr(at);
    return true;
}

bool isEquate(const std::string& word) {
    const std::string w = upper(word);
    return w == "EQU" || w == ".EQU" || w == "=";
}

// "NAME = value", "NAME EQU value", "NAME: EQU value", a comment after ';' or '*' left out.
bool equateLine(const std::vector<std::string>& words, Symbol& symbol) {
    if (words.size() < 3 || !isEquate(words[1])) return false;
    std::string name = words[0];
    if (!name.empty() && name.back() == ':') name.pop_back();
    if (!isSymbolName(name)) return false;
    const int value = numberOf(words[2]);
    // An expression, an unknown form or a value above 0xFFFF gives -1, and the whole line is then
    // passed over. Words after the third are ignored, which is how a '*' comment drops out.
    if (value < 0) return false;
    symbol.name = name;
    symbol.value = value;
    return true;
}

// The words of a line before its comment.
std::vector<std::string> codeWords(const std::string& text) {
    const size_t comment = text.find(';');
    return wordsOf(comment == std::string::npos ? text : text.substr(0, comment));
}

struct ListingRead {
    std::vector<Symbol> table;           // from the table at the end
    std::vector<Symbol> labels, equates; // from the body
    bool isListing = false;
};

ListingRead readListing(const std::string& text) {
    ListingRead read;
    for (const std::string& line : linesOf(text)) {
        Symbol symbol;
        if (tableLine(wordsOf(line), symbol)) {
            read.table.push_back(symbol);
            continue;
        }
        int address = 0;
        std::string source;
        if (!bodyLine(line, address, source)) continue;
        // Only a body line marks the text as a listing; table lines alone do not.
        read.isListing = true;
        const std::vector<std::string> words = codeWords(source);
        if (words.empty() || words[0].size() < 2 || words[0].back() != ':') continue;
        if (words.size() >= 2 && isEquate(words[1])) {
            if (equateLine(words, symbol)) read.equates.push_back(symbol);
            // Skipped even when the value could not be read: otherwise the equate would be taken
            // for a label at its line's address.
            continue;
        }
        symbol.name = words[0].substr(0, words[0].size() - 1);
        symbol.value = address;
        symbol.label = true;
        if (isSymbolName(symbol.name)) read.labels.push_back(symbol);
    }
    return read;
}

const Symbol* findByName(const std::vector<Symbol>& list, const std::string& name) {
    const std::string wanted = upper(name);
    for (const Symbol& symbol : list)
        if (upper(symbol.name) == wanted) return &symbol;
    return nullptr;
}

// The table's values, with the labels the body shows; a listing without its table gives its body's names.
std::vector<Symbol> listingSymbols(const ListingRead& read) {
    if (read.table.empty()) {
        std::vector<Symbol> all = read.labels;
        all.insert(all.end(), read.equates.begin(), read.equates.end());
        return all;
    }
    std::vector<Symbol> all = read.table;
    // The table does not tell labels from equates, so a name counts as a label only if the body
    // shows it at the start of a line. Names found in the body but not in the table are left out.
    for (Symbol& symbol : all)
        symbol.label = findByName(read.labels, symbol.name) != nullptr;
    return all;
}

std::vector<Symbol> plainSymbols(const std::string& text) {
    std::vector<Symbol> found;
    for (const std::string& line : linesOf(text)) {
        if (trimmed(line).empty() || trimmed(line)[0] == '*') continue;
        // "NAME=$ADDR" as well as "NAME = $ADDR".
        std::string spaced;
        // Blanks around "=" make it a word of its own, as equateLine expects: "PORTA=$A7C0"
        // becomes the three words "PORTA", "=" and "$A7C0".
        for (char c : line)
            spaced += c == '=' ? std::string(" = ") : std::string(1, c);
        Symbol symbol;
        if (!equateLine(codeWords(spaced), symbol)) continue;
        // Marked as a label, the name gets the longer reach in addressName and can be found by
        // labelAt.
        symbol.label = true;
        found.push_back(symbol);
    }
    return found;
}

} // namespace

bool isSymbolName(const std::string& text) {
    if (text.empty() || text.size() > 64 || !nameStart(text[0])) return false;
    return std::all_of(text.begin(), text.end(), nameCharacter);
}

std::vector<Symbol> symbolsOfText(const std::string& text) {
    const ListingRead listing = readListing(text);
    std::vector<Symbol> found = listing.isListing ? listingSymbols(listing) : plainSymbols(text);
    // One entry per name, the first definition; by value, labels first at a value.
    std::vector<Symbol> unique;
    // The comparison ignores case, so "Loop" after "LOOP" is dropped even if its value differs.
    for (const Symbol& symbol : found)
        if (findByName(unique, symbol.name) == nullptr) unique.push_back(symbol);
    // symbolAt and addressName rely on this order: their binary search needs rising values, and it
    // stops at the first symbol of a value, which must be a label if there is one. The stable sort
    // keeps the order of definition among the rest.
    std::stable_sort(unique.begin(), unique.end(), [](const Symbol& a, const Symbol& b) {
        if (a.value != b.value) return a.value < b.value;
        return a.label && !b.label;
    });
    return unique;
}

SymbolFileRead readSymbolFile(const std::string& path, SymbolTable& table) {
    std::string text;
    if (readTextFile(path, maxSymbolFileSize, text) != TextFileRead::read) return SymbolFileRead::unreadable;
    // Built apart from `table`, so that a failed read keeps the symbols already loaded.
    std::vector<Symbol> found = symbolsOfText(text);
    if (found.empty()) return SymbolFileRead::noSymbol;
    table.symbols = std::move(found);
    table.path = path;
    return SymbolFileRead::read;
}

int symbolValue(const std::string& name) {
    const Symbol* symbol = findByName(symbols.symbols, name);
    return symbol ? symbol->value : -1;
}

// The pointer leads into the table's own vector and must not be kept once another file is read
// into it. Only the low 16 bits of `address` count.
const Symbol* symbolAt(int address) {
    address &= 0xFFFF;
    const auto at = std::lower_bound(symbols.symbols.begin(), symbols.symbols.end(), address,
                                     [](const Symbol& s, int value) { return s.value < value; });
    return at != symbols.symbols.end() && at->value == address ? &*at : nullptr;
}

const Symbol* labelAt(int address) {
    // Labels sort first at a value, so when symbolAt gives an equate there is no label at that
    // address to look for.
    const Symbol* symbol = symbolAt(address);
    return symbol && symbol->label ? symbol : nullptr;
}

std::string addressName(int address) {
    address &= 0xFFFF;
    if (const Symbol* symbol = symbolAt(address)) return symbol->name;
    // The nearest label before the address.
    auto at = std::lower_bound(symbols.symbols.begin(), symbols.symbols.end(), address,
                               [](const Symbol& s, int value) { return s.value < value; });
    // No symbol has exactly this address, so the distance is at least 1 for each symbol met going
    // back.
    while (at != symbols.symbols.begin()) {
        --at;
        const int distance = address - at->value;
        // Values only fall from here on, so nothing earlier can be near enough.
        if (distance >= labelReach) break;
        // An equate too far away does not end the search, as a label before it may still reach:
        // with a label at C000 and an equate at C010, C018 becomes the label's name followed by
        // "+$18".
        if (!at->label && distance >= equateReach) continue;
        // The first symbol at that value (labels come first).
        while (at != symbols.symbols.begin() && (at - 1)->value == at->value)
            --at;
        char offset[16];
        std::snprintf(offset, sizeof offset, "+$%X", address - at->value);
        return at->name + offset;
    }
    return {};
}

int fieldAddress(const std::string& text) {
    const std::string word = trimmed(text);
    // A name wins over a number: "ADD" gives the value of a symbol called so, and is read as
    // hexadecimal only when no symbol has that name.
    if (isSymbolName(word)) {
        const int value = symbolValue(word);
        if (value >= 0) return value;
    }
    // "$" cannot begin a name, so "$ADD" is read as a number even when a symbol ADD exists.
    if (!word.empty() && word[0] == '$') return hexFieldValue(word.substr(1)) & 0xFFFF;
    return hexFieldValue(text);
}

// `address` is written only on success, so the caller's value survives a refused text. As in
// fieldAddress, a symbol's name is tried before hexadecimal digits.
bool parseTypedAddress(const std::string& text, int& address) {
    const std::string word = trimmed(text);
    if (isSymbolName(word)) {
        const int value = symbolValue(word);
        if (value >= 0) {
            address = value;
            return true;
        }
    }
    std::string digits = word;
    if (!digits.empty() && digits[0] == '$') {
        digits = digits.substr(1);
    } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits = digits.substr(2);
    }
    // At most four digits, so the result stays within 0xFFFF without a range test; "$" or "0x"
    // alone is refused.
    if (digits.empty() || digits.size() > 4) return false;
    int value = 0;
    for (char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0) return false;
        value = value * 16 + digit;
    }
    address = value;
    return true;
}
