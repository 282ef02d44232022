#include "tests/support/kill_harness.h"

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The time one write takes, from a few of them.
Clock::duration timeOfOneWrite(const KillPlan& plan) {
    constexpr int rounds = 3;
    const Clock::time_point start = Clock::now();
    for (int round = 0; round < rounds; ++round)
        plan.write(round);
    return (Clock::now() - start) / rounds;
}

// A child that writes until it is killed; it tells the test through `started` once it is about to begin.
pid_t startWriter(const KillPlan& plan, int firstRound, int& started) {
    int ends[2];
    if (pipe(ends) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        const char ready = 1;
        if (write(ends[1], &ready, 1) != 1) _exit(1);
        for (int round = firstRound;; ++round)
            plan.write(round);
    }
    close(ends[1]);
    started = ends[0];
    return pid;
}

} // namespace

KillReport killWhileWriting(const KillPlan& plan) {
    KillReport report;
    const Clock::duration oneWrite = timeOfOneWrite(plan);
    if (const std::string fault = plan.check(); !fault.empty()) {
        report.fault = "before any kill: " + fault;
        return report;
    }
    // From the start of the first write to the end of the third: every moment of a write, several times.
    const auto spread = std::chrono::duration_cast<std::chrono::microseconds>(oneWrite * 3).count() + 1;
    std::mt19937 random(20240529);
    std::uniform_int_distribution<long long> delay(0, spread);
    for (int kill = 0; kill < plan.kills; ++kill) {
        int started = -1;
        const pid_t pid = startWriter(plan, 2 * kill, started);
        if (pid < 0) {
            report.fault = "cannot start a writer";
            return report;
        }
        char ready = 0;
        const bool began = read(started, &ready, 1) == 1;
        close(started);
        if (began) std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ++report.kills;
        if (const std::string fault = plan.check(); !fault.empty()) {
            report.fault = "after kill " + std::to_string(kill + 1) + ": " + fault;
            return report;
        }
    }
    return report;
}
