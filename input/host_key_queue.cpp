#include "input/host_key_queue.h"

#include <array>

#include "input/keyboard_mapping.h"

namespace {

struct KeyChange {
    int code;
    int state;
};

// Far more than anyone types in the time a frame takes; when it fills up (the machine paused under a
// flood of keys) the oldest change is applied at once to make room, so the final state stays right.
constexpr int queueSize = 128;
std::array<KeyChange, queueSize> changes;
int first = 0, count = 0;

// When each host key last changed state, in emulated cycles; long ago at start.
std::array<int64_t, 256> changedAt = [] {
    std::array<int64_t, 256> times;
    times.fill(INT64_MIN / 2);
    return times;
}();

bool mayApply(const KeyChange& change, int64_t now) {
    return now - changedAt[change.code] >= keyHoldCycles;
}

void apply(const KeyChange& change, int64_t now) {
    changedAt[change.code] = now;
    applyHostKey(change.code, change.state);
}

void applyFirst(int64_t now) {
    apply(changes[first], now);
    first = (first + 1) % queueSize;
    --count;
}

} // namespace

void queueHostKey(int code, int state, int64_t now) {
    if (code < 0 || code > 0xFF) return;
    const KeyChange change{code, state};
    if (count == 0 && mayApply(change, now)) {
        apply(change, now);
        return;
    }
    if (count == queueSize) applyFirst(now);
    changes[(first + count) % queueSize] = change;
    ++count;
}

void applyDueHostKeys(int64_t now) {
    while (count > 0 && mayApply(changes[first], now))
        applyFirst(now);
}

void forgetQueuedHostKeys() {
    first = 0;
    count = 0;
}

int queuedHostKeys() {
    return count;
}
