#include "headless/run_stop.h"

#include <csignal>
#include <initializer_list>

#include "machine/traps.h"

namespace {

volatile std::sig_atomic_t caughtSignal = 0;

// The first signal is the one the run ends with; a later one (an output that fails again) changes nothing.
void noteSignal(int signal) {
    if (caughtSignal == 0) caughtSignal = signal;
}

} // namespace

void stopRunOnSignals() {
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // The handler is removed once it has run: a user who insists stops the program at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
    // Standard output or error into a pipe nobody reads any more (`2>&1 | head`): the write fails, and
    // the run ends as after a termination signal, with the media written back. The handler stays, so
    // that the lines written on the way out fail quietly instead of ending the program.
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

int stopSignal() {
    return caughtSignal;
}

bool runMustStop() {
    return caughtSignal != 0 || invalidOpcodeStop.stopped;
}
