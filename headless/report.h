#pragma once
// The report --report writes at exit, as JSON: how the run ended (status, reason, the line said), the
// time run, the processor's registers then, and every step of the plan in its order with what became
// of it, its cycles and what it told (an expectation's result). Nothing in it depends on the host or
// the clock: the same run gives the same report, byte for byte.

#include <cstdint>
#include <string>
#include <vector>

#include "headless/run_plan.h"

enum class StepOutcome {
    done,
    failed,
    interrupted, // the run was asked to stop while the step ran (a signal, the exit port, an invalid opcode)
    notRun,
};

struct StepRecord {
    StepOutcome outcome = StepOutcome::notRun;
    std::string message; // a failed step's line
    int64_t cycles = 0;  // processor cycles run during the step
    ReportFacts facts;
};

// How the run ended.
struct RunEnd {
    int status = exitSuccess;
    std::string reason;  // in a few words, such as "an expectation failed"
    std::string message; // the line said about it; empty when none was
    ReportFacts facts;   // more about it (the exit port's address and value)
};

// The processor cycles run since start: those of the frames with their sound, and those the keyboard
// simulation ran to type (--type, --type-file, --autostart), which the sound stream does not count.
int64_t cyclesRun();

// Writes the report to `path` (through replaceFile); false with a one-line reason when it cannot.
bool writeReport(const std::string& path, const RunPlan& plan, const std::vector<StepRecord>& steps,
                 const RunEnd& end, std::string& error);
