/*
 * Spawns a program in a given folder with a small environment of its own and its output sent to
 * two files, then waits for it and returns its status and texts. Both public functions go through
 * runAndCollect, where a nonzero signal adds one step: polling the error file for the awaited text
 * before the signal is sent. The returned texts are read after the child has ended, and the two
 * files are then removed.
 */
#include "launch_runner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

// The pointers lead into the strings' own buffers, so `texts` must outlive them and stay
// unchanged. The closing null marks the end of the list for the spawned program.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& t : texts)
        pointers.push_back(t.data());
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
    // A final newline adds no empty line: "a\nb\n" gives "a" and "b", as does the same text
    // without the last newline.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

namespace {

// Waits until `path` holds `text`, for at most `seconds`.
bool awaitText(const std::string& path, const std::string& text, int seconds) {
    // Each try sleeps 10 ms, so 30 seconds means 3000 tries; the time spent reading the file comes
    // on top.
    for (int tries = 0; tries < seconds * 100; ++tries) {
        if (textOf(path).find(text) != std::string::npos) return true;
        usleep(10000);
    }
    return false;
}

RunResult runAndCollect(const std::string& program, const std::string& folder,
                        const std::vector<std::string>& arguments, int signal, const std::string& awaited) {
    std::vector<std::string> texts = {program};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::error_code ignored;
    fs::create_directories(folder + "home", ignored);
    std::vector<std::string> environment = {"HOME=" + folder + "home",
                                            "XDG_DATA_HOME=" + folder + "home/data", "PATH=/usr/bin:/bin"};
    // The sanitizers' settings reach the runner too.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
    // Taken only once both lists are complete, since a later push_back could move the strings and
    // leave these pointers dangling.
    std::vector<char*> argv = pointersTo(texts), envp = pointersTo(environment);

    const std::string outPath = folder + ".out", errPath = folder + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order added, before the program is started. Relative
    // paths for the program or the output files would therefore be looked up from inside `folder`,
    // so the callers need absolute ones.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    RunResult result;
    // posix_spawn returns the error number itself, and zero on success.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return result;
    }
    if (signal != 0) {
        // This failure is not fatal, so the child is still signalled and reaped below instead of
        // being left running.
        if (!awaitText(errPath, awaited, 30)) ADD_FAILURE() << "the runner never said \"" << awaited << "\"";
        kill(pid, signal);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit status of 3 stays 3, while an end by SIGTERM, signal 15, gives 143.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = textOf(outPath);
    result.err = textOf(errPath);
    fs::remove(outPath, ignored);
    fs::remove(errPath, ignored);
    return result;
}

} // namespace

RunResult launchRunner(const std::string& program, const std::string& folder,
                       const std::vector<std::string>& arguments) {
    return runAndCollect(program, folder, arguments, 0, {});
}

RunResult launchRunnerAndSignal(const std::string& program, const std::string& folder,
                                const std::vector<std::string>& arguments, int signal,
                                const std::string& awaited) {
    return runAndCollect(program, folder, arguments, signal, awaited);
}
