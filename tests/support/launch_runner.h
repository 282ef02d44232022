#pragma once
// Starts the built vexmir-run as a user would, and collects what it did and said.

#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

struct RunResult {
    int status = -1; // the exit status; 128 + the signal when one ended it; -1 when it could not start
    std::string out, err;
    std::vector<std::string> errLines() const;
};

// Runs `program` (the path of the built vexmir-run) with these arguments in `folder` (ending with '/'),
// with nothing on standard input and with a home and a data folder of its own there (HOME and
// XDG_DATA_HOME), so that no firmware file of this machine's user is found. Waits for it to end; the
// test fails when it cannot be started.
RunResult launchRunner(const std::string& program, const std::string& folder,
                       const std::vector<std::string>& arguments);

// How a run is started beyond its arguments.
struct LaunchOptions {
    int signal = 0;      // sent once standard error holds `awaited` (if any) and `watch` has returned;
    std::string awaited; // the runner must then end soon
    std::function<void(pid_t)> watch; // called with the runner's process once it is started
    bool outputUnread = false;        // standard output and error go into a pipe that nobody reads
    int64_t fileSizeLimit = -1;       // writes past this size fail (EFBIG), as on a full disk; -1: no limit
    // The signal is sent at once, the program starting with it blocked: it arrives as soon as the
    // program lets it through, whatever it is doing then (`awaited` is not waited for).
    bool signalArrivesBlocked = false;
    std::vector<std::string> environment; // NAME=VALUE, beside HOME, XDG_DATA_HOME and PATH
};
RunResult launchRunnerWith(const std::string& program, const std::string& folder,
                           const std::vector<std::string>& arguments, const LaunchOptions& how);

// As launchRunner, but sends `signal` to the runner once its standard error holds `awaited` (the test
// fails when it never does, and the signal goes all the same).
RunResult launchRunnerAndSignal(const std::string& program, const std::string& folder,
                                const std::vector<std::string>& arguments, int signal,
                                const std::string& awaited);
