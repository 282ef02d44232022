// The built-in monitor's sounds on the 1-bit output: BIIP and NOTE with the music registers, timed in
// processor cycles.

#include <gtest/gtest.h>

#include <cmath>

#include "cpu/cpu6809.h"
#include "machine/io.h"
#include "machine/run_loop.h"
#include "monitor_fixture.h"

namespace {

// The changes of the output during a call: when each happened, in cycles from the call's start.
struct Sound {
    std::vector<int64_t> changes;
    int64_t length = 0; // cycles the call took
    bool returned = false;
    int level = 0; // the output's level at the end
    // The mean period of the wave, in cycles (two changes a period).
    double period() const {
        return changes.size() < 3
                   ? 0
                   : 2.0 * double(changes.back() - changes.front()) / double(changes.size() - 1);
    }
};

Sound record(int code, int b) {
    MonitorTest::poke(0x3000, {0x3F, uint8_t(code)});
    cpu.B = b;
    cpu.CC = 0x50;
    cpu.S = 0x9F00;
    cpu.PC = 0x3000;
    Sound sound;
    int level = buzzerLevel;
    while (sound.length < 40000000 && cpu.PC != 0x3002) {
        sound.length += runCycles(1);
        if (buzzerLevel != level) {
            sound.changes.push_back(sound.length);
            level = buzzerLevel;
        }
    }
    sound.returned = cpu.PC == 0x3002;
    sound.level = level;
    return sound;
}

class SoundCalls : public MonitorTest {
  protected:
    static void music(int tempo, int duree, int timbre, int octave) {
        pokeWord(page::tempo, tempo);
        pokeWord(page::duree, duree);
        poke(page::timbre, {uint8_t(timbre)});
        pokeWord(page::octave, octave);
    }
};

TEST_F(SoundCalls, BiipIsATenthOfASecondAt880Hz) {
    const Sound s = record(0x08, 0);
    ASSERT_TRUE(s.returned);
    EXPECT_NEAR(double(s.length), 100000, 1000);
    EXPECT_NEAR(s.period(), 1e6 / 880, 1e6 / 880 * 0.01);
    EXPECT_EQ(s.level, 0);
}

TEST_F(SoundCalls, NoteTakesItsPitchFromBAndOctaveAndItsLengthFromTempoAndDuree) {
    struct Case {
        const char* name;
        int note, tempo, duree, timbre, octave;
        double hertz;          // 0: a rest
        double seconds;        // the whole note
        double soundedSeconds; // how long the wave plays
    } cases[] = {
        {"LA, octave 2", 10, 5, 24, 0, 2, 440, 0.5, 0.5},
        {"the same from 0x3A", 0x3A, 5, 24, 0, 2, 440, 0.5, 0.5},
        {"DO, octave 4", 1, 5, 24, 0, 4, 130.81, 0.5, 0.5},
        {"the DO above SI", 13, 5, 24, 0, 1, 1046.5, 0.5, 0.5},
        {"SI, octave 1", 12, 5, 24, 0, 1, 987.77, 0.5, 0.5},
        {"a whole note, fast", 5, 1, 96, 0, 2, 329.63, 0.4, 0.4},
        {"staccato: half of it", 10, 5, 24, 128, 2, 440, 0.5, 0.25},
        {"octave 0 is taken as 1", 10, 5, 24, 0, 0, 880, 0.5, 0.5},
        {"a rest", 0, 5, 24, 0, 2, 0, 0.5, 0},
        {"0x3F, a rest too", 0x3F, 5, 12, 0, 2, 0, 0.25, 0},
    };
    for (const auto& c : cases) {
        music(c.tempo, c.duree, c.timbre, c.octave);
        const Sound s = record(0x1E, c.note);
        ASSERT_TRUE(s.returned) << c.name;
        EXPECT_NEAR(double(s.length), c.seconds * 1e6, c.seconds * 1e6 * 0.01) << c.name;
        EXPECT_EQ(s.level, 0) << c.name;
        if (c.hertz == 0) {
            EXPECT_TRUE(s.changes.empty()) << c.name;
            continue;
        }
        EXPECT_NEAR(s.period(), 1e6 / c.hertz, 1e6 / c.hertz * 0.01) << c.name;
        const double sounded = double(s.changes.back() - s.changes.front()) / 1e6;
        EXPECT_NEAR(sounded, c.soundedSeconds, 0.01) << c.name;
    }
}

} // namespace
