#include "persist/rewind.h"

#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "host/host.h"
#include "media/sd_card.h"
#include "persist/snapshot.h"
#include "persist/snapshot_stream.h"
#include "ui/main_services.h"
#include "ui/message_table.h"

int64_t rewindClock = 0;
int64_t nextRewindState = rewindSamplesPerState;

namespace {

constexpr int rowSnapshotError = 137;

constexpr size_t pageSize = 4096;
// What the allocator and the shared count add to each page, counted with it.
constexpr size_t pageOverhead = 32;

size_t pageBytesHeld = 0;

struct Page {
    uint8_t bytes[pageSize];
    Page() { pageBytesHeld += sizeof bytes + pageOverhead; }
    ~Page() { pageBytesHeld -= sizeof bytes + pageOverhead; }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
};
using SharedPage = std::shared_ptr<const Page>;

// Which image of a medium a state holds, and where: the same buffer, length and count of changes are the
// same bytes, and at the same offset of the stream they fall on the same pages.
struct ImageIdentity {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    uint32_t changes = 0;
    size_t offset = 0;
    bool operator==(const ImageIdentity&) const = default;
};
// The images of a snapshot, in stream order: the tape's, then the card's.
constexpr int imagesInStream = 2;

struct RewindState {
    int64_t time = 0;  // rewindClock when it was kept
    size_t length = 0; // bytes of the snapshot
    std::vector<SharedPage> pages;
    ImageIdentity images[imagesInStream];
};

std::deque<RewindState> history;

// Cuts the snapshot into pages as it comes; a page equal to the same page of the state before is
// shared with it. Whole pages are compared where they stand, the rest gathered first.
struct PagingSink : SnapshotSink {
    const RewindState* previous;
    RewindState& state;
    uint8_t gathered[pageSize];
    size_t fill = 0;
    int image = 0; // the next image of the stream

    PagingSink(const RewindState* before, RewindState& into) : previous(before), state(into) {}

    void put(const uint8_t* bytes, size_t size) override {
        state.length += size;
        while (size > 0) {
            if (fill == 0 && size >= pageSize) {
                keepPage(bytes, pageSize);
                bytes += pageSize;
                size -= pageSize;
                continue;
            }
            const size_t part = std::min(size, pageSize - fill);
            std::memcpy(gathered + fill, bytes, part);
            fill += part;
            bytes += part;
            size -= part;
            if (fill == pageSize) finish();
        }
    }
    // An image that has not changed since the state before, at the same place in the stream: its whole
    // pages are that state's, taken without reading the image again.
    void putImage(const uint8_t* bytes, size_t size, uint32_t changes) override {
        if (image >= imagesInStream) {
            put(bytes, size);
            return;
        }
        const int index = image++;
        ImageIdentity& identity = state.images[index];
        identity = {bytes, size, changes, state.length};
        if (previous == nullptr || !(previous->images[index] == identity) || size == 0) {
            put(bytes, size);
            return;
        }
        const size_t head = std::min(size, (pageSize - fill) % pageSize);
        put(bytes, head);
        const size_t wholePages = (size - head) / pageSize;
        for (size_t i = 0; i < wholePages; ++i)
            state.pages.push_back(previous->pages[state.pages.size()]);
        state.length += wholePages * pageSize;
        const size_t done = head + wholePages * pageSize;
        put(bytes + done, size - done);
    }
    // The last, partial page.
    void finish() {
        if (fill > 0) keepPage(gathered, fill);
        fill = 0;
    }

    void keepPage(const uint8_t* bytes, size_t size) {
        const size_t index = state.pages.size();
        if (previous != nullptr && index < previous->pages.size() &&
            std::memcmp(previous->pages[index]->bytes, bytes, size) == 0) {
            state.pages.push_back(previous->pages[index]);
            return;
        }
        auto page = std::make_shared<Page>();
        std::memcpy(page->bytes, bytes, size);
        std::memset(page->bytes + size, 0, pageSize - size);
        state.pages.push_back(std::move(page));
    }
};

size_t recordBytes(const RewindState& state) {
    return sizeof state + state.pages.capacity() * sizeof(SharedPage);
}

// The card's image is allowed besides the limit: one that stays as it is takes its size once, shared by
// every state, and a card as large as the limit would otherwise leave one state only.
void dropOldStates() {
    const size_t limit = rewindMemoryLimit + size_t(sdCard.length);
    while (history.size() > size_t(rewindStatesKept) || (history.size() > 1 && rewindMemoryUsed() > limit))
        history.pop_front();
}

std::vector<uint8_t> bytesOf(const RewindState& state) {
    std::vector<uint8_t> bytes(state.length);
    for (size_t i = 0, at = 0; at < state.length; ++i, at += pageSize)
        std::memcpy(bytes.data() + at, state.pages[i]->bytes, std::min(pageSize, state.length - at));
    return bytes;
}

} // namespace

void keepRewindState() {
    nextRewindState = rewindClock + rewindSamplesPerState;
    RewindState state;
    state.time = rewindClock;
    state.pages.reserve(history.empty() ? 0 : history.back().pages.size());
    PagingSink sink(history.empty() ? nullptr : &history.back(), state);
    SnapshotOutcome outcome;
    // A machine whose media paths do not fit a snapshot cannot be kept; the history waits for the next.
    if (!writeSnapshotStream(sink, outcome)) return;
    sink.finish();
    history.push_back(std::move(state));
    dropOldStates();
}

SnapshotOutcome rewindBy(int64_t samples) {
    if (history.empty()) return {false, nothingKeptReason, {}};
    const int64_t target = rewindClock - samples;
    size_t chosen = 0;
    for (size_t i = history.size(); i-- > 0;) {
        if (history[i].time <= target) {
            chosen = i;
            break;
        }
    }
    const std::vector<uint8_t> bytes = bytesOf(history[chosen]);
    const SnapshotOutcome outcome = restoreSnapshot(bytes.data(), bytes.size());
    if (!outcome.ok) return outcome;
    rewindClock = history[chosen].time;
    nextRewindState = rewindClock + rewindSamplesPerState;
    history.erase(history.begin() + std::ptrdiff_t(chosen) + 1, history.end());
    return outcome;
}

void rewindFiveSeconds() {
    const int wasPaused = paused;
    setPause(1);
    const SnapshotOutcome outcome = rewindBy(rewindStepSamples);
    if (!outcome.ok && outcome.reasonRow != nothingKeptReason)
        host.messageBox(msg(outcome.reasonRow), msg(rowSnapshotError), BoxButtons::ok, BoxIcon::warning);
    setPause(wasPaused);
}

int rewindStateCount() {
    return int(history.size());
}

int64_t oldestRewindTime() {
    return history.empty() ? rewindClock : history.front().time;
}

size_t rewindMemoryUsed() {
    size_t records = 0;
    for (const RewindState& state : history)
        records += recordBytes(state);
    return pageBytesHeld + records;
}

void clearRewindHistory() {
    history.clear();
    rewindClock = 0;
    nextRewindState = rewindSamplesPerState;
}
