/*
 * Runs a callable in a forked child and folds the way it ended into one integer; the unprivileged
 * variant hands over the files in the parent, then drops root in the child before the callable
 * starts.
 */
#include "child_process.h"

#include <cerrno>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

bool runningAsRoot() {
    return geteuid() == 0;
}

int runInChild(const std::function<int()>& work) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    // _exit skips the exit handlers and buffered output inherited from the parent, which would
    // otherwise run or appear twice.
    if (pid == 0) _exit(work());
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int runUnprivileged(const std::vector<std::string>& paths, const std::function<int()>& work) {
    const bool root = runningAsRoot();
    if (root)
        for (const std::string& path : paths)
            if (lchown(path.c_str(), unprivilegedUser, unprivilegedGroup) != 0) return -1;
    return runInChild([&] {
        // Groups go before the user, because after setuid the child may no longer change them; 125
        // reports a failed drop.
        if (root &&
            (setgroups(0, nullptr) != 0 || setgid(unprivilegedGroup) != 0 || setuid(unprivilegedUser) != 0))
            return 125;
        return work();
    });
}
