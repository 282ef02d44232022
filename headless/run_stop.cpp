#include "headless/run_stop.h"

#include <csignal>
#include <initializer_list>

#include "machine/memory.h"
#include "machine/traps.h"
#include "ui/main_services.h"

namespace {

volatile std::sig_atomic_t caughtSignal = 0;

// The first signal is the one the run ends with; a later one (an output that fails again) changes nothing.
void noteSignal(int signal) {
    if (caughtSignal == 0) caughtSignal = signal;
}

int exitPort = -1;
int storedAtExitPort = -1;

// The pause stops the run loop at the end of the scan line (within 64 cycles of the store) and the
// keyboard simulation at once; the first value stored is the one that counts.
void noteUnusedSpaceStore(int address, int value) {
    if (address != exitPort || storedAtExitPort >= 0) return;
    storedAtExitPort = value;
    setPause(1);
}

// What the MO5 has at each address, by ranges in order; the unused space is the only one free.
struct AddressUse {
    int end; // first address past the range
    const char* use;
};
constexpr AddressUse addressUses[] = {
    {0x2000, "the video memory"},
    {0xA000, "the memory"},
    {0xA7C0, "the disk controller's ROM"},
    {0xA900, "the input/output registers"},
    {unusedSpaceEnd, nullptr},
    {0xC000, "the cartridge"},
    {0x10000, "the cartridge and the system ROM"},
};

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

bool freeForExitPort(int address, const char*& use) {
    for (const AddressUse& range : addressUses) {
        if (address < range.end) {
            use = range.use;
            return use == nullptr;
        }
    }
    use = "nothing this program knows";
    return false;
}

void listenAtExitPort(int address) {
    exitPort = address;
    storeToUnusedSpace = noteUnusedSpaceStore;
}

int exitPortValue() {
    return storedAtExitPort;
}

bool runMustStop() {
    return caughtSignal != 0 || invalidOpcodeStop.stopped || storedAtExitPort >= 0;
}
