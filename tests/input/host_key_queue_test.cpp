#include <gtest/gtest.h>

#include "../support/fake_host.h"
#include "../support/machine_state.h"
#include "input/host_key_queue.h"
#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"

namespace {

// Host keys and the matrix codes of the MO5 keys they drive by default.
constexpr int hostQ = 0x51, hostW = 0x57;
constexpr int matrixQ = 0x2D, matrixW = 0x25;
constexpr int64_t hold = keyHoldCycles;

class HostKeyQueue : public ::testing::Test {
  protected:
    void SetUp() override {
        installFakeHost();
        resetMachineState();
        loadKeyboardMapping();
    }

    // "Q", "W", "QW" or "": the two keys' states in the matrix.
    static std::string down() {
        std::string keys;
        if (keyMatrix[matrixQ] == keyPressed) keys += 'Q';
        if (keyMatrix[matrixW] == keyPressed) keys += 'W';
        return keys;
    }
    static std::string downAt(int64_t now) {
        applyDueHostKeys(now);
        return down();
    }
};

} // namespace

TEST_F(HostKeyQueue, ATapShorterThanTwoFramesIsHeldForTwoFrames) {
    const int64_t start = 1000000;
    queueHostKey(hostQ, keyPressed, start);
    EXPECT_EQ(down(), "Q");
    queueHostKey(hostQ, keyReleased, start + 100);
    EXPECT_EQ(downAt(start + hold - 1), "Q");
    EXPECT_EQ(downAt(start + hold), "");
    EXPECT_EQ(queuedHostKeys(), 0);
    // Held longer than that, a key is let go at once.
    queueHostKey(hostW, keyPressed, start + 3 * hold);
    queueHostKey(hostW, keyReleased, start + 5 * hold);
    EXPECT_EQ(down(), "");
}

TEST_F(HostKeyQueue, TapsTypedFasterThanTheMachineSeesArriveInOrder) {
    // Q, Q again and W tapped at one instant, as a program that types sends them.
    const int64_t start = 0;
    for (int code : {hostQ, hostQ, hostW}) {
        queueHostKey(code, keyPressed, start);
        queueHostKey(code, keyReleased, start);
    }
    EXPECT_EQ(down(), "Q");
    // The second Q waits until the first one has been seen up as long as it was seen down, and W
    // waits behind it.
    EXPECT_EQ(downAt(start + hold), "");
    EXPECT_EQ(downAt(start + 2 * hold - 1), "");
    EXPECT_EQ(downAt(start + 2 * hold), "Q");
    EXPECT_EQ(downAt(start + 3 * hold), "W");
    EXPECT_EQ(downAt(start + 4 * hold), "");
    EXPECT_EQ(queuedHostKeys(), 0);
}

TEST_F(HostKeyQueue, KeysPressedTogetherGoDownTogether) {
    // Nothing waits, and two different keys do not hold each other back: a game's fire and direction.
    queueHostKey(hostQ, keyPressed, 0);
    queueHostKey(hostW, keyPressed, 10);
    EXPECT_EQ(down(), "QW");
}

TEST_F(HostKeyQueue, AFullQueueAppliesItsOldestChangesAndEndsInTheRightState) {
    queueHostKey(hostQ, keyPressed, 0);
    for (int i = 0; i < 200; ++i)
        queueHostKey(hostQ, i % 2 ? keyPressed : keyReleased, 0);
    EXPECT_LE(queuedHostKeys(), 128);
    queueHostKey(hostQ, keyReleased, 0);
    // Each change waiting still keeps its two frames.
    int64_t now = 0;
    while (queuedHostKeys() > 0 && now < 1000 * hold)
        applyDueHostKeys(now += hold);
    EXPECT_EQ(queuedHostKeys(), 0);
    EXPECT_EQ(down(), "");
}

TEST_F(HostKeyQueue, ReleasingAllKeysDropsWhatWaits) {
    queueHostKey(hostQ, keyPressed, 0);
    queueHostKey(hostQ, keyReleased, 0);
    queueHostKey(hostQ, keyPressed, 0);
    releaseAllKeys();
    EXPECT_EQ(queuedHostKeys(), 0);
    EXPECT_EQ(downAt(10 * hold), "");
}
