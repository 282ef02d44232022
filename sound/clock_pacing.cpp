#include "sound/clock_pacing.h"

#include "sound/sound.h"

ClockPacing clockPacing{};

namespace {
constexpr int64_t nanosecondsPerSecond = 1000000000;
// A longer gap (the host was suspended, a box was open) plays the whole queue anyway; the cap keeps the
// arithmetic small.
constexpr int64_t longestGap = nanosecondsPerSecond;
} // namespace

void startClockPacing(int64_t now) {
    clockPacing = {now, 0, 0};
}

int clockFreeBuffers(int64_t now) {
    int64_t elapsed = now - clockPacing.lastNow;
    if (elapsed < 0) elapsed = 0;
    if (elapsed > longestGap) elapsed = longestGap;
    clockPacing.lastNow = now;
    const int64_t played = elapsed * sampleRate + clockPacing.remainder;
    const int64_t samples = played / nanosecondsPerSecond;
    if (samples >= clockPacing.queuedSamples) {
        // The queue ran dry: playing starts again with the next buffer.
        clockPacing.queuedSamples = 0;
        clockPacing.remainder = 0;
    } else {
        clockPacing.queuedSamples -= int32_t(samples);
        clockPacing.remainder = played % nanosecondsPerSecond;
    }
    const int queuedBuffers = (clockPacing.queuedSamples + samplesPerBuffer - 1) / samplesPerBuffer;
    return soundBufferCount - queuedBuffers;
}

void clockQueueBuffer() {
    clockPacing.queuedSamples += samplesPerBuffer;
}
