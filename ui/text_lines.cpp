/*
 * Strips blanks and splits texts into lines, returning copies.
 */
#include "ui/text_lines.h"

#include <utility>

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // A final end of line adds no empty line: for "A\n" start becomes 2, the size, and the
        // loop ends. Empty lines between others are kept.
        start = end + 1;
    }
    return lines;
}
