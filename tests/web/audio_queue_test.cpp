// The page's sound as the audio device: paced by the clock until the browser plays it, then by what the
// browser still has to play.

#include <gtest/gtest.h>

#include <vector>

#include "sound/sound.h"
#include "tests/support/fake_host.h"
#include "web/audio_queue.h"

namespace {

constexpr int64_t nanosecondsPerBuffer = int64_t(samplesPerBuffer) * 1000000000 / sampleRate + 1;

struct BrowserSound {
    bool running = false;
    int free = 6;
    std::vector<int> queued; // the sizes handed over
};
BrowserSound browser;

class PageSound : public ::testing::Test {
  protected:
    void SetUp() override {
        installFakeHost();
        browser = BrowserSound{};
        usePageAudio({[] { return browser.running; }, [] { return browser.free; },
                      [](const uint8_t*, int count) { browser.queued.push_back(count); }});
    }
    static void queueBuffer() {
        const std::vector<uint8_t> samples(samplesPerBuffer, 128);
        pageQueueAudio(samples.data(), samplesPerBuffer);
    }
};

TEST_F(PageSound, UntilTheBrowserPlaysItTheClockPlaysTheQueueAndTheSamplesGoNowhere) {
    EXPECT_EQ(pageFreeAudioBuffers(), 6);
    for (int i = 0; i < 6; ++i)
        queueBuffer();
    EXPECT_EQ(pageFreeAudioBuffers(), 0);
    fakeHost.now += nanosecondsPerBuffer;
    EXPECT_EQ(pageFreeAudioBuffers(), 1);
    EXPECT_TRUE(browser.queued.empty());
}

TEST_F(PageSound, OnceTheBrowserPlaysItsOwnQueueTellsTheFreeBuffers) {
    queueBuffer();
    browser.running = true;
    browser.free = 4;
    EXPECT_EQ(pageFreeAudioBuffers(), 4);
    queueBuffer();
    EXPECT_EQ(browser.queued, std::vector<int>{samplesPerBuffer});
    // However long the clock ran, the browser's count holds.
    fakeHost.now += 100 * nanosecondsPerBuffer;
    browser.free = 0;
    EXPECT_EQ(pageFreeAudioBuffers(), 0);
}

TEST_F(PageSound, WhenTheBrowserStopsPlayingTheClockStartsAgainFromAnEmptyQueue) {
    browser.running = true;
    pageFreeAudioBuffers();
    queueBuffer();
    browser.running = false;
    EXPECT_EQ(pageFreeAudioBuffers(), 6);
    queueBuffer();
    EXPECT_EQ(pageFreeAudioBuffers(), 5);
    EXPECT_EQ(browser.queued.size(), 1u);
}

} // namespace
