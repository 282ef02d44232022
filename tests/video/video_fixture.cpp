/*
 * Sets up a machine that executes only NOPs and moves its beam to chosen positions. runBeamTo
 * turns a position into a cycle count for runBeam, which advances the run loop; pixel and
 * rowSpanIs then read the frame picture back.
 */
#include "video_fixture.h"

#include <cstring>

#include "cpu/cpu6809.h"
#include "machine/memory.h"
#include "machine/run_loop.h"
#include "tests/support/fake_host.h"
#include "tests/support/flat_memory.h"
#include "tests/support/machine_state.h"
#include "video/frame_picture.h"
#include "video/renderer.h"

namespace {
constexpr uint8_t nop = 0x12;
}

void VideoTest::SetUp() {
    installFakeHost();
    installFlatMemory();
    std::memset(flatMemory, nop, sizeof flatMemory);
    resetMachineState();
    cpu.CC = ccI | ccF; // the frame interrupt is left pending: every step is a 2-cycle NOP
}

void VideoTest::runBeam(int cycles) {
    while (cycles > 0) {
        const int chunk = cycles > 1000 ? 1000 : cycles;
        const int done = runCycles(chunk);
        // An odd count cannot be met exactly with 2-cycle instructions and would fail here.
        ASSERT_EQ(done, chunk);
        cycles -= done;
    }
}

void VideoTest::runBeamTo(int line, int cycle) {
    const int now = machineClock.line * cyclesPerLine + machineClock.cycleInLine;
    int target = line * cyclesPerLine + cycle;
    if (target < now) target += cyclesPerFrame;
    runBeam(target - now);
}

uint32_t VideoTest::pixel(int row, int x) {
    return framePicture[row * framePictureWidth + x];
}

uint32_t VideoTest::colour(int index) {
    return paletteColours[index];
}

bool VideoTest::rowSpanIs(int row, int first, int last, uint32_t value) {
    for (int x = first; x <= last; ++x)
        if (pixel(row, x) != value) return false;
    return true;
}

uint8_t& colourByte(int y, int n) {
    return ram[colourPlaneOffset + 40 * y + n];
}
uint8_t& formByte(int y, int n) {
    return ram[formPlaneOffset + 40 * y + n];
}
