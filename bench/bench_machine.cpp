// Speed of the whole machine: the MO5 address decoder, the I/O registers, the run loop and the picture
// drawn for every frame, running the system images of bench/workload_images.h: one keeps filling both
// video planes and takes the frame interrupt, one makes the mix ordinary programs make with the frame
// interrupt masked. Driven the way the sound pacing drives it (45 cycles a call) and a frame at a time.
// The rate counter "cycles" is emulated cycles per host second; the real MO5 runs 1,000,000.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/workload_images.h"
#include "cpu/cpu6809.h"
#include "machine/clock.h"
#include "machine/firmware.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "machine/run_loop.h"
#include "persist/options.h"
#include "ui/main_services.h"
#include "video/present.h"
#include "video/renderer.h"

namespace {

// A powered-on machine running a workload image, three frames in.
bool startMachine(const std::vector<uint8_t>& image) {
    options = Options{};
    paused = 0;
    computePalette(); // the colours the program start-up computes, so the picture is not all black
    if (!useSystemRomImage(image.data(), image.size())) return false;
    hardReset();
    framesToSkip = 0;
    runCycles(3 * cyclesPerFrame);
    return true;
}

bool videoProgramRuns() {
    if (!startMachine(videoProgramImage())) return false;
    const bool inLoop = cpu.PC >= videoProgramLoop && cpu.PC <= videoProgramEnd;
    const bool drewBothPlanes = ram[colourPlaneOffset + 100] != ram[formPlaneOffset + 100] ||
                                ram[colourPlaneOffset + 7999] != 0 || ram[formPlaneOffset + 7999] != 0;
    return inLoop && drewBothPlanes;
}

bool mixedProgramRuns() {
    if (!startMachine(mixedProgramImage())) return false;
    const bool inLoop = cpu.PC >= mixedProgramLoop && cpu.PC <= mixedProgramEnd;
    // The frame interrupt is pending and masked; the stack and the direct page are where it put them.
    const bool masked = (cpu.interruptRequests & irqRequest) && (cpu.CC & ccI);
    return inLoop && masked && cpu.DP == 0x20 && cpu.S <= 0x9F00 && cpu.S >= 0x9EF0;
}

void runMachine(benchmark::State& state) {
    const int budget = int(state.range(0));
    const int callsPerIteration = cyclesPerFrame / budget;
    int64_t cycles = 0;
    for (auto _ : state) {
        for (int i = 0; i < callsPerIteration; ++i)
            cycles += runCycles(budget);
    }
    benchmark::DoNotOptimize(ram[0]);
    state.counters["cycles"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
}

void BM_MachineVideoProgram(benchmark::State& state) {
    if (!videoProgramRuns()) {
        state.SkipWithError("the video system image does not run");
        return;
    }
    runMachine(state);
}
BENCHMARK(BM_MachineVideoProgram)->Arg(45)->Arg(cyclesPerFrame);

void BM_MachineMixedProgram(benchmark::State& state) {
    if (!mixedProgramRuns()) {
        state.SkipWithError("the mixed system image does not run");
        return;
    }
    runMachine(state);
}
BENCHMARK(BM_MachineMixedProgram)->Arg(45)->Arg(cyclesPerFrame);

} // namespace
