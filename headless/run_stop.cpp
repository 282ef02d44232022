#include "headless/run_stop.h"

#include <csignal>
#include <initializer_list>

#include "machine/traps.h"

namespace {

volatile std::sig_atomic_t caughtSignal = 0;

void noteSignal(int signal) {
    caughtSignal = signal;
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
}

int stopSignal() {
    return caughtSignal;
}

bool runMustStop() {
    return caughtSignal != 0 || invalidOpcodeStop.stopped;
}
