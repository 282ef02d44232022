// Speed of the whole machine: the MO5 address decoder, the I/O registers, the run loop and the picture
// drawn for every frame, running a system image made here whose code keeps filling both video planes
// and takes the frame interrupt, which it acknowledges by reading the keyboard port. Driven the way the
// sound pacing drives it (45 cycles a call) and a frame at a time. The rate counter "cycles" is
// emulated cycles per host second; the real MO5 runs 1,000,000.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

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

constexpr int codeStart = 0xE000;
constexpr int interruptHandler = 0xE02D;

void place(std::vector<uint8_t>& rom, int address, std::initializer_list<int> bytes) {
    for (int b : bytes)
        rom[size_t(address++ - 0xC000)] = uint8_t(b);
}

std::vector<uint8_t> videoProgramRom() {
    std::vector<uint8_t> rom(systemRomSize, 0x12); // NOP everywhere else
    place(rom, codeStart,
          {
              0x10, 0xCE, 0x9F, 0x00, // E000 start: LDS   #$9F00
              0x86, 0x04,             // E004        LDA   #$04
              0xB7, 0xA7, 0xC2,       // E006        STA   $A7C2   port A: data register
              0xB7, 0xA7, 0xC3,       // E009        STA   $A7C3   port B: data register (keyboard)
              0x1C, 0xEF,             // E00C        ANDCC #$EF    frame interrupt on
              0x5F,                   // E00E outer: CLRB
              0xF7, 0xA7, 0xC0,       // E00F        STB   $A7C0   colour plane
              0x8E, 0x00, 0x00,       // E012        LDX   #0
              0xA7, 0x80,             // E015 col:   STA   ,X+
              0x8C, 0x1F, 0x40,       // E017        CMPX  #8000
              0x26, 0xF9,             // E01A        BNE   col
              0x5C,                   // E01C        INCB
              0xF7, 0xA7, 0xC0,       // E01D        STB   $A7C0   form plane
              0x8E, 0x00, 0x00,       // E020        LDX   #0
              0xED, 0x81,             // E023 form:  STD   ,X++
              0x8C, 0x1F, 0x40,       // E025        CMPX  #8000
              0x26, 0xF9,             // E028        BNE   form
              0x4C,                   // E02A        INCA
              0x20, 0xE1,             // E02B        BRA   outer
              0xF6, 0xA7, 0xC1,       // E02D irq:   LDB   $A7C1   acknowledge
              0x3B,                   // E030        RTI
          });
    place(rom, 0xFFF8, {interruptHandler >> 8, interruptHandler & 0xFF});
    place(rom, 0xFFFE, {codeStart >> 8, codeStart & 0xFF});
    return rom;
}

// A powered-on machine running the program; false when it does not run as it should.
bool startMachine() {
    options = Options{};
    paused = 0;
    computePalette(); // the colours the program start-up computes, so the picture is not all black
    const std::vector<uint8_t> rom = videoProgramRom();
    if (!useSystemRomImage(rom.data(), rom.size())) return false;
    hardReset();
    framesToSkip = 0;
    const int interruptsBefore = cpu.interruptRequests;
    runCycles(3 * cyclesPerFrame);
    const bool inLoop = cpu.PC >= 0xE00E && cpu.PC <= 0xE030;
    const bool drewBothPlanes = ram[colourPlaneOffset + 100] != ram[formPlaneOffset + 100] ||
                                ram[colourPlaneOffset + 7999] != 0 || ram[formPlaneOffset + 7999] != 0;
    return inLoop && drewBothPlanes && interruptsBefore == 0;
}

void BM_MachineVideoProgram(benchmark::State& state) {
    if (!startMachine()) {
        state.SkipWithError("the test system image does not run");
        return;
    }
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
BENCHMARK(BM_MachineVideoProgram)->Arg(45)->Arg(cyclesPerFrame);
} // namespace
