// What the rewind history costs: the time to keep one state, and the memory of 60 seconds of states,
// while a program of the test's own rewrites the video memory and 16 KiB of user RAM without pause (a
// game changes less) and a tape is in the recorder. The counters: "core_percent_at_1MHz" is the share
// of one host core the history takes while the machine runs at its real speed (two states a second),
// "history_MiB" the memory of the states kept at the end, the 60 seconds once the run is long enough.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "machine/firmware.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "media/tape.h"
#include "persist/options.h"
#include "persist/rewind.h"
#include "sound/sound.h"
#include "ui/main_services.h"
#include "video/renderer.h"

namespace {

constexpr int codeStart = 0xE000;
constexpr int interruptHandler = 0xE018;

std::vector<uint8_t> fillingProgramRom() {
    std::vector<uint8_t> rom(systemRomSize, 0x12);
    const auto place = [&rom](int address, std::initializer_list<int> bytes) {
        for (int b : bytes)
            rom[size_t(address++ - 0xC000)] = uint8_t(b);
    };
    place(codeStart, {
                         0x10, 0xCE, 0x9F, 0x00, // E000        LDS   #$9F00
                         0x86, 0x04,             // E004        LDA   #$04
                         0xB7, 0xA7, 0xC3,       // E006        STA   $A7C3   keyboard port: data
                         0x1C, 0xEF,             // E009        ANDCC #$EF    frame interrupt on
                         0x8E, 0x00, 0x00,       // E00B loop:  LDX   #0
                         0xA7, 0x80,             // E00E fill:  STA   ,X+
                         0x8C, 0x60, 0x00,       // E010        CMPX  #$6000  video and 16 KiB of RAM
                         0x26, 0xF9,             // E013        BNE   fill
                         0x4C,                   // E015        INCA
                         0x20, 0xF3,             // E016        BRA   loop
                         0xF6, 0xA7, 0xC1,       // E018 irq:   LDB   $A7C1   acknowledge
                         0x3B,                   // E01B        RTI
                     });
    place(0xFFF8, {interruptHandler >> 8, interruptHandler & 0xFF});
    place(0xFFFE, {codeStart >> 8, codeStart & 0xFF});
    return rom;
}

bool startMachine(int32_t tapeBytes) {
    options = Options{};
    paused = 0;
    computePalette();
    const std::vector<uint8_t> rom = fillingProgramRom();
    if (!useSystemRomImage(rom.data(), rom.size())) return false;
    hardReset();
    tapeImage.data.assign(size_t(tapeBytes), 0x3C);
    tapeImage.length = tapeBytes;
    tapeImage.mounted = 1;
    clearRewindHistory();
    return true;
}

// Half a second of emulation between two states is not counted: only keeping the state is.
void BM_KeepRewindState(benchmark::State& state) {
    if (!startMachine(int32_t(state.range(0)))) {
        state.SkipWithError("the test system image does not run");
        return;
    }
    double keptSeconds = 0;
    int64_t kept = 0;
    for (auto _ : state) {
        for (int64_t i = 1; i < rewindSamplesPerState; ++i)
            produceSample();
        const auto start = std::chrono::steady_clock::now();
        produceSample(); // the sample that keeps the state
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        keptSeconds += took.count();
        ++kept;
    }
    const double perState = kept > 0 ? keptSeconds / double(kept) : 0;
    state.counters["core_percent_at_1MHz"] = perState * 2 * 100;
    state.counters["history_MiB"] = double(rewindMemoryUsed()) / double(1 << 20);
    state.counters["states"] = rewindStateCount();
}
BENCHMARK(BM_KeepRewindState)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Arg(maxTapeLength)
    ->Iterations(130)
    ->UseManualTime();

} // namespace
