/*
 * Keeps the watched ranges in one list, with a page mask and a flag that adding and clearing
 * update together with it.
 */
#include "machine/watch.h"

#include <cstddef>
#include <utility>
#include <vector>

bool memoryWatched = false;
uint16_t watchedPages = 0;

namespace {

std::vector<WatchedRange> ranges;

// One bit per 4 KiB page touched: 0x1FFF to 0x2000 spans pages 1 and 2, giving 0x0006.
uint16_t pagesOf(int first, int last) {
    uint16_t pages = 0;
    for (int p = first >> 12; p <= last >> 12; ++p)
        pages |= uint16_t(1u << p);
    return pages;
}

} // namespace

int watchRange(int first, int last) {
    first &= 0xFFFF;
    last &= 0xFFFF;
    if (last < first) std::swap(first, last);
    WatchedRange range;
    range.first = first;
    range.last = last;
    ranges.push_back(range);
    watchedPages |= pagesOf(first, last);
    memoryWatched = true;
    return int(ranges.size()) - 1;
}

void clearWatchedRanges() {
    ranges.clear();
    watchedPages = 0;
    memoryWatched = false;
}

int watchedRangeCount() {
    return int(ranges.size());
}

// The index must come from a watchRange call since the last clear; adding a range may move the
// list and invalidate the reference.
const WatchedRange& watchedRange(int index) {
    return ranges[size_t(index)];
}

void forgetWatchedAccesses() {
    for (WatchedRange& range : ranges)
        range.lastAccess = accessNone;
}

void noteWatchedAccess(int address, int kind) {
    for (WatchedRange& range : ranges) {
        // The loop goes on after a match, so overlapping ranges each record the access.
        if (address < range.first || address > range.last) continue;
        range.lastAccess = kind;
        range.lastAddress = address;
    }
}
