/*
 * Probes a file's flock through a descriptor of its own, without waiting.
 */
#include "tests/support/file_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

int lockAsAnotherProgram(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    close(fd);
    return -1;
}

bool lockedForOtherPrograms(const std::string& path) {
    const int fd = lockAsAnotherProgram(path);
    // A file that cannot be opened also counts as locked.
    if (fd < 0) return true;
    close(fd);
    return false;
}
