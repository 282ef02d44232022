#pragma once
// The page's sound output as the host record's audio device. Web Audio plays what is queued on its own
// clock, and the free buffers come from how much of the queue it has still to play, as SDL's queue
// gives them on the desktop: so the machine runs at the pace of the sound. A browser lets a page's
// sound start only once the user has clicked or typed on it; until then (and whenever the browser
// suspends it) the same queue is played by the monotonic clock instead (sound/clock_pacing.h) and its
// samples are dropped, so that the machine starts at once and keeps real time.

#include <cstdint>

// What the page's script does with its sound.
struct PageAudio {
    bool (*running)();                                // the browser is playing the page's sound now
    int (*freeBuffers)();                             // 0..6, from what is still queued
    void (*queue)(const uint8_t* samples, int count); // 22050 Hz, 8-bit unsigned mono
};

// The page's sound from now on; the queue starts empty, played by the clock until the sound runs.
void usePageAudio(const PageAudio& audio);
// The host record's freeAudioBuffers and queueAudio.
int pageFreeAudioBuffers();
void pageQueueAudio(const uint8_t* samples, int count);
