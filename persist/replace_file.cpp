#include "persist/replace_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A symbolic link is followed, so that the file it names is replaced and the link stays.
std::string realTarget(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat link;
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Write permission, and at least one write bit: a file nobody may write is the user's read-only mark,
// which root honours here too.
bool mayWrite(const std::string& path, const struct stat& info) {
    return (info.st_mode & 0222) != 0 && access(path.c_str(), W_OK) == 0;
}

bool writeAll(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

// The folder's entry for a renamed or linked file reaches the disk too.
void syncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The new content before it has its place: an unnamed file of the folder where the system offers
// them, else a named one (removed again on any failure).
struct Temporary {
    int fd = -1;
    std::string name; // the named fallback's path; empty while unnamed
};

bool openTemporary(const std::string& folder, const std::string& target, Temporary& t) {
    t.fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (t.fd >= 0) return true;
    // A file system without unnamed files; a folder that refuses new files says so here already.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    t.name = target + ".XXXXXX";
    t.fd = mkstemp(t.name.data());
    if (t.fd < 0) {
        t.name.clear();
        return false;
    }
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(t.fd, 0666 & ~mask);
    return true;
}

void discard(Temporary& t) {
    const int error = errno;
    if (t.fd >= 0) close(t.fd);
    if (!t.name.empty()) unlink(t.name.c_str());
    t.fd = -1;
    t.name.clear();
    errno = error;
}

// Gives the temporary file the name `name`; fails with EEXIST when something has it.
bool linkAs(const Temporary& t, const std::string& name) {
    if (!t.name.empty()) return link(t.name.c_str(), name.c_str()) == 0;
    const std::string self = "/proc/self/fd/" + std::to_string(t.fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != ENOENT) return false;
    // No /proc: the descriptor itself, which needs the right to reach any file.
    return linkat(t.fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

// A name of its own beside the target for the unnamed file, taken just before the rename.
bool nameBeside(Temporary& t, const std::string& target) {
    if (!t.name.empty()) return true;
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%06x",
                      unsigned(getpid() * 2654435761u + counter++ * 40503u + unsigned(std::time(nullptr))) &
                          0xFFFFFF);
        const std::string name = target + suffix;
        if (linkAs(t, name)) {
            t.name = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// Writes over the file itself, for the cases where a new file cannot take its place. The space is
// reserved before the first byte changes, so that a full disk is found while the file is still whole.
ReplaceResult writeInPlace(const std::string& target, const uint8_t* bytes, size_t size) {
    const int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == EACCES || errno == EPERM ? ReplaceResult::notWritable : ReplaceResult::failed;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return ReplaceResult::notRegular;
    }
    bool ok = true;
    if (size > 0 && fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) != 0)
        ok = errno == EOPNOTSUPP || errno == ENOSYS;
    ok = ok && writeAll(fd, bytes, size) && ftruncate(fd, off_t(size)) == 0 && fsync(fd) == 0;
    const int error = errno;
    ok = close(fd) == 0 && ok;
    if (!ok) errno = error;
    return ok ? ReplaceResult::written : ReplaceResult::failed;
}

// The new content in a temporary file of the target's folder, with the old file's mode, owner and
// group when there is one. False with `inPlace` set when the file should be written in place instead.
bool prepareTemporary(const std::string& target, const struct stat* old, const uint8_t* bytes, size_t size,
                      Temporary& t, bool& inPlace) {
    inPlace = false;
    if (!openTemporary(folderOf(target), target, t)) {
        inPlace = old != nullptr && (errno == EACCES || errno == EPERM);
        return false;
    }
    if (old != nullptr) {
        struct stat made;
        // The owner first: changing it clears the set-user and set-group bits that the mode then restores.
        if (fstat(t.fd, &made) != 0 || ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
                                        fchown(t.fd, old->st_uid, old->st_gid) != 0)) {
            // A new file could not be the user's: the old one keeps its owner by being written in place.
            inPlace = true;
            discard(t);
            return false;
        }
        if (fchmod(t.fd, old->st_mode & 07777) != 0) {
            discard(t);
            return false;
        }
    }
    if (!writeAll(t.fd, bytes, size) || fsync(t.fd) != 0) {
        discard(t);
        return false;
    }
    return true;
}

// Once the content has its name: the descriptor is closed, and a named temporary file that is now
// linked under that name loses its own. Its bytes were flushed before, so nothing is left to fail.
void release(Temporary& t) {
    close(t.fd);
    t.fd = -1;
    if (!t.name.empty()) unlink(t.name.c_str());
    t.name.clear();
}

} // namespace

ReplaceResult replaceFile(const std::string& path, const uint8_t* bytes, size_t size) {
    const std::string target = realTarget(path);
    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return ReplaceResult::failed;
    if (exists) {
        if (!S_ISREG(old.st_mode)) return ReplaceResult::notRegular;
        if (!mayWrite(target, old)) return ReplaceResult::notWritable;
        // Another name for the same file would keep the old content if a new file took this name.
        if (old.st_nlink > 1) return writeInPlace(target, bytes, size);
    }
    Temporary t;
    bool inPlace = false;
    if (!prepareTemporary(target, exists ? &old : nullptr, bytes, size, t, inPlace))
        return inPlace ? writeInPlace(target, bytes, size) : ReplaceResult::failed;
    if (!nameBeside(t, target) || std::rename(t.name.c_str(), target.c_str()) != 0) {
        discard(t);
        return ReplaceResult::failed;
    }
    t.name.clear(); // it is the target now
    release(t);
    syncFolder(folderOf(target));
    return ReplaceResult::written;
}

bool replaceFileContents(const std::string& path, const uint8_t* bytes, size_t size) {
    return replaceFile(path, bytes, size) == ReplaceResult::written;
}

ReplaceResult createNewFile(const std::string& path, const uint8_t* bytes, size_t size) {
    struct stat there;
    if (lstat(path.c_str(), &there) == 0) return ReplaceResult::taken;
    if (errno != ENOENT) return ReplaceResult::failed;
    Temporary t;
    bool inPlace = false;
    if (!prepareTemporary(path, nullptr, bytes, size, t, inPlace)) return ReplaceResult::failed;
    // Linking fails when the name was taken meanwhile: whatever took it stays.
    if (!linkAs(t, path)) {
        const ReplaceResult result = errno == EEXIST ? ReplaceResult::taken : ReplaceResult::failed;
        discard(t);
        return result;
    }
    release(t);
    syncFolder(folderOf(path));
    return ReplaceResult::written;
}
