/*
 * Decides after each step whether a breakpoint stops the machine, and turns kinds and ranges into
 * words and back. A run needs armBreakpoints first, then beforeBreakpointStep, the step and
 * breakpointsAfterStep in turn, and disarmBreakpoints at the end. The watch index ties an entry to
 * its watched range while armed; execution hits need no range, as they compare PC directly.
 */
#include "ui/breakpoints.h"

#include <cctype>
#include <cstdio>

#include "cpu/cpu6809.h"
#include "cpu/interrupts.h"
#include "machine/watch.h"
#include "ui/symbols.h"

std::vector<Breakpoint> breakpoints(1);

namespace {

bool executionHit(const Breakpoint& entry) {
    const int pc = cpu.PC & 0xFFFF;
    return (entry.kinds & breakOnExecute) && pc >= entry.first && pc <= entry.last && interruptToTake() == 0;
}

bool accessHit(const Breakpoint& entry) {
    if (entry.watch < 0) return false;
    const int last = watchedRange(entry.watch).lastAccess;
    return (last == accessRead && (entry.kinds & breakOnRead)) ||
           (last == accessWrite && (entry.kinds & breakOnWrite));
}

} // namespace

void armBreakpoints(std::vector<Breakpoint>& list) {
    clearWatchedRanges();
    for (Breakpoint& entry : list) {
        // Clears the index of an earlier run, which would otherwise survive in an entry disabled
        // since.
        entry.watch = -1;
        if (entry.enabled && (entry.kinds & (breakOnRead | breakOnWrite)))
            entry.watch = watchRange(entry.first, entry.last);
    }
}

void disarmBreakpoints(std::vector<Breakpoint>& list) {
    clearWatchedRanges();
    for (Breakpoint& entry : list)
        entry.watch = -1;
}

void beforeBreakpointStep() {
    // Without this, an access from an earlier step could be counted again after the next one.
    forgetWatchedAccesses();
}

BreakHit breakpointsAfterStep(std::vector<Breakpoint>& list, int instruction) {
    BreakHit hit;
    for (size_t i = 0; i < list.size(); ++i) {
        Breakpoint& entry = list[i];
        if (!entry.enabled) continue;
        const bool executed = executionHit(entry);
        if (!executed && !accessHit(entry)) continue;
        if (entry.conditional && !conditionHolds(entry.condition)) continue;
        ++entry.hits;
        // The loop goes on once a stop is found, so that later entries hit by the same step are
        // counted too. With stopAtHit 3, hits 1 and 2 pass and the third and later ones stop; with
        // 0 the first already stops.
        if (hit.entry >= 0 || entry.hits < entry.stopAtHit) continue;
        hit.entry = int(i);
        hit.stopAt = executed ? cpu.PC & 0xFFFF : instruction & 0xFFFF;
    }
    return hit;
}

std::string kindsText(int kinds) {
    std::string text;
    if (kinds & breakOnExecute) text += 'x';
    if (kinds & breakOnRead) text += 'r';
    if (kinds & breakOnWrite) text += 'w';
    // The dash keeps a word in place, so the range stays the third word of a line in the file.
    return text.empty() ? "-" : text;
}

int kindsOfText(const std::string& text) {
    if (text == "-") return 0;
    int kinds = 0;
    for (char c : text) {
        const int kind = std::tolower(static_cast<unsigned char>(c)) == 'x'   ? breakOnExecute
                         : std::tolower(static_cast<unsigned char>(c)) == 'r' ? breakOnRead
                         : std::tolower(static_cast<unsigned char>(c)) == 'w' ? breakOnWrite
                                                                              : -1;
        // A repeated letter is refused: "rr" gives -1, while "wr" gives 4 | 2 = 6.
        if (kind < 0 || (kinds & kind)) return -1;
        kinds |= kind;
    }
    return text.empty() ? -1 : kinds;
}

std::string rangeText(const Breakpoint& entry) {
    char text[16];
    if (entry.first == entry.last)
        std::snprintf(text, sizeof text, "%04X", entry.first);
    else
        std::snprintf(text, sizeof text, "%04X-%04X", entry.first, entry.last);
    return text;
}

std::string breakpointText(const Breakpoint& entry) {
    std::string text = kindsText(entry.kinds) + " " + rangeText(entry);
    const std::string name = addressName(entry.first);
    if (!name.empty()) text += " " + name;
    if (entry.conditional) text += ": " + conditionText(entry.condition, true);
    if (entry.stopAtHit > 1)
        text += " (" + std::to_string(entry.hits) + "/" + std::to_string(entry.stopAtHit) + ")";
    return text;
}

bool parseRangeText(const std::string& text, int& first, int& last) {
    const size_t dash = text.find('-');
    if (!parseTypedAddress(text.substr(0, dash), first)) return false;
    last = first;
    if (dash == std::string::npos) return true;
    // "2000-1FFF" fails here with both outputs already written, so a caller must not use them
    // after false.
    return parseTypedAddress(text.substr(dash + 1), last) && last >= first;
}
