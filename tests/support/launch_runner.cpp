/*
 * Starts a program in a child process, waits for its end and returns its exit status with what it
 * wrote. The three public calls differ only in the LaunchOptions they pass to runAndCollect, which
 * prepares arguments, environment and signal mask before the fork. The child redirects its output
 * to two files, which the test polls for an awaited text and reads in full once the child has
 * ended.
 */
#include "launch_runner.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

// The pointers lead into the strings' own buffers, so texts must outlive them and stay unchanged
// until the exec.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& t : texts)
        pointers.push_back(t.data());
    // execve finds the end of both argv and envp by this null pointer.
    pointers.push_back(nullptr);
    return pointers;
}

std::string textOf(const std::string& path) {
    const std::vector<uint8_t> bytes = readFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

std::vector<std::string> RunResult::errLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    // A last line without a newline is still returned, while a final newline adds no empty line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

namespace {

// Waits until `path` holds `text`, for at most `seconds`.
bool awaitText(const std::string& path, const std::string& text, int seconds) {
    // A hundred tries a second, each reading the whole file again because the child is still
    // writing it.
    for (int tries = 0; tries < seconds * 100; ++tries) {
        if (textOf(path).find(text) != std::string::npos) return true;
        usleep(10000);
    }
    return false;
}

// Sets up the child's files and limits, then becomes the runner; never returns.
[[noreturn]] void becomeRunner(const std::string& folder, const std::string& outPath,
                               const std::string& errPath, int unreadPipe, const LaunchOptions& how,
                               char** argv, char** envp) {
    const int in = open("/dev/null", O_RDONLY);
    int out = unreadPipe, err = unreadPipe;
    if (unreadPipe < 0) {
        // Opened before the chdir below, so relative output paths still count from the test's own
        // directory; a relative program path counts from folder.
        out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    // Status 126 means the setup failed and 127 that the exec did; runAndCollect reports both as a
    // failed start. _exit keeps the child from running the test's exit handlers.
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
        chdir(folder.c_str()) != 0)
        _exit(126);
    // A negative limit leaves the inherited one in place; 0 is a real limit that lets no byte into
    // a file.
    if (how.fileSizeLimit >= 0) {
        const rlimit limit{rlim_t(how.fileSizeLimit), rlim_t(how.fileSizeLimit)};
        // Ignored, the signal lets the write fail as a full disk makes it fail.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || signal(SIGXFSZ, SIG_IGN) == SIG_ERR) _exit(126);
    }
    execve(argv[0], argv, envp);
    _exit(127);
}

// After the signal the runner ends through its normal exit, which takes moments: one that goes on
// is stopped here, and the test fails.
constexpr int secondsToEndAfterSignal = 20;

int waitForEnd(pid_t pid, bool signalled) {
    int status = 0;
    // Without a signal this loop is skipped and the wait below has no time limit.
    for (int tries = 0; signalled && tries < secondsToEndAfterSignal * 100; ++tries) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        usleep(10000);
    }
    if (signalled) {
        ADD_FAILURE() << "the runner did not end within " << secondsToEndAfterSignal << " s of the signal";
        kill(pid, SIGKILL);
    }
    // Reaps the child, also after the SIGKILL above, and starts again when a signal interrupts the
    // wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

RunResult runAndCollect(const std::string& program, const std::string& folder,
                        const std::vector<std::string>& arguments, const LaunchOptions& how) {
    std::vector<std::string> texts = {program};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::error_code ignored;
    fs::create_directories(folder + "home", ignored);
    std::vector<std::string> environment = {"HOME=" + folder + "home",
                                            "XDG_DATA_HOME=" + folder + "home/data", "PATH=/usr/bin:/bin"};
    environment.insert(environment.end(), how.environment.begin(), how.environment.end());
    // The sanitizers' settings reach the runner too.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
    // Taken only once both lists are complete, since a later push_back could move the strings and
    // leave the pointers dangling.
    std::vector<char*> argv = pointersTo(texts), envp = pointersTo(environment);

    const std::string outPath = folder + ".out", errPath = folder + ".err";
    // A pipe whose reading end is closed before the runner exists: its first write meets no reader.
    int unreadPipe = -1;
    if (how.outputUnread) {
        int ends[2];
        if (pipe(ends) != 0) {
            ADD_FAILURE() << "no pipe";
            return {};
        }
        // Closed before the fork, so that neither process holds a reading end.
        close(ends[0]);
        unreadPipe = ends[1];
    }
    RunResult result;
    // Blocked here, the signal is blocked in the child from its first instant, and through its exec.
    sigset_t blocked, before;
    // Without signalArrivesBlocked the set stays empty and blocking it changes nothing.
    sigemptyset(&blocked);
    if (how.signalArrivesBlocked) sigaddset(&blocked, how.signal);
    sigprocmask(SIG_BLOCK, &blocked, &before);
    const pid_t pid = fork();
    if (pid == 0) becomeRunner(folder, outPath, errPath, unreadPipe, how, argv.data(), envp.data());
    // Only the test gets its old mask back; the child keeps the one it was forked with.
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (unreadPipe >= 0) close(unreadPipe);
    if (pid < 0) {
        ADD_FAILURE() << "cannot start " << program;
        return result;
    }
    // Called in the test after the fork and before any signal is sent, so the child may still be
    // setting itself up.
    if (how.watch) how.watch(pid);
    if (how.signal != 0) {
        if (!how.signalArrivesBlocked && !how.awaited.empty() && !awaitText(errPath, how.awaited, 30))
            ADD_FAILURE() << "the runner never said \"" << how.awaited << "\"";
        // Sent even when the awaited text never came, so the runner is still asked to end. A
        // signal that arrives blocked is sent without awaiting any text and stays pending until
        // the runner unblocks it.
        kill(pid, how.signal);
    }
    const int status = waitForEnd(pid, how.signal != 0);
    // An exit code is kept as it is and a death by signal becomes 128 plus its number: SIGKILL, 9,
    // gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (result.status == 126 || result.status == 127) ADD_FAILURE() << "cannot start " << program;
    result.out = textOf(outPath);
    result.err = textOf(errPath);
    fs::remove(outPath, ignored);
    fs::remove(errPath, ignored);
    return result;
}

} // namespace

RunResult launchRunner(const std::string& program, const std::string& folder,
                       const std::vector<std::string>& arguments) {
    return runAndCollect(program, folder, arguments, LaunchOptions{});
}

RunResult launchRunnerWith(const std::string& program, const std::string& folder,
                           const std::vector<std::string>& arguments, const LaunchOptions& how) {
    return runAndCollect(program, folder, arguments, how);
}

RunResult launchRunnerAndSignal(const std::string& program, const std::string& folder,
                                const std::vector<std::string>& arguments, int signal,
                                const std::string& awaited) {
    LaunchOptions how;
    how.signal = signal;
    how.awaited = awaited;
    return runAndCollect(program, folder, arguments, how);
}
