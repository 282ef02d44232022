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
// one that is physically up.
void repairShiftKeys() {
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
    if (got > 0) countRewindSample();
    if (options.soundVolume > 0 && got > 0) {
        int value = scaledLevel(machineClock.soundAccumulator, options.soundVolume) / got + 128;
        if (value < 0) value = 0;
        if (value > 255) value = 255;
        lastSample = value;
    }
    return lastSample;
}

} // namespace

int produceSampleWith(int (*run)(int budget)) {
    const int perSample = cyclesPerSample();
    const int budget = sampleBudget(perSample);
    // A sample falling due while paused runs nothing, even when it owes a single cycle (a budget of 1
    // would be taken by the run loop as a debugger step).
    const int got = paused ? 0 : run(budget);
    return finishSample(perSample, got);
}

namespace {

// The samples of one produceSamples: where the next one goes, how many are still wanted, who looks at
// each, and what the current one owes.
uint8_t* sampleOut = nullptr;
int samplesLeft = 0;
void (*sampleWatcher)() = nullptr;
int currentPerSample = 0;

inline void keepSample(int sample) {
    *sampleOut++ = uint8_t(sample);
    --samplesLeft;
    if (sampleWatcher) sampleWatcher();
}

// Between two calls of the run: the sample of the call that ended, then the budget of the next one, or
// the end of the run when no more is wanted or the machine has paused (a paused sample makes no call).
int nextSampleCall(int got) {
    keepSample(finishSample(currentPerSample, got));
    if (paused || samplesLeft <= 0) return -1;
    return sampleBudget(currentPerSample); // the frequency does not change during a run
}

} // namespace

void produceSamples(uint8_t* samples, int count, void (*eachSample)()) {
    // A service's box lets the host call in again: what the caller still wants is kept for it.
    uint8_t* const outerOut = sampleOut;
    const int outerLeft = samplesLeft;
    void (*const outerWatcher)() = sampleWatcher;
    sampleOut = samples;
    samplesLeft = count;
    sampleWatcher = eachSample;
    while (samplesLeft > 0) {
        if (paused) {
            keepSample(produceSample());
            continue;
        }
        startRun();
        currentPerSample = cyclesPerSample();
        runCalls(sampleBudget(currentPerSample), nextSampleCall);
        finishRun();
    }
    sampleOut = outerOut;
    samplesLeft = outerLeft;
    sampleWatcher = outerWatcher;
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
