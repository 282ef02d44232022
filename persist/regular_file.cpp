#include "persist/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// `fd` (opened without blocking) when it is open on a regular file, and with `writeBitNeeded` one that
// has a write bit: its O_NONBLOCK dropped, where it means nothing anyway, and its size in `size`. Else
// -1, the descriptor closed, errno set (EINVAL: not a regular file; EACCES: marked read-only).
int keptIfRegular(int fd, int64_t& size, bool writeBitNeeded) {
    if (fd < 0) return -1;
    struct stat info {};
    int error = 0;
    if (fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = EINVAL;
    else if (writeBitNeeded && (info.st_mode & 0222) == 0)
        error = EACCES;
    if (error != 0) {
        close(fd);
        errno = error;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = int64_t(info.st_size);
    return fd;
}

} // namespace

int openRegularFile(const std::string& path, int64_t& size) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer. No terminal becomes the program's either.
    return keptIfRegular(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), size, false);
}

std::FILE* openRegularStream(const std::string& path, int64_t& size) {
    const int fd = openRegularFile(path, size);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        const int error = errno;
        close(fd);
        errno = error;
    }
    return file;
}

bool readExactly(int fd, uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= size_t(n);
    }
    return true;
}

namespace {

// The first `limit` bytes of the file at most; with `whole`, none of a file larger than that (EFBIG).
bool readFile(const std::string& path, size_t limit, bool whole, std::vector<uint8_t>& bytes,
              int64_t* sizeFound) {
    int64_t size = 0;
    const int fd = openRegularFile(path, size);
    if (fd < 0) return false;
    if (sizeFound != nullptr) *sizeFound = size;
    if (whole && uint64_t(size) > limit) {
        close(fd);
        errno = EFBIG;
        return false;
    }
    std::vector<uint8_t> read(size_t(std::min<uint64_t>(uint64_t(size), limit)));
    const bool done = readExactly(fd, read.data(), read.size());
    close(fd);
    if (!done) {
        errno = EIO;
        return false;
    }
    bytes = std::move(read);
    return true;
}

} // namespace

bool readRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, int64_t* size) {
    return readFile(path, limit, true, bytes, size);
}

bool readFileStart(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, int64_t* size) {
    return readFile(path, limit, false, bytes, size);
}

FileCheck checkOfOpenError(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return FileCheck::missing;
    case EINVAL: return FileCheck::notRegular;
    default: return FileCheck::unreadable;
    }
}

FileCheck checkRegularFile(const std::string& path, int64_t& size) {
    struct stat info;
    if (path.empty()) return FileCheck::missing;
    if (stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileCheck::missing : FileCheck::unreadable;
    if (!S_ISREG(info.st_mode)) return FileCheck::notRegular;
    size = int64_t(info.st_size);
    return FileCheck::regular;
}

FileCheck checkRegularFile(const std::string& path) {
    int64_t size = 0;
    return checkRegularFile(path, size);
}

int openForAppending(const std::string& path, int64_t& size) {
    // O_NONBLOCK: a FIFO with no reader fails at once (ENXIO) instead of waiting for one.
    const int fd =
        open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0 && errno == ENXIO) errno = EINVAL; // a FIFO or a device nobody serves
    return keptIfRegular(fd, size, true);
}

bool namesFolder(const std::string& path) {
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool createFileIfMissing(const std::string& path) {
    if (path.empty()) return false;
    // O_EXCL: made only where nothing was, so nothing that exists is ever opened here.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) close(fd);
    return checkRegularFile(path) == FileCheck::regular;
}
