#pragma once
// The 8-bit, 22050 Hz mono sound stream, and the pacing of the whole emulation by it: the processor runs
// exactly the cycles that each sample represents at the configured processor frequency.

#include <cstdint>

constexpr int sampleRate = 22050;
constexpr int samplesPerBuffer = 512;
constexpr int soundBufferCount = 6;

extern int freeBuffers; // buffers not queued at the host
extern int nextBuffer;  // 0..5
extern int lastSample;  // 0..255, 128 at start
extern int cycleDebt;   // cycles owed to the stream, in thousandths
extern int pauseRefreshCountdown;
extern int soundDeviceOpen;    // 0: paced by the clock instead
extern int lastSampleCycles;   // cycles the last sample ran
extern int64_t emulatedCycles; // cycles run for the stream since start
// The emulated time the samples made since start stand for, in thousandths of a cycle: the cycles each
// ran, or its share (the cycles per sample) when it ran none while owing some.
extern int64_t samplesTime;
// During produceSamples, emulatedCycles, samplesTime and the rewind clock count the samples made so far
// only at its end, before its `eachSample` is called, before a rewind state is kept and when sound is
// made again from within one of its calls (a service's box running the host).

// Opens the host audio device; when it cannot open, says so with the host's reason and paces by the clock.
// The free-buffer count comes from the host on every tick (no lock: the host's queue is the only state
// its audio thread shares with us).
void openSound();
// One timer tick: fills and queues one buffer when one is free, running the processor for it; while
// paused, re-presents the picture now and then.
void emulationStep();
// One sample: runs the processor for the cycles it represents and returns its value (0..255).
int produceSample();
// `count` samples one after the other as produceSample makes them, stored from `samples` on; the processor
// runs for them all in one run of the run loop (startRun, runCalls, finishRun). `eachSample`, when
// given, is called after each, with the machine as that sample left it (it must change nothing the run
// loop looks at).
void produceSamples(uint8_t* samples, int count, void (*eachSample)() = nullptr);
// How many samples surely take no more than `thousandths` of a cycle in all, counted as the runner and
// the pacing count them (a sample that runs nothing counts its share): a caller that wants samples until
// some time has passed asks for these at once, and then again.
int64_t samplesWithin(int64_t thousandths);
// The same with another run function in place of runCycles (the runner's step-by-step run for traces),
// which must leave the sound accumulation of the cycles it ran in machineClock as runCycles does.
int produceSampleWith(int (*run)(int budget));
