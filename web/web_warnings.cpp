#include "web/web_warnings.h"

#include <deque>

#include "ui/main_services.h"

namespace {
std::deque<int> queued;
} // namespace

void queueWebWarning(int row) {
    queued.push_back(row);
}

void showQueuedWarnings() {
    // A warning shown may queue another: it waits for the next tick.
    for (size_t count = queued.size(); count > 0 && !queued.empty(); --count) {
        const int row = queued.front();
        queued.pop_front();
        showWarning(row);
    }
}
