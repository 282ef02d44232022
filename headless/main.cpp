// vexmir-run: the MO5 without windows, for tests, benchmarks and scripts.

#include <chrono>
#include <cstdio>
#include <string>

#include "headless/command_line.h"
#include "headless/runner_host.h"
#include "headless/setup.h"
#include "headless/steps.h"
#include "machine/reset.h"
#include "persist/options.h"
#include "sound/sound.h"

namespace {

constexpr int exitBadRun = 2;

int fail(const std::string& error) {
    if (!error.empty()) std::fprintf(stderr, "vexmir-run: %s\n", error.c_str());
    return exitBadRun;
}

void printBench(int64_t cycles, double seconds) {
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
    if (!setUpMachine(plan.setup, error)) return fail(error);

    const auto started = std::chrono::steady_clock::now();
    RunState state;
    state.realtime = plan.realtime;
    state.tapeWritable = plan.setup.tapeWritable;
    hardResetStep(Step{}, state, error);
    bool stepsRan = true;
    for (const Step& step : plan.steps) {
        if (!step.run(step, state, error)) {
            stepsRan = false;
            break;
        }
    }
    // The media and the recording are written even after a failed step: nothing produced is lost.
    std::string finishError;
    const bool finished = finishRun(state, finishError);
    if (!stepsRan) return fail(error);
    if (!finished) return fail(finishError);
    if (plan.bench) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        printBench(emulatedCycles, elapsed.count());
    }
    return 0;
}
