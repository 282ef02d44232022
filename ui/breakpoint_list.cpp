/*
 * Applies the edits of the debugger's breakpoint list and rewrites its file after them. Typed
 * fields become an entry in breakpointFromTexts, which addBreakpoint or changeBreakpoint can then
 * store. Entry 0 is left out of the file and shares its address with debugAtAddress; the code
 * indexes it without a check, so the list must hold at least that entry. Failures to read or write
 * the files end up as text in debugger.message, while the list in memory keeps the edit.
 */
#include "ui/breakpoint_list.h"

#include <cstdio>

#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/settings.h"
#include "ui/breakpoint_file.h"
#include "ui/debugger.h"
#include "ui/message_table.h"
#include "ui/symbols.h"
#include "ui/text_lines.h"

namespace {

constexpr int rowCannotRead = 304, rowCannotWrite = 311, rowEndBelowStart = 312, rowBadLine = 313,
              rowSymbolsRead = 453, rowNoSymbol = 454, rowExpectedValue = 457, rowNotAddress = 458;
// The same limit as in the file's parser, so a count accepted here can be read back.
constexpr int maxHitCount = 1000000000;

std::string listPath() {
    return startFolder + breakpointFileName;
}

std::string formatted(int row, const std::string& text, int number = 0) {
    char line[1024];
    std::snprintf(line, sizeof line, msg(row), text.c_str(), number);
    return line;
}

// For a row whose number comes before its text: the arguments must follow the order of the
// placeholders.
std::string formattedNumberFirst(int row, int number, const std::string& text) {
    char line[1024];
    std::snprintf(line, sizeof line, msg(row), number, text.c_str());
    return line;
}

// The user's entries and the symbol file, to the file of the start folder.
void saveList() {
    BreakpointFile file;
    file.entries.assign(breakpoints.begin() + 1, breakpoints.end());
    file.symbolPath = symbols.path;
    if (!writeBreakpointFile(listPath(), file))
        debugger.message = std::string(msg(rowCannotWrite)) + ": " + listPath();
}

bool readSymbols(const std::string& path) {
    switch (readSymbolFile(path, symbols)) {
    case SymbolFileRead::read:
        debugger.message = formatted(rowSymbolsRead, path, int(symbols.symbols.size()));
        return true;
    case SymbolFileRead::unreadable: debugger.message = std::string(msg(rowCannotRead)) + " " + path; break;
    case SymbolFileRead::noSymbol: debugger.message = formatted(rowNoSymbol, path); break;
    }
    return false;
}

bool parseField(const std::string& text, int& address, std::string& reason) {
    if (parseTypedAddress(text, address)) return true;
    reason = formatted(rowNotAddress, trimmed(text));
    return false;
}

} // namespace

bool breakpointFromTexts(const BreakpointTexts& texts, bool first, Breakpoint& entry, std::string& reason) {
    Breakpoint read;
    read.kinds = texts.kinds & allBreakKinds;
    read.enabled = texts.enabled;
    if (!parseField(texts.address, read.first, reason)) return false;
    // The end defaults to the start, so a blank end gives one address. For the first entry a typed
    // end is ignored, not refused.
    read.last = read.first;
    if (!first && !trimmed(texts.end).empty()) {
        if (!parseField(texts.end, read.last, reason)) return false;
        if (read.last < read.first) {
            reason = msg(rowEndBelowStart);
            return false;
        }
    }
    if (!trimmed(texts.condition).empty()) {
        ConditionError error;
        if (!parseCondition(texts.condition, read.condition, error)) {
            reason = conditionMessage(error, options.language);
            return false;
        }
        read.conditional = true;
    }
    const std::string hits = trimmed(texts.hits);
    if (!hits.empty()) {
        // The length is tested first: ten digits at most fit a long long, so stoll cannot throw
        // for a number too large. "1000000001" passes the first two tests and fails the last.
        if (hits.size() > 10 || hits.find_first_not_of("0123456789") != std::string::npos ||
            std::stoll(hits) > maxHitCount) {
            reason = formatted(rowExpectedValue, hits);
            return false;
        }
        read.stopAtHit = int(std::stoll(hits));
    }
    entry = read;
    return true;
}

BreakpointTexts textsOfBreakpoint(const Breakpoint& entry) {
    BreakpointTexts texts;
    char address[8];
    std::snprintf(address, sizeof address, "%04X", entry.first);
    texts.address = address;
    if (entry.last != entry.first) {
        std::snprintf(address, sizeof address, "%04X", entry.last);
        texts.end = address;
    }
    if (entry.conditional) texts.condition = conditionText(entry.condition, true);
    if (entry.stopAtHit > 1) texts.hits = std::to_string(entry.stopAtHit);
    texts.kinds = entry.kinds;
    texts.enabled = entry.enabled;
    return texts;
}

void loadBreakpointList() {
    // Drops the user's entries before reading, so a missing or unreadable file leaves just the At
    // entry, and a second opening does not double the list.
    breakpoints.resize(1);
    breakpoints[0] = Breakpoint{};
    breakpoints[0].first = breakpoints[0].last = debugAtAddress & 0xFFFF;
    BreakpointFile file;
    switch (readBreakpointFile(listPath(), file)) {
    case BreakpointFileRead::missing: return;
    case BreakpointFileRead::unreadable:
        debugger.message = std::string(msg(rowCannotRead)) + " " + listPath();
        return;
    case BreakpointFileRead::read: break;
    }
    breakpoints.insert(breakpoints.end(), file.entries.begin(), file.entries.end());
    if (!file.symbolPath.empty() && symbols.path != file.symbolPath) readSymbols(file.symbolPath);
    // Comes after the symbols, so that a bad line's message replaces the one about them.
    if (file.firstBadLine > 0)
        debugger.message = formattedNumberFirst(rowBadLine, file.firstBadLine, listPath());
}

int addBreakpoint(const Breakpoint& entry) {
    breakpoints.push_back(entry);
    breakpoints.back().hits = 0;
    saveList();
    return int(breakpoints.size()) - 1;
}

void changeBreakpoint(int index, const Breakpoint& entry) {
    if (index < 0 || size_t(index) >= breakpoints.size()) return;
    breakpoints[size_t(index)] = entry;
    breakpoints[size_t(index)].hits = 0;
    if (index == 0) {
        // Entry 0 is a single address, so a range given for it is cut to its start. Nothing is
        // saved, as the file does not hold this entry.
        breakpoints[0].last = breakpoints[0].first;
        debugAtAddress = breakpoints[0].first;
        return;
    }
    saveList();
}

void removeBreakpoint(int index) {
    if (index <= 0 || size_t(index) >= breakpoints.size()) return;
    // Later entries move down by one: after index 2 is removed, the former 3 is 2, so an index
    // kept by a caller must be renewed.
    breakpoints.erase(breakpoints.begin() + index);
    saveList();
}

void setBreakpointEnabled(int index, bool enabled) {
    // An unchanged state returns early, which spares a write of the file. Unlike changeBreakpoint,
    // this function keeps the hits counted so far.
    if (index < 0 || size_t(index) >= breakpoints.size() || breakpoints[size_t(index)].enabled == enabled)
        return;
    breakpoints[size_t(index)].enabled = enabled;
    if (index > 0) saveList();
}

void setAtKinds(int kinds) {
    breakpoints[0].kinds = kinds & allBreakKinds;
}

bool loadDebuggerSymbols(const std::string& path) {
    // A failed read returns before saving, so the file keeps the path it had.
    if (!readSymbols(path)) return false;
    saveList();
    return true;
}
