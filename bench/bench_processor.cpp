// Speed of the processor and the run loop together, on a flat 64 KiB memory: a program of the kind the
// machine runs all day (8- and 16-bit arithmetic, indexed loads and stores, branches both ways,
// subroutine calls, pushes and pulls, the frame interrupt), driven 45 cycles at a time as the sound
// pacing does. The rate counter "cycles" is emulated cycles per host second. With picture:0 the renderer
// is told to skip every frame, which leaves the processor and the loop alone.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "host/host.h"
#include "machine/clock.h"
#include "machine/run_loop.h"
#include "persist/options.h"
#include "ui/main_services.h"
#include "video/present.h"

namespace {

uint8_t memory[0x10000];

void place(int address, std::initializer_list<int> bytes) {
    for (int b : bytes)
        memory[address++ & 0xFFFF] = uint8_t(b);
}

void loadProgram() {
    std::memset(memory, 0, sizeof memory);
    place(0x1000, {
                      0x10, 0xCE, 0x7F, 0x00, // 1000 start:  LDS   #$7F00
                      0xCE, 0x60, 0x00,       // 1004         LDU   #$6000
                      0x1C, 0xEF,             // 1007         ANDCC #$EF      frame interrupt on
                      0x8E, 0x20, 0x00,       // 1009 outer:  LDX   #$2000
                      0x10, 0x8E, 0x30, 0x00, // 100C         LDY   #$3000
                      0xC6, 0x40,             // 1010         LDB   #64
                      0xA6, 0x80,             // 1012 loop:   LDA   ,X+
                      0x8B, 0x03,             // 1014         ADDA  #3
                      0xA7, 0xA0,             // 1016         STA   ,Y+
                      0x34, 0x04,             // 1018         PSHS  B
                      0xEC, 0x02,             // 101A         LDD   2,X
                      0xC3, 0x01, 0x23,       // 101C         ADDD  #$0123
                      0xED, 0x3E,             // 101F         STD   -2,Y
                      0x8D, 0x18,             // 1021         BSR   sub
                      0x35, 0x04,             // 1023         PULS  B
                      0x81, 0x80,             // 1025         CMPA  #$80
                      0x22, 0x02,             // 1027         BHI   skip      taken about half the time
                      0x0C, 0x10,             // 1029         INC   <$10
                      0x5A,                   // 102B skip:   DECB
                      0x26, 0xE4,             // 102C         BNE   loop      taken 63 times in 64
                      0x33, 0x41,             // 102E         LEAU  1,U
                      0x11, 0x83, 0x61, 0x00, // 1030         CMPU  #$6100
                      0x25, 0x03,             // 1034         BLO   outer2
                      0xCE, 0x60, 0x00,       // 1036         LDU   #$6000
                      0x20, 0xCE,             // 1039 outer2: BRA   outer
                      0x36, 0x12,             // 103B sub:    PSHU  A,X
                      0x86, 0x05,             // 103D         LDA   #5
                      0xE6, 0x01,             // 103F         LDB   1,X
                      0x3D,                   // 1041         MUL
                      0xDD, 0x40,             // 1042         STD   <$40
                      0xAE, 0xC4,             // 1044         LDX   ,U
                      0x37, 0x12,             // 1046         PULU  A,X
                      0x39,                   // 1048         RTS
                      0x0C, 0x20,             // 1049 irq:    INC   <$20
                      0xB6, 0xA7, 0xC1,       // 104B         LDA   $A7C1
                      0x3B,                   // 104E         RTI
                  });
    place(0xFFF8, {0x10, 0x49}); // IRQ vector: irq
    place(0xFFFE, {0x10, 0x00}); // reset vector: start
}

void BM_ProcessorMixedProgram(benchmark::State& state) {
    loadProgram();
    readByte = [](int address) { return int(memory[address & 0xFFFF]); };
    writeByte = [](int address, int value) { memory[address & 0xFFFF] = uint8_t(value); };
    host = quietHost();
    options = Options{};
    paused = 0;
    framesToSkip = 0;
    machineClock = MachineClock{};
    framesToSkip = state.range(0) ? 0 : 1 << 30;
    cpuReset();

    int64_t total = 0;
    for (auto _ : state) {
        // One output buffer's worth of samples, 45 cycles each.
        for (int sample = 0; sample < 512; ++sample)
            total += runCycles(45);
    }
    framesToSkip = 0;
    benchmark::DoNotOptimize(total);
    state.counters["cycles"] = benchmark::Counter(double(total), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_ProcessorMixedProgram)->ArgName("picture")->Arg(1)->Arg(0);
