// The system calls the machine's file code uses that the browser's file system lacks, answered as a
// file system without the feature answers them.

#include <cerrno>
#include <fcntl.h>

// Space reserved ahead of a write in place: the memory file system has no such thing, and the file
// replacement goes on without it, as on any file system that does not support it.
extern "C" int fallocate(int, int, off_t, off_t) {
    errno = EOPNOTSUPP;
    return -1;
}
