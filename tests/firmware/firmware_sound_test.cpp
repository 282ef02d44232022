// The built-in firmware's sounds, recorded by the runner: the one-second 440 Hz BEEP and the click
// of every key.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "firmware_fixture.h"

namespace {

constexpr double sampleRate = 22050;

std::vector<std::string> bootThen(const std::vector<std::string>& steps) {
    return Steps{"--frames", "30"} + steps;
}

TEST_F(FirmwareRunTest, BeepIsOneSecondOfA440HzSquareWaveBetweenTwoLevels) {
    ASSERT_EQ(
        run(bootThen(typing("BEEP") + Steps{"--audio", "beep.wav"} + typing("\n") + Steps{"--frames", "70"})),
        0)
        << said;
    const std::vector<uint8_t> samples = wavSamples(readFile("beep.wav"));
    ASSERT_GT(samples.size(), 30000u);
    const int silence = samples.back();

    // Where the output leaves silence: once per period of the wave (and once for the click of ENTREE).
    // The wave is the longest run of such starts 45..55 samples apart.
    std::vector<size_t> starts;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] == silence && samples[i] != silence) starts.push_back(i);
    size_t bestStart = 0, bestLength = 0;
    for (size_t start = 0; start < starts.size();) {
        size_t end = start + 1;
        while (end < starts.size() && starts[end] - starts[end - 1] >= 45 &&
               starts[end] - starts[end - 1] <= 55)
            ++end;
        if (end - start > bestLength) bestStart = start, bestLength = end - start;
        start = end;
    }
    ASSERT_EQ(bestLength, 440u);
    const size_t first = starts[bestStart], last = starts[bestStart + bestLength - 1];
    EXPECT_NEAR(double(last - first) / 439, 2273 * sampleRate / 1e6, 0.02); // 1136 + 1137 cycles at 1 MHz
    EXPECT_NEAR(double(last - first) / sampleRate, 439 / 440.0, 0.001);

    // Two levels: silence and the other one, each sample of the wave at one of them except where it
    // changes inside a sample.
    std::map<int, int> counts;
    for (size_t i = first; i < last; ++i)
        ++counts[samples[i]];
    std::vector<std::pair<int, int>> byCount(counts.begin(), counts.end());
    std::sort(byCount.begin(), byCount.end(), [](auto a, auto b) { return a.second > b.second; });
    ASSERT_GE(byCount.size(), 2u);
    EXPECT_TRUE(byCount[0].first == silence || byCount[1].first == silence);
    EXPECT_GE(std::abs(byCount[0].first - byCount[1].first), 8);
    EXPECT_GE(byCount[0].second + byCount[1].second, int(0.9 * double(last - first)));
    EXPECT_NEAR(byCount[0].second, byCount[1].second, 0.05 * double(last - first)); // a square wave
}

TEST_F(FirmwareRunTest, EveryKeyGivesOneShortClick) {
    ASSERT_EQ(run(bootThen(Steps{"--audio", "click.wav"} + typing("A") + Steps{"--frames", "5"})), 0) << said;
    const std::vector<uint8_t> samples = wavSamples(readFile("click.wav"));
    ASSERT_GT(samples.size(), 2000u);
    const int silence = samples.front();
    std::vector<size_t> loud;
    for (size_t i = 0; i < samples.size(); ++i)
        if (samples[i] != silence) loud.push_back(i);
    ASSERT_FALSE(loud.empty()) << "no click";
    // About 300 cycles: a handful of samples, all together.
    EXPECT_GE(loud.size(), 4u);
    EXPECT_LE(loud.back() - loud.front(), 12u);
}

} // namespace
