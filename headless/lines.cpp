/*
 * Builds an escaped copy of the line byte by byte, then prints it to standard error in a single
 * call.
 */
#include "headless/lines.h"

#include <cstdio>

void say(const std::string& line) {
    if (line.empty()) return;
    std::string shown;
    for (const char c : line) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Compared as unsigned, bytes from 0x80 up pass unchanged, so UTF-8 text stays intact.
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
        } else if (c == '\n' || c == '\t' || c == '\r') {
            shown += c == '\n' ? "\\n" : c == '\t' ? "\\t" : "\\r";
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        }
    }
    std::fprintf(stderr, "vexmir-run: %s\n", shown.c_str());
}
