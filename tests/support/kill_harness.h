#pragma once
// What a kill leaves of a file being written. A child process forked from the test (so that it has the
// test's machine state) writes through the program's own routine again and again, and is killed with
// SIGKILL at a moment spread over the time a few of its writes take, so that over many kills every step
// of a write is met: the content being made, the name being given, the rename, the flush. After each kill
// the test looks at what is left.

#include <functional>
#include <string>

struct KillPlan {
    int kills = 1000;
    // One write, in the child; `round` counts up from 0, so that the content can change every time.
    std::function<void(int round)> write;
    // In the test after each kill: empty when what is left is sound, else what is wrong with it.
    std::function<std::string()> check;
};

struct KillReport {
    int kills = 0;     // children killed
    std::string fault; // the first check that failed, with the kill it came after; empty: none did
};

// Runs the plan. One write is timed first (in the test itself) to spread the kills over the writes.
KillReport killWhileWriting(const KillPlan& plan);
