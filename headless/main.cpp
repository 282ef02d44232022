// vexmir-run: the MO5 without windows, for tests, benchmarks and scripts.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "headless/command_line.h"
#include "headless/lines.h"
#include "headless/report.h"
#include "headless/run_stop.h"
#include "headless/runner_host.h"
#include "headless/setup.h"
#include "headless/steps.h"
#include "machine/reset.h"
#include "machine/traps.h"
#include "persist/options.h"
#include "ui/version.h"

namespace {

RunEnd ended(int status, const char* reason, const std::string& message = {}) {
    say(message);
    return RunEnd{status, reason, message, {}};
}

// Why the run stopped before its last step, when something asked it to; or that it ran them all.
RunEnd stoppedRun(const RunPlan& plan) {
    if (exitPortValue() >= 0) {
        RunEnd end{exitPortValue(), "the program stored its status at the exit port", {}, {}};
        end.facts = {{"exitPort", int64_t(plan.exitPort)}, {"exitPortValue", int64_t(exitPortValue())}};
        return end;
    }
    if (invalidOpcodeStop.stopped) {
        const unsigned opcode = unsigned(invalidOpcodeStop.opcode);
        char bytes[16];
        if (opcode > 0xFF)
            std::snprintf(bytes, sizeof bytes, "%02X %02X", opcode >> 8, opcode & 0xFF);
        else
            std::snprintf(bytes, sizeof bytes, "%02X", opcode);
        char line[96];
        std::snprintf(line, sizeof line, "the machine stopped on the invalid opcode %s at %04X", bytes,
                      unsigned(invalidOpcodeStop.address));
        return ended(exitInvalidOpcode, "the machine stopped on an invalid opcode", line);
    }
    if (stopSignal() != 0) {
        const char* name = sigabbrev_np(stopSignal());
        return ended(exitSignalBase + stopSignal(), "a signal ended the run",
                     std::string("stopped by SIG") + (name ? name : std::to_string(stopSignal()).c_str()));
    }
    // A program that was to report its result and never did has not passed (it hung, or went astray).
    if (plan.exitPort >= 0) {
        char line[96];
        std::snprintf(line, sizeof line,
                      "the steps ended before the program stored anything at the exit port %04X",
                      unsigned(plan.exitPort));
        return ended(exitExpectationFailed, "the program never stored its status at the exit port", line);
    }
    return RunEnd{exitSuccess, "every step ran", {}, {}};
}

// Runs the steps in their order until one fails or the run must stop, keeping what became of each.
RunEnd runSteps(const RunPlan& plan, RunState& state, std::vector<StepRecord>& records) {
    for (size_t i = 0; i < plan.steps.size(); ++i) {
        if (runMustStop()) break;
        const Step& step = plan.steps[i];
        StepRecord& record = records[i];
        state.failureStatus = exitBadRun;
        state.facts.clear();
        std::string error;
        const int64_t cyclesBefore = cyclesRun();
        const bool ran = step.run(step, state, error);
        record.cycles = cyclesRun() - cyclesBefore;
        record.facts = std::move(state.facts);
        record.outcome = !ran            ? StepOutcome::failed
                         : runMustStop() ? StepOutcome::interrupted
                                         : StepOutcome::done;
        if (ran) continue;
        // A step read from a script is named by its line.
        record.message = error.empty() || step.origin.empty() ? error : step.origin + ": " + error;
        const bool expectation = state.failureStatus == exitExpectationFailed;
        return ended(state.failureStatus, expectation ? "an expectation failed" : "a step failed",
                     record.message);
    }
    return stoppedRun(plan);
}

void printBench(int64_t cycles, double seconds) {
    // kHz times 1000 is cycles per second: at 1000 kHz, 5,000,000 cycles are 5 emulated seconds,
    // and 0.5 s of real time gives 10.0x.
    const double emulatedSeconds = double(cycles) / (double(options.processorKHz) * 1000.0);
    const double ratio = seconds > 0 ? emulatedSeconds / seconds : 0.0;
    std::printf("emulated %lld cycles in %.3f s: %.1fx real time\n", static_cast<long long>(cycles), seconds,
                ratio);
}

// The report, when one is asked for; a report that cannot be written fails a run that nothing else did.
int reportAndExit(const RunPlan& plan, const std::vector<StepRecord>& records, const RunEnd& end) {
    std::string error;
    if (plan.reportFile.empty() || writeReport(plan.reportFile, plan, records, end, error)) return end.status;
    say(error);
    return end.status == exitSuccess ? exitBadRun : end.status;
}

} // namespace

int main(int argc, char** argv) {
    RunPlan plan;
    std::string error;
    if (!parseCommandLine(argc, argv, plan, error)) {
        say(error);
        return exitBadRun;
    }
    if (plan.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (plan.version) {
        std::printf("vexmir-run %s\n", versionString().c_str());
        return 0;
    }
    installRunnerHost();
    stopRunOnSignals();
    std::vector<StepRecord> records(plan.steps.size());
    if (!setUpMachine(plan.setup, error))
        return reportAndExit(plan, records, ended(exitBadRun, "the set-up failed", error));
    if (plan.exitPort >= 0) listenAtExitPort(plan.exitPort);

    const auto started = std::chrono::steady_clock::now();
    RunState state;
    state.realtime = plan.realtime;
    state.tapeWritable = plan.setup.tapeWritable;
    hardResetStep(Step{}, state, error);
    RunEnd end = checkMountedMedia(plan.setup, error) ? runSteps(plan, state, records)
                                                      : ended(exitBadRun, "the set-up failed", error);
    // The media and the recording are written even after a failed step: nothing produced is lost, and
    // what could not be written is always said.
    std::vector<std::string> finishErrors;
    const int finishStatus = finishRun(state, finishErrors);
    for (const std::string& line : finishErrors)
        say(line);
    if (end.status == exitSuccess && finishStatus != exitSuccess) {
        end = RunEnd{finishStatus,
                     finishStatus == exitMediaNotSaved ? "a medium could not be written back"
                                                       : "an output could not be written",
                     finishErrors.front(),
                     {}};
    }
    if (end.status == exitSuccess && plan.bench) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        printBench(cyclesRun(), elapsed.count());
    }
    return reportAndExit(plan, records, end);
}
