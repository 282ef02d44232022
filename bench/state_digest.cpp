// vexmir-state-digest: runs a workload of the machine the way the sound pacing drives it and prints one
// digest of everything it could be seen to do: the processor registers and requests, the beam position,
// the cycles run and the sound accumulated after every runCycles call, every picture presented, and all
// of memory at every frame end. Two builds that print the same digests ran the workload alike, call for
// call; scripts/compare-machine-state.sh compares the working tree with another revision this way.
//
//   vexmir-state-digest WORKLOAD [FRAMES] [--every] [--one-call-each]
//
// WORKLOAD is "firmware" (the built-in firmware booted, a few commands typed at its prompt), "video" or
// "mixed" (the images of bench/workload_images.h). --every prints the running digest after every call,
// so that a diff of two outputs shows the first call that differs. --one-call-each makes every sample
// with its own call of runCycles instead of the samples of a buffer in one run, which must not change
// the digest.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/workload_images.h"
#include "cpu/cpu6809.h"
#include "host/host.h"
#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"
#include "machine/clock.h"
#include "machine/firmware.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "machine/run_loop.h"
#include "persist/options.h"
#include "resources/builtin_firmware.h"
#include "sound/sound.h"
#include "ui/main_services.h"
#include "video/frame_picture.h"
#include "video/renderer.h"

namespace {

// FNV-1a, 64 bits: enough to tell two runs apart, and the same on every host.
struct Digest {
    uint64_t value = 0xCBF29CE484222325ull;
    void add(const void* bytes, size_t size) {
        const auto* p = static_cast<const uint8_t*>(bytes);
        for (size_t i = 0; i < size; ++i)
            value = (value ^ p[i]) * 0x100000001B3ull;
    }
    void add(int64_t number) { add(&number, sizeof number); }
};

Digest digest;
int64_t picturesPresented = 0;
bool printEvery = false;
int64_t callsRun = 0;

void hashPresentedPicture(int& width, int& height) {
    digest.add(framePicture, sizeof framePicture);
    ++picturesPresented;
    width = framePictureWidth;
    height = framePictureHeight;
}

// What a call of runCycles leaves that anything outside the processor can see. The renderer's own
// progress (columns drawn, video offset, cursor) is not part of it: only the pictures it presents are.
void hashStateAfterCall(int cycles) {
    const int32_t registers[] = {cpu.A,        cpu.B,  cpu.X,  cpu.Y,  cpu.U,
                                 cpu.S,        cpu.PC, cpu.DP, cpu.CC, cpu.interruptRequests,
                                 cpu.syncState};
    digest.add(registers, sizeof registers);
    digest.add(machineClock.cycleInLine);
    digest.add(machineClock.line);
    digest.add(machineClock.soundAccumulator);
    digest.add(cycles);
    ++callsRun;
    if (printEvery) std::printf("%lld %016llx\n", (long long)callsRun, (unsigned long long)digest.value);
}

// The memories are read directly: a read through the address decoder could acknowledge an interrupt
// or switch a bank. The MO5 uses the first 56 KiB of ram.
void hashMemory() {
    digest.add(ram, 0xE000);
    digest.add(ioRegisters, sizeof ioRegisters);
    digest.add(ioDirections, sizeof ioDirections);
}

// Each sample as the sound pacing makes it, and the state it leaves.
int lineBeforeSample = 0;
int64_t targetCycles = 0;

void hashSample() {
    hashStateAfterCall(lastSampleCycles);
    digest.add(lastSample);
    if (machineClock.line < lineBeforeSample) hashMemory(); // a frame ended
    lineBeforeSample = machineClock.line;
}

// As the runner's frames steps: samples until the cycles of the frames have run, as many at a time as are
// surely wanted; or, with --one-call-each, one call of the run loop per sample.
bool oneCallEach = false;

void runFrames(int frames) {
    targetCycles = emulatedCycles + int64_t(frames) * cyclesPerFrame;
    lineBeforeSample = machineClock.line;
    uint8_t samples[512];
    while (emulatedCycles < targetCycles) {
        if (oneCallEach) {
            produceSample();
            hashSample();
            continue;
        }
        const int64_t wanted = samplesWithin(1000 * (targetCycles - emulatedCycles));
        produceSamples(samples, wanted < 1 ? 1 : wanted > 512 ? 512 : int(wanted), hashSample);
    }
}

// The matrix code of the key that types `c` (a capital letter, a digit, a space or a return).
int keyOf(char c) {
    if (c == ' ') return 0x20;
    if (c == '\n') return 0x34;
    for (const Mo5Key& key : mo5Keys)
        if (key.label[0] == c && key.label[1] == ' ') return key.matrixCode;
    return -1;
}

void type(const char* text) {
    for (const char* c = text; *c; ++c) {
        const int key = keyOf(*c);
        if (key < 0) continue;
        setMo5Key(key, keyPressed);
        runFrames(3);
        setMo5Key(key, keyReleased);
        runFrames(3);
    }
}

// A debugger's way of driving the machine: single steps, then whole frames at a time.
void stepAndRunFrames() {
    for (int i = 0; i < 2000; ++i)
        hashStateAfterCall(runCycles(1));
    for (int i = 0; i < 5; ++i)
        hashStateAfterCall(runCycles(cyclesPerFrame));
}

bool startWorkload(const std::string& name) {
    std::vector<uint8_t> image;
    if (name == "firmware") {
        image.assign(builtinFirmwareImage, builtinFirmwareImage + builtinFirmwareImageSize);
    } else {
        image = workloadImage(name);
    }
    if (image.empty() || !useSystemRomImage(image.data(), image.size())) return false;
    host = quietHost();
    host.presentPicture = hashPresentedPicture;
    options = Options{};
    computePalette();
    paused = 0;
    hardReset();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(
            stderr, "usage: vexmir-state-digest firmware|video|mixed [FRAMES] [--every] [--one-call-each]\n");
        return 2;
    }
    const std::string name = argv[1];
    int frames = 300;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--every") == 0) {
            printEvery = true;
        } else if (std::strcmp(argv[i], "--one-call-each") == 0) {
            oneCallEach = true;
        } else {
            frames = std::atoi(argv[i]);
        }
    }
    if (!startWorkload(name)) {
        std::fprintf(stderr, "vexmir-state-digest: no workload named \"%s\"\n", name.c_str());
        return 2;
    }
    if (name == "firmware") {
        runFrames(100); // the title screen and the prompt
        type("HELP\n");
        type("PRINT HELLO\n");
        type("BEEP\n");
        type("CLS\n");
    }
    runFrames(frames);
    stepAndRunFrames();
    runFrames(10);
    hashMemory();
    std::printf("%s: %lld calls, %lld pictures, %lld cycles, digest %016llx\n", name.c_str(),
                (long long)callsRun, (long long)picturesPresented, (long long)emulatedCycles,
                (unsigned long long)digest.value);
    return 0;
}
