#include "input/host_key_queue.h"

#include <array>

#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"

namespace {

// A change of a host key (code 0..255) or of an MO5 key itself (mo5KeyBase + matrix code).
struct KeyChange {
    int code;
    int state;
};
constexpr int mo5KeyBase = 256, mo5MatrixCodes = 64;
constexpr int sources = mo5KeyBase + mo5MatrixCodes;

// Far more than anyone types in the time a frame takes; when it fills up (the machine paused under a
// flood of keys) the oldest change is applied at once to make room, so the final state stays right.
constexpr int queueSize = 128;
std::array<KeyChange, queueSize> changes;
int first = 0, count = 0;

// When each host key and MO5 key last changed state, in emulated cycles; long ago at start.
constexpr int64_t longAgo = INT64_MIN / 2;
std::array<int64_t, sources> changedAt = [] {
    std::array<int64_t, sources> times;
    times.fill(longAgo);
    return times;
}();

bool mayApply(const KeyChange& change, int64_t now) {
    return now - changedAt[change.code] >= keyHoldCycles;
}

void apply(const KeyChange& change, int64_t now) {
    changedAt[change.code] = now;
    if (change.code >= mo5KeyBase) {
        setMo5Key(change.code - mo5KeyBase, change.state);
    } else {
        applyHostKey(change.code, change.state);
    }
}

void applyFirst(int64_t now) {
    apply(changes[first], now);
    first = (first + 1) % queueSize;
    --count;
}

void queueChange(const KeyChange& change, int64_t now) {
    if (count == 0 && mayApply(change, now)) {
        apply(change, now);
        return;
    }
    if (count == queueSize) applyFirst(now);
    changes[(first + count) % queueSize] = change;
    ++count;
}

} // namespace

void queueHostKey(int code, int state, int64_t now) {
    if (code < 0 || code > 0xFF) return;
    queueChange({code, state}, now);
}

void queueMo5Key(int matrixCode, int state, int64_t now) {
    if (matrixCode < 0 || matrixCode >= mo5MatrixCodes) return;
    queueChange({mo5KeyBase + matrixCode, state}, now);
}

int queuedMo5KeyState(int matrixCode) {
    if (matrixCode < 0 || matrixCode >= mo5MatrixCodes) return keyReleased;
    for (int i = count - 1; i >= 0; --i) {
        const KeyChange& change = changes[(first + i) % queueSize];
        if (change.code == mo5KeyBase + matrixCode) return change.state;
    }
    return keyMatrix[size_t(matrixCode)];
}

void applyDueHostKeys(int64_t now) {
    while (count > 0 && mayApply(changes[first], now))
        applyFirst(now);
}

void forgetQueuedHostKeys() {
    first = 0;
    count = 0;
}

void resetHostKeyQueue() {
    forgetQueuedHostKeys();
    changedAt.fill(longAgo);
}

int queuedHostKeys() {
    return count;
}
