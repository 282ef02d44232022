#include "sound/warp.h"

#include <cstdio>
#include <string>

#include "host/host.h"
#include "input/host_key_queue.h"
#include "machine/clock.h"
#include "persist/options.h"
#include "sound/sound.h"
#include "ui/main_services.h"
#include "ui/message_table.h"
#include "ui/status_bar.h"
#include "video/present.h"

int warpOn = 0;

namespace {

constexpr int rowWarpSpeed = 321;

constexpr int64_t nanosecondsPerSecond = 1000000000;
// Of each 10 ms tick, the machine takes this much; the window has the rest.
constexpr int64_t sliceNanoseconds = 8000000;
// However fast the host, a tick makes no more buffers than this (a clock that stands still must not
// keep a tick from ending).
constexpr int maxBuffersPerTick = 1000;
// The speed is measured, and the frames left out set again, twice a second.
constexpr int64_t measureNanoseconds = nanosecondsPerSecond / 2;
// The host is shown this many pictures a second at most.
constexpr double picturesPerSecond = 50;

uint8_t silentBuffer[samplesPerBuffer]; // made, and not played
int64_t measureStart = 0;
int64_t cyclesAtMeasureStart = 0;
double speedReached = 0;

void startMeasure(int64_t now) {
    measureStart = now;
    cyclesAtMeasureStart = emulatedCycles;
}

// "×23": short, for the narrow end of the status bar, beside the check mark of the menu; one decimal
// below 10, a decimal comma in French and Italian.
std::string speedText(double speed) {
    char number[32];
    std::snprintf(number, sizeof number, speed < 10 ? "%.1f" : "%.0f", speed);
    std::string text = number;
    if (options.language != 1)
        for (char& c : text)
            if (c == '.') c = ',';
    char line[160];
    std::snprintf(line, sizeof line, msg(rowWarpSpeed), text.c_str());
    return line;
}

// The speed of the time since the last measure, shown; and as many frames to a picture as keep the
// pictures to about 50 a second.
void measure(int64_t now) {
    const int64_t elapsed = now - measureStart;
    if (elapsed < measureNanoseconds) return;
    const double seconds = double(elapsed) / double(nanosecondsPerSecond);
    const double cycles = double(emulatedCycles - cyclesAtMeasureStart);
    speedReached = cycles / (double(options.processorKHz) * 1000) / seconds;
    const double framesPerSecond = cycles / cyclesPerFrame / seconds;
    const int perPicture = int(framesPerSecond / picturesPerSecond + 0.5);
    warpFramesPerPicture = perPicture > 1 ? perPicture : 1;
    showSpeed(speedText(speedReached));
    startMeasure(now);
}

} // namespace

void setWarp(int on) {
    warpOn = on ? 1 : 0;
    speedReached = 0;
    warpFramesPerPicture = 0;
    startMeasure(host.nowNanoseconds());
    showSpeed(warpOn ? speedText(0) : std::string());
}

void warpStep() {
    const int64_t start = host.nowNanoseconds();
    int64_t now = start;
    int buffers = 0;
    do {
        produceSamples(silentBuffer, samplesPerBuffer);
        applyDueHostKeys(emulatedCycles);
        now = host.nowNanoseconds();
    } while (!paused && now - start < sliceNanoseconds && ++buffers < maxBuffersPerTick);
    measure(now);
}

double warpSpeed() {
    return warpOn ? speedReached : 0;
}
