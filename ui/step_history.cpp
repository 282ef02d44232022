/*
 * Keeps the debugger's latest steps in a fixed ring. recordStepStart fills the slot at `next` and
 * recordStepEnd completes that slot and moves on, so they go in pairs around a step.
 */
#include "ui/step_history.h"

#include <array>

#include "cpu/cpu6809.h"
#include "cpu/interrupts.h"
#include "ui/trace_line.h"

namespace {

struct StepRecord {
    int pc = 0;
    int interrupt = 0;
    StepRegisters after{};
};

std::array<StepRecord, historyLength> ring;
int next = 0;  // where the next step goes
int count = 0; // steps held, up to historyLength

} // namespace

void clearStepHistory() {
    next = 0;
    count = 0;
}

void recordStepStart() {
    StepRecord& record = ring[size_t(next)];
    record.pc = cpu.PC & 0xFFFF;
    record.interrupt = interruptToTake();
}

void recordStepEnd() {
    ring[size_t(next)].after = currentRegisters();
    next = (next + 1) % historyLength;
    if (count < historyLength) ++count;
}

std::vector<std::string> stepHistoryLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        // Adding historyLength keeps the dividend from going negative: with 64 steps held and next
        // = 5, i = 0 gives slot 5, the oldest.
        const StepRecord& record = ring[size_t((next - count + i + historyLength) % historyLength)];
        std::string line = stepLineStart(record.pc, record.interrupt);
        appendRegisters(line, record.after);
        lines.push_back(line);
    }
    return lines;
}
