/*
 * Reads the entries of --break and --watch from their values and carries them through a frames
 * step. The parsers work while the options are read; armBreakStep later appends the entry to the
 * run's state, and its option's text to a second list at the same index. armBreaks comes first,
 * beforeBreakStep and afterBreakStep go around a step of the processor, and endBreaks reports the
 * hit kept in the state and empties both lists, so that the next frames step starts with nothing
 * armed.
 */
#include "headless/breaks.h"

#include <cstdio>

#include "headless/lines.h"
#include "headless/numbers.h"
#include "ui/break_condition.h"

namespace {

// ":CONDITION" after the address, or nothing.
bool takeCondition(const std::string& text, Breakpoint& entry, std::string& reason) {
    if (text.empty()) return true;
    ConditionError error;
    if (!parseCondition(text, entry.condition, error)) {
        reason = conditionMessage(error, runnerLanguage);
        return false;
    }
    entry.conditional = true;
    return true;
}

} // namespace

bool parseBreakValue(const std::string& value, Breakpoint& entry, std::string& reason) {
    const size_t colon = value.find(':');
    // A local entry is filled and copied out only on success, so a refused value leaves the
    // caller's entry as it was.
    Breakpoint read;
    read.kinds = breakOnExecute;
    if (!parseOptionAddress(value.substr(0, colon), read.first)) {
        reason = "an address in hexadecimal or a symbol's name, then :CONDITION if wanted";
        return false;
    }
    read.last = read.first;
    if (colon != std::string::npos && !takeCondition(value.substr(colon + 1), read, reason)) return false;
    entry = read;
    return true;
}

bool parseWatchValue(const std::string& value, Breakpoint& entry, std::string& reason) {
    const size_t first = value.find(':');
    const size_t second = first == std::string::npos ? first : value.find(':', first + 1);
    Breakpoint read;
    if (first == std::string::npos || !parseOptionRange(value.substr(0, first), read.first, read.last)) {
        reason =
            "ADDR or FIRST-LAST in hexadecimal or by name, then :r, :w or :rw, then :CONDITION if wanted";
        return false;
    }
    // The text between the two colons, or all after the first when there is no second: in
    // "2000:rw:A == $41" the colons are at 4 and 7, which leaves two characters, "rw".
    const std::string kinds =
        value.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    read.kinds = kindsOfText(kinds);
    if (read.kinds <= 0 || (read.kinds & breakOnExecute)) {
        reason = "the kind of access is r, w or rw, not \"" + kinds + "\"";
        return false;
    }
    if (second != std::string::npos && !takeCondition(value.substr(second + 1), read, reason)) return false;
    entry = read;
    return true;
}

bool armBreakStep(const Step& step, RunState& state, std::string&) {
    state.breaks.push_back(step.breakpoint);
    // The option that armed the entry, as given.
    state.breakOptions.push_back("--" + step.name + " " + step.value);
    return true;
}

void armBreaks(RunState& state) {
    state.breakFired = false;
    if (!state.breaks.empty()) armBreakpoints(state.breaks);
}

void beforeBreakStep(RunState& state) {
    if (!state.breaks.empty()) beforeBreakpointStep();
}

void afterBreakStep(RunState& state, int instruction) {
    // Only the first hit counts: once one is kept, later calls leave it alone.
    if (state.breaks.empty() || state.breakFired) return;
    const BreakHit hit = breakpointsAfterStep(state.breaks, instruction);
    if (hit.entry < 0) return;
    state.breakFired = true;
    state.breakHit = hit;
}

void endBreaks(RunState& state) {
    if (state.breaks.empty()) return;
    disarmBreakpoints(state.breaks);
    state.facts.push_back({"breakFired", state.breakFired});
    if (state.breakFired) {
        const int number = state.breakHit.entry + 1;
        const std::string& option = state.breakOptions[size_t(state.breakHit.entry)];
        std::printf("break %d at %04X: %s\n", number, state.breakHit.stopAt, option.c_str());
        state.facts.push_back({"break", int64_t(number)});
        state.facts.push_back({"breakAddress", int64_t(state.breakHit.stopAt)});
        state.facts.push_back({"breakOption", option});
        // Gives up the time not yet run, by making the point reached the one asked for.
        state.target = state.passed;
    } else {
        std::printf("break: none fired\n");
    }
    state.breaks.clear();
    state.breakOptions.clear();
    state.breakFired = false;
}
