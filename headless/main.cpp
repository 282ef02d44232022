// vexmir-run: the MO5 without windows, for tests, benchmarks and scripts.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "headless/command_line.h"
#include "headless/run_stop.h"
#include "headless/runner_host.h"
#include "headless/setup.h"
#include "headless/steps.h"
#include "machine/reset.h"
#include "machine/traps.h"
#include "persist/options.h"
#include "sound/sound.h"

namespace {

// An empty line prints nothing, because a step or set-up that fails with an empty reason has
// already told the user.
void say(const std::string& line) {
    if (!line.empty()) std::fprintf(stderr, "vexmir-run: %s\n", line.c_str());
}

int fail(const std::string& error) {
    say(error);
    return exitBadRun;
}

// Runs the steps in their order until one fails or the run must stop; the exit status that calls for.
int runSteps(const RunPlan& plan, RunState& state) {
    std::string error;
    for (const Step& step : plan.steps) {
        // Tested before each step. A frames step cut short by a signal still returns true, so the
        // reason for stopping is worked out after the loop.
        if (runMustStop()) break;
        if (!step.run(step, state, error)) return fail(error);
    }
    // Comes before the signal test: when both happened, the status is exitInvalidOpcode.
    if (invalidOpcodeStop.stopped) {
        const unsigned opcode = unsigned(invalidOpcodeStop.opcode);
        char bytes[16];
        // Above 0xFF the opcode is shown as two bytes: 0x1142 gives "11 42", 0x42 gives "42".
        if (opcode > 0xFF)
            std::snprintf(bytes, sizeof bytes, "%02X %02X", opcode >> 8, opcode & 0xFF);
        else
            std::snprintf(bytes, sizeof bytes, "%02X", opcode);
        char line[96];
        std::snprintf(line, sizeof line, "the machine stopped on the invalid opcode %s at %04X", bytes,
                      unsigned(invalidOpcodeStop.address));
        say(line);
        return exitInvalidOpcode;
    }
    if (stopSignal() != 0) {
        // The abbreviation comes without its SIG prefix and is null for an unknown signal, whose
        // number is then printed. SIGINT (2) makes the exit status 130.
        const char* name = sigabbrev_np(stopSignal());
        say(std::string("stopped by SIG") + (name ? name : std::to_string(stopSignal()).c_str()));
        return exitSignalBase + stopSignal();
    }
    return exitSuccess;
}

void printBench(int64_t cycles, double seconds) {
    // kHz times 1000 is cycles per second: at 1000 kHz, 5,000,000 cycles are 5 emulated seconds,
    // and 0.5 s of real time gives 10.0x.
    const double emulatedSeconds = double(cycles) / (double(options.processorKHz) * 1000.0);
    const double ratio = seconds > 0 ? emulatedSeconds / seconds : 0.0;
    std::printf("emulated %lld cycles in %.3f s: %.1fx real time\n", static_cast<long long>(cycles), seconds,
                ratio);
}

} // namespace

int main(int argc, char** argv) {
    RunPlan plan;
    std::string error;
    if (!parseCommandLine(argc, argv, plan, error)) return fail(error);
    if (plan.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    installRunnerHost();
    // Installed before the set-up, so a signal arriving during it is remembered and keeps the
    // first step from running.
    stopRunOnSignals();
    if (!setUpMachine(plan.setup, error)) return fail(error);

    const auto started = std::chrono::steady_clock::now();
    RunState state;
    state.realtime = plan.realtime;
    state.tapeWritable = plan.setup.tapeWritable;
    // This reset mounts the media placed by the set-up, so it must precede checkMountedMedia; it
    // reads state.tapeWritable, which must be set by then.
    hardResetStep(Step{}, state, error);
    const int stepsStatus = checkMountedMedia(plan.setup, error) ? runSteps(plan, state) : fail(error);
    // The media and the recording are written even after a failed step: nothing produced is lost, and
    // what could not be written is always said.
    std::vector<std::string> finishErrors;
    const int finishStatus = finishRun(state, finishErrors);
    for (const std::string& line : finishErrors)
        say(line);
    // A failed step outranks a failed write: steps ending in 3 and a finish ending in 1 return 3.
    if (stepsStatus != exitSuccess) return stepsStatus;
    if (finishStatus != exitSuccess) return finishStatus;
    if (plan.bench) {
        // The time covers the first reset, the steps and the final writes, but not the set-up.
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        printBench(emulatedCycles, elapsed.count());
    }
    return 0;
}
