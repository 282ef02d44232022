#include "web/audio_queue.h"

#include "host/host.h"
#include "sound/clock_pacing.h"

namespace {

PageAudio audio{};
bool playing = false; // the queue goes to the browser's sound, else to the clock

// The browser's sound came or went: the queue goes on from empty where it goes now.
void follow() {
    const bool running = audio.running != nullptr && audio.running();
    if (running == playing) return;
    playing = running;
    if (!playing) startClockPacing(host.nowNanoseconds());
}

} // namespace

void usePageAudio(const PageAudio& pageAudio) {
    audio = pageAudio;
    playing = false;
    startClockPacing(host.nowNanoseconds());
}

int pageFreeAudioBuffers() {
    follow();
    return playing ? audio.freeBuffers() : clockFreeBuffers(host.nowNanoseconds());
}

void pageQueueAudio(const uint8_t* samples, int count) {
    if (playing)
        audio.queue(samples, count);
    else
        clockQueueBuffer();
}
