#include "desktop/termination_signals.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

#include "desktop/desktop.h"
#include "host/host.h"

namespace {

constexpr int terminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A signal handler may only write to a descriptor: the event loop reads the other end.
int signalSockets[2] = {-1, -1};

void noteSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalSockets[1], &byte, 1);
}

void endProgram() {
    for (int signal : terminationSignals)
        std::signal(signal, SIG_DFL); // the next one ends the program at once
    host.messageBox = quietHost().messageBox;
    if (QApplication::activeModalWidget() == nullptr) {
        QApplication::closeAllWindows(); // the main window's close runs the shut-down
        return;
    }
    shutDownDesktop();
    std::fflush(nullptr);
    _exit(0);
}

} // namespace

void endOnTerminationSignals() {
    if (signalSockets[0] < 0) {
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) return;
        auto* notifier =
            new QSocketNotifier(signalSockets[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, [] {
            char bytes[16]; // the signals noted so far: one end is enough
            [[maybe_unused]] const ssize_t got = recv(signalSockets[0], bytes, sizeof bytes, MSG_DONTWAIT);
            endProgram();
        });
    }
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int signal : terminationSignals) {
        sigaction(signal, &action, nullptr);
        sigaddset(&blocked, signal);
    }
    sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
}
