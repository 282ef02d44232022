#include "sound/sound.h"

#include <string>

#include "host/host.h"
#include "input/host_key_queue.h"
#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"
#include "machine/clock.h"
#include "machine/run_loop.h"
#include "persist/options.h"
#include "persist/rewind.h"
#include "sound/clock_pacing.h"
#include "sound/warp.h"
#include "ui/main_services.h"
#include "ui/message_table.h"
#include "video/present.h"

int freeBuffers = soundBufferCount;
int nextBuffer = 0;
int lastSample = 128;
int cycleDebt = 0;
int pauseRefreshCountdown = 0;
int soundDeviceOpen = 0;
int lastSampleCycles = 0;
int64_t emulatedCycles = 0;
int64_t samplesTime = 0;

namespace {

uint8_t soundBlock[soundBufferCount * samplesPerBuffer];

constexpr int rowNoSoundOutput = 271;

// While paused the picture is shown again every this many timer ticks.
constexpr int pauseRefreshTicks = 50;

// Processor cycles per sample in thousandths: 45351 at 1000 kHz.
inline int cyclesPerSample() {
    return int(int64_t(options.processorKHz) * 1000000 / sampleRate);
}

// The average level over a sample, scaled by the volume step: a quarter, a half, as is, doubled.
inline int scaledLevel(int accumulator, int volume) {
    switch (volume) {
    case 1: return accumulator >> 2;
    case 2: return accumulator >> 1;
    case 3: return accumulator;
    default: return accumulator * 2;
    }
}

// The host reports no release of one Shift key while the other is held: release the MO5 key of the
// one that is physically up. Typing by character, the host's Shift keys drive no MO5 key.
void repairShiftKeys() {
    if (options.keyboardMode != keyboardByPosition) return;
    const int down = host.shiftKeysDown();
    const bool left = down & 1;
    const bool right = down & 2;
    if (right && !left) applyHostKey(hostKeyLeftShift, keyReleased);
    if (left && !right) applyHostKey(hostKeyRightShift, keyReleased);
}

int availableBuffers() {
    if (soundDeviceOpen) return host.freeAudioBuffers();
    return clockFreeBuffers(host.nowNanoseconds());
}

} // namespace

void openSound() {
    freeBuffers = soundBufferCount;
    nextBuffer = 0;
    lastSample = 128;
    std::string reason;
    soundDeviceOpen = host.openAudio(reason);
    if (soundDeviceOpen) return;
    std::string text = msg(rowNoSoundOutput);
    if (!reason.empty()) text += "\n\n" + reason;
    host.messageBox(text, "Erreur", BoxButtons::ok, BoxIcon::error);
    startClockPacing(host.nowNanoseconds());
}

int produceSample() {
    return produceSampleWith(runCycles);
}

