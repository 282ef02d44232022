/*
 * Turns a list of breakpoints and a symbol file's path into text and back, and moves that text to
 * and from disk. Reading splits the text into lines, then cuts an entry line into words taken in a
 * fixed order: state, kinds, range, optional count, optional condition. Writing follows the same
 * order, so a change to one side needs the same change in the other. Both readers fill a local
 * value and copy it out only on success, so a failure leaves the caller's object as it was.
 */
#include "ui/breakpoint_file.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "persist/replace_file.h"
#include "persist/text_file.h"
#include "ui/text_lines.h"

namespace {

constexpr size_t maxBreakpointFileSize = 1024 * 1024;
constexpr int maxHitCount = 1000000000;
constexpr const char* header = "# VEXMIR breakpoints";
constexpr const char* symbolsKeyword = "symbols ";

// The next word of `text` from `at`, which moves past it and the blanks after it.
std::string nextWord(const std::string& text, size_t& at) {
    const size_t start = text.find_first_not_of(' ', at);
    if (start == std::string::npos) {
        at = text.size();
        return {};
    }
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    // Stops on the blank after the word, not past it: the next call skips leading blanks, and the
    // condition is cut from this position.
    at = end;
    return text.substr(start, end - start);
}

bool parseHits(const std::string& word, int& hits) {
    // The caller has already matched the five characters of "hits=", so the cut is in range. Ten
    // digits at most, up to 9999999999, fit a long long, so the value is exact when the limit is
    // tested, and then fits an int.
    const std::string digits = word.substr(5);
    if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long long value = std::atoll(digits.c_str());
    if (value > maxHitCount) return false;
    hits = int(value);
    return true;
}

} // namespace

std::string breakpointLine(const Breakpoint& entry) {
    std::string line =
        std::string(entry.enabled ? "on " : "off ") + kindsText(entry.kinds) + " " + rangeText(entry);
    // A count of 1 stops at the same hits as 0, so neither is written, and a 1 comes back as 0.
    if (entry.stopAtHit > 1) line += " hits=" + std::to_string(entry.stopAtHit);
    if (entry.conditional) line += " if " + conditionText(entry.condition);
    return line;
}

bool parseBreakpointLine(const std::string& text, Breakpoint& entry) {
    const std::string line = trimmed(text);
    size_t at = 0;
    Breakpoint read;
    const std::string state = nextWord(line, at);
    if (state != "on" && state != "off") return false;
    read.enabled = state == "on";
    read.kinds = kindsOfText(nextWord(line, at));
    if (read.kinds < 0) return false;
    if (!parseRangeText(nextWord(line, at), read.first, read.last)) return false;
    std::string word = nextWord(line, at);
    if (word.compare(0, 5, "hits=") == 0) {
        if (!parseHits(word, read.stopAtHit)) return false;
        word = nextWord(line, at);
    }
    if (word == "if") {
        ConditionError error;
        // A condition may hold blanks, so it takes all that remains of the line; "hits=" therefore
        // has to come before "if".
        if (!parseCondition(line.substr(at), read.condition, error)) return false;
        read.conditional = true;
    } else if (!word.empty()) {
        return false;
    }
    entry = read;
    return true;
}

BreakpointFileRead readBreakpointFile(const std::string& path, BreakpointFile& file) {
    std::string text;
    switch (readTextFile(path, maxBreakpointFileSize, text)) {
    case TextFileRead::read: break;
    case TextFileRead::missing: return BreakpointFileRead::missing;
    case TextFileRead::unreadable:
    case TextFileRead::tooLarge: return BreakpointFileRead::unreadable;
    }
    BreakpointFile read;
    const std::vector<std::string> lines = linesOf(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = int(i) + 1;
        const std::string line = trimmed(lines[i]);
        if (line.empty() || line[0] == '#') continue;
        if (line.compare(0, 8, symbolsKeyword) == 0) {
            read.symbolPath = trimmed(line.substr(8));
            continue;
        }
        Breakpoint entry;
        if (parseBreakpointLine(line, entry)) {
            read.entries.push_back(entry);
        } else if (read.firstBadLine == 0) {
            read.firstBadLine = number;
        }
    }
    file = std::move(read);
    return BreakpointFileRead::read;
}

std::string breakpointFileText(const BreakpointFile& file) {
    std::string text = std::string(header) + "\n";
    // A path cut by an end of line could not be read back: it is left out.
    if (!file.symbolPath.empty() && file.symbolPath.find_first_of("\r\n") == std::string::npos)
        text += symbolsKeyword + file.symbolPath + "\n";
    for (const Breakpoint& entry : file.entries)
        text += breakpointLine(entry) + "\n";
    return text;
}

bool writeBreakpointFile(const std::string& path, const BreakpointFile& file) {
    const std::string text = breakpointFileText(file);
    return replaceFileContents(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
