#pragma once
// Pacing without a sound device: a stand-in for the host's queue that plays 22050 samples a second by
// the monotonic clock, so that the emulation keeps real time when no device could be opened.

#include <cstdint>

struct ClockPacing {
    int64_t lastNow;       // clock reading of the previous look, in nanoseconds
    int64_t remainder;     // fraction of a sample already played, in nanoseconds x 22050
    int32_t queuedSamples; // samples still "playing"
};

extern ClockPacing clockPacing;

// Nothing queued, time counted from `now`.
void startClockPacing(int64_t now);
// Plays the queue up to `now` and returns the free buffers, 0..6, as the host's queue would.
int clockFreeBuffers(int64_t now);
// One buffer of 512 samples handed over.
void clockQueueBuffer();