namespace {

// The budget of the next sample's call: the sample owes its cycles from now on.
inline int sampleBudget(int perSample) {
    cycleDebt += perSample;
    return cycleDebt / 1000;
}

// The level of a sample whose call ran `got` cycles (more than 0), from the sound sum of the call.
[[gnu::always_inline]] inline void takeLevel(int got) {
    if (options.soundVolume <= 0) return; // muted: the last sample stays
    int value = scaledLevel(machineClock.soundAccumulator, options.soundVolume) / got + 128;
    if (value < 0) value = 0;
    if (value > 255) value = 255;
    lastSample = value;
}

// The sample made of a call that ran `got` cycles (0 when none was made).
[[gnu::always_inline]] inline int finishSample(int perSample, int got) {
    cycleDebt -= 1000 * got;
    // A call that ran less than it was owed was paused or found the processor stuck: that time is not
    // owed later, or the debt would grow without bound and come back as one long burst.
    if (cycleDebt > perSample) cycleDebt = perSample;
    lastSampleCycles = got;
    emulatedCycles += got;
    // A sample owed cycles that did not run (the machine is paused, or stuck on opcodes that cost
    // nothing): its time passes all the same.
    samplesTime += got == 0 && cycleDebt >= 1000 ? perSample : int64_t(got) * 1000;
    if (got > 0) {
        countRewindSample();
        takeLevel(got);
    }
    return lastSample;
}

// The samples of one produceSamples: where the next one goes and where they end, who looks at each,
// and what each owes.
//
// Most samples of a run ran at least the cycles they owed: the debt each leaves is then the one before
// it, plus its cycles per sample, less the cycles it ran. Such samples are counted together (cycles
// run, time, rewind clock) from the debt they leave: `uncountedFrom` is the first sample not counted
// yet, `uncountedDebt` the debt left by the sample before it. The others (a call that ran less than
// it owed: paused, or stuck) are counted one by one as produceSample counts them. The counts are
// brought up to date at `stop`: the end of the samples, the next sample with a rewind state to
// keep, or the next sample when each one is watched.
struct SampleRun {
    uint8_t* out = nullptr;
    uint8_t* end = nullptr;
    uint8_t* stop = nullptr;
    void (*watcher)() = nullptr;
    int perSample = 0;
    uint8_t* uncountedFrom = nullptr;
    int uncountedDebt = 0;
};
SampleRun sampleRun;

// Counts the samples from uncountedFrom to out, which left the debt `debtLeft`.
void countSamplesMade(int debtLeft) {
    SampleRun& run = sampleRun;
    const int samples = int(run.out - run.uncountedFrom);
    const int64_t cycles = (run.uncountedDebt + int64_t(samples) * run.perSample - debtLeft) / 1000;
    emulatedCycles += cycles;
    samplesTime += cycles * 1000;
    rewindClock += samples;
    run.uncountedFrom = run.out;
    run.uncountedDebt = debtLeft;
}

void placeStop() {
    SampleRun& run = sampleRun;
    run.stop = run.end;
    if (run.watcher) run.stop = run.out + 1;
    const int64_t toRewindState = nextRewindState - rewindClock; // counted samples
    if (toRewindState < run.stop - run.out) run.stop = run.out + (toRewindState > 1 ? toRewindState : 1);
}

// After the sample before `stop`, with the counts up to date: a rewind state, the watcher, and the
// budget of the next sample's call or the end of the run.
int afterCountedSample() {
    SampleRun& run = sampleRun;
    if (rewindClock >= nextRewindState) keepRewindState();
    if (run.watcher) run.watcher();
    if (run.out == run.end) return -1;
    placeStop();
    return sampleBudget(run.perSample);
}

// A call that ran less than it owed (or nothing): the samples before it are counted, then it.
[[gnu::noinline]] int sampleOfShortCall(int got) {
    SampleRun& run = sampleRun;
    countSamplesMade(cycleDebt - run.perSample);
    *run.out++ = uint8_t(finishSample(run.perSample, got));
    run.uncountedFrom = run.out;
    run.uncountedDebt = cycleDebt;
    if (run.watcher) run.watcher();
    if (run.out == run.end) return -1;
    placeStop();
    return sampleBudget(run.perSample);
}

// Between two calls of the run: the sample of the call that ended, then the budget of the next one, or
// the end of the run when no more is wanted. A paused machine runs nothing in the calls that follow:
// their samples are those of a pause, as produceSample makes them.
int nextSampleCall(int got) {
    SampleRun& run = sampleRun;
    const int debt = cycleDebt - 1000 * got;
    if (got <= 0 || debt > run.perSample) [[unlikely]]
        return sampleOfShortCall(got);
    cycleDebt = debt;
    lastSampleCycles = got;
    takeLevel(got);
    *run.out++ = uint8_t(lastSample);
    if (run.out == run.stop) [[unlikely]] {
        countSamplesMade(debt);
        return afterCountedSample();
    }
    return sampleBudget(run.perSample); // the frequency does not change during a run
}

// A service's box lets the host call in again, in the middle of a call of a run: the run is set aside
// with the samples it made counted (its debt stands as during one of its calls), and taken back after.
SampleRun setRunAside() {
    const SampleRun outer = sampleRun;
    if (outer.out) countSamplesMade(cycleDebt - outer.perSample);
    sampleRun = SampleRun{};
    return outer;
}

void takeRunBack(const SampleRun& outer) {
    sampleRun = outer;
    if (!outer.out) return;
    sampleRun.uncountedFrom = sampleRun.out;
    sampleRun.uncountedDebt = cycleDebt - sampleRun.perSample;
    placeStop();
}

} // namespace

void produceSamples(uint8_t* samples, int count, void (*eachSample)()) {
    if (count <= 0) return;
    if (paused) { // samples that run nothing, each as produceSample makes it
        for (int i = 0; i < count; ++i) {
            samples[i] = uint8_t(produceSample());
            if (eachSample) eachSample();
        }
        return;
    }
    const SampleRun outer = setRunAside();
    SampleRun& run = sampleRun;
    run.out = samples;
    run.end = samples + count;
    run.watcher = eachSample;
    run.perSample = cyclesPerSample();
    run.uncountedFrom = run.out;
    run.uncountedDebt = cycleDebt;
    placeStop();
    startRun();
    runCalls(sampleBudget(run.perSample), nextSampleCall);
    finishRun();
    takeRunBack(outer);
}

int produceSampleWith(int (*run)(int budget)) {
    const SampleRun outer = setRunAside();
    const int perSample = cyclesPerSample();
    const int budget = sampleBudget(perSample);
    // A sample falling due while paused runs nothing, even when it owes a single cycle (a budget of 1
    // would be taken by the run loop as a debugger step).
    const int got = paused ? 0 : run(budget);
    const int sample = finishSample(perSample, got);
    takeRunBack(outer);
    return sample;
}

int64_t samplesWithin(int64_t thousandths) {
    // A sample's call runs its budget, at most its cycles per sample and one more, and at most the
    // longest step past it; a sample that runs nothing counts its cycles per sample.
    constexpr int64_t longestStep = 64;
    const int64_t mostPerSample = cyclesPerSample() + 1000 * (1 + longestStep);
    return thousandths > 0 ? thousandths / mostPerSample : 0;
}

void emulationStep() {
    if (paused) {
        if (--pauseRefreshCountdown <= 0) {
            pauseRefreshCountdown = pauseRefreshTicks;
            framesToSkip = 0;
            presentFrame();
        }
        return;
    }
    // Every pause starts with a picture at its first tick.
    pauseRefreshCountdown = 0;
    if (warpOn) {
        warpStep();
        repairShiftKeys();
        return;
    }
    freeBuffers = availableBuffers();
    if (freeBuffers <= 0) return;
    uint8_t* buffer = soundBlock + nextBuffer * samplesPerBuffer;
    produceSamples(buffer, samplesPerBuffer);
    if (soundDeviceOpen) {
        host.queueAudio(buffer, samplesPerBuffer);
    } else {
        clockQueueBuffer();
    }
    freeBuffers -= 1;
    nextBuffer = (nextBuffer + 1) % soundBufferCount;
    applyDueHostKeys(emulatedCycles);
    repairShiftKeys();
}
