#pragma once
// Host key presses and releases on their way to the MO5. The ROM looks at the keyboard from its frame
// interrupt, 50 times a second: a key let go before a scan has seen it down never types, and a key
// pressed again before a scan has seen it up types once. A fast typist, or a program that types, easily
// comes in under a frame. So a host key keeps each state for at least keyHoldCycles of emulated time
// before its next change is applied; a change that has to wait holds back every change after it, so
// that the MO5 sees the keys in the order they came. Times are emulated processor cycles, which stand
// still while the machine is paused.

#include <cstdint>

#include "machine/clock.h"

// Two frame interrupts.
constexpr int64_t keyHoldCycles = 2 * int64_t(cyclesPerFrame);

// A press (state 0) or release (0x80) of a host key code at emulated time `now`: handed to applyHostKey
// at once when nothing waits and the key has kept its state long enough, else queued behind the others.
void queueHostKey(int code, int state, int64_t now);
// The same for an MO5 key itself, by matrix code (0..63), as the keyboard picture and the typing of
// characters press them: stored with setMo5Key when its turn comes, with the same holding and order.
void queueMo5Key(int matrixCode, int state, int64_t now);
// The state an MO5 key pressed through queueMo5Key will have once the queue has been applied.
int queuedMo5KeyState(int matrixCode);
// Applies, in order, the queued changes that may be applied at `now`.
void applyDueHostKeys(int64_t now);
// Drops every queued change: for when all MO5 keys are released anyway.
void forgetQueuedHostKeys();
// The queue as at start-up: nothing queued, and every key unchanged for long. For a clock of emulated
// time that starts again from 0 (a fresh machine in the tests), against which the times kept so far
// mean nothing.
void resetHostKeyQueue();
// The number of changes waiting.
int queuedHostKeys();
