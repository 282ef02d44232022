#include "persist/replace_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "persist/file_lock.h"

bool mayWriteFile(const std::string& path, const struct stat& info) {
    return (info.st_mode & 0222) != 0 && access(path.c_str(), W_OK) == 0;
}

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

std::string fileNameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1); // the whole path when it has no folder
}

bool writeAll(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

bool writeAllAt(int fd, uint64_t offset, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = pwrite(fd, bytes, size, off_t(offset));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        offset += uint64_t(written);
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

// The names of our temporary files: ".vexmir-", eight hexadecimal digits of a digest of the target's
// file name, then the writer's process number and a count. Their length never depends on the target's.
constexpr const char* temporaryPrefix = ".vexmir-";

std::string digestOf(const std::string& fileName) {
    uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : fileName)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", hash);
    return digits;
}

// What every temporary name of a writer of `target` starts with, folder included.
std::string temporaryStem(const std::string& target) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    return folder + temporaryPrefix + digestOf(fileNameOf(target)) + "-";
}

std::string temporaryName(const std::string& target) {
    static unsigned count = 0;
    return temporaryStem(target) + std::to_string(getpid()) + "-" + std::to_string(count++);
}

// Whether the process that named a temporary file may still be writing through it. Ours is not: it
// looks for leftovers only between writes.
bool writerMayRun(long pid) {
    if (pid <= 0 || pid == long(getpid())) return false;
    return kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

// The new content before it has its place: an unnamed file of the folder where the system offers
// them, else a named one (removed again on any failure).
struct Temporary {
    int fd = -1;
    std::string name; // the named fallback's path; empty while unnamed
};

bool openTemporaryIn(const std::string& folder, const std::string& namedAs, Temporary& t) {
    t.fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (t.fd >= 0) return true;
    // A file system without unnamed files; a folder that refuses new files says so here already.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        t.name = temporaryName(namedAs);
        t.fd = open(t.name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (t.fd >= 0) return true;
        if (errno != EEXIST) break;
    }
    t.name.clear();
    return false;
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
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName(target);
        if (linkAs(t, name)) {
            t.name = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// Once the content has its name: the descriptor is closed, and a named temporary file that is now
// linked under that name loses its own. Its bytes were flushed before, so nothing is left to fail.
void release(Temporary& t) {
    close(t.fd);
    t.fd = -1;
    if (!t.name.empty()) unlink(t.name.c_str());
    t.name.clear();
}

// Gives the flushed temporary file the target's name: linked straight to it when there is no old file
// (nothing ever has a name of ours then), else named beside it and renamed over it. A lock this program
// holds on the old file is taken on the new one before it has the name.
bool givePlace(Temporary& t, const std::string& target, const struct stat* old) {
    if (old == nullptr && t.name.empty()) {
        if (linkAs(t, target)) {
            release(t);
            syncFolder(folderOf(target));
            return true;
        }
        if (errno != EEXIST) {
            discard(t);
            return false;
        }
        // Made meanwhile by someone else: it is replaced as an old file would be.
    }
    const int lockSlot = old != nullptr ? lockReplacementOf(old->st_dev, old->st_ino, t.fd) : -1;
    if (!nameBeside(t, target) || std::rename(t.name.c_str(), target.c_str()) != 0) {
        discard(t);
        return false;
    }
    t.name.clear(); // it is the target now
    if (lockSlot >= 0) lockMovedTo(lockSlot, t.fd);
    release(t);
    syncFolder(folderOf(target));
    return true;
}

// Writes over the file itself, for the cases where a new file cannot take its place. The space is
// reserved before the first byte changes, so that a full disk is found while the file is still whole.
// `fill` writes the new content from the start of the descriptor.
ReplaceResult writeInPlace(const std::string& target, uint64_t size, const std::function<bool(int)>& fill) {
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
    ok = ok && fill(fd) && ftruncate(fd, off_t(size)) == 0 && fsync(fd) == 0;
    const int error = errno;
    ok = close(fd) == 0 && ok;
    if (!ok) errno = error;
    return ok ? ReplaceResult::written : ReplaceResult::failed;
}

// Copies the whole of `from` (a spool) to `to` from their starts.
bool copyAll(int from, int to, uint64_t size) {
    uint8_t buffer[1 << 16];
    for (uint64_t done = 0; done < size;) {
        const ssize_t n = pread(from, buffer, sizeof buffer, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        if (!writeAll(to, buffer, size_t(n))) return false;
        done += uint64_t(n);
    }
    return true;
}

// What the target is, before anything is written: `exists` and its state in `old`.
struct TargetCheck {
    ReplaceResult refusal = ReplaceResult::written; // written: may go on
    bool exists = false;
    bool inPlace = false; // the file has other names, which a new file in its place would not have
};

TargetCheck checkTarget(const std::string& target, struct stat& old) {
    TargetCheck check;
    check.exists = stat(target.c_str(), &old) == 0;
    if (!check.exists && errno != ENOENT) check.refusal = ReplaceResult::failed;
    if (check.exists) {
        if (!S_ISREG(old.st_mode))
            check.refusal = ReplaceResult::notRegular;
        else if (!mayWriteFile(target, old))
            check.refusal = ReplaceResult::notWritable;
        else
            check.inPlace = old.st_nlink > 1;
    }
    return check;
}

// A temporary file of the target's folder for the new content, with the old file's mode, owner and
// group when there is one. False with `inPlace` set when the file should be written in place instead.
bool openTemporaryFor(const std::string& target, const struct stat* old, Temporary& t, bool& inPlace) {
    inPlace = false;
    if (!openTemporaryIn(folderOf(target), target, t)) {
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
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(t.fd, 0666 & ~mask);
    }
    return true;
}

// A spool for content that will be copied over a file in place: an unnamed file of the system's
// temporary folder, never seen by anyone.
bool openSpool(Temporary& t) {
    const char* folder = std::getenv("TMPDIR");
    for (const char* candidate : {folder, "/tmp"}) {
        if (candidate == nullptr || *candidate == '\0') continue;
        t.fd = open(candidate, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (t.fd >= 0) return true;
        char name[PATH_MAX];
        std::snprintf(name, sizeof name, "%s/%sspool-XXXXXX", candidate, temporaryPrefix);
        t.fd = mkostemp(name, O_CLOEXEC);
        if (t.fd >= 0) {
            unlink(name);
            return true;
        }
    }
    return false;
}

} // namespace

ReplaceResult replaceFile(const std::string& path, const uint8_t* bytes, size_t size) {
    const std::string target = realTarget(path);
    struct stat old;
    const TargetCheck check = checkTarget(target, old);
    if (check.refusal != ReplaceResult::written) return check.refusal;
    removeLeftoverTemporaries(target);
    const auto fill = [&](int fd) { return writeAll(fd, bytes, size); };
    if (check.inPlace) return writeInPlace(target, size, fill);
    Temporary t;
    bool inPlace = false;
    if (!openTemporaryFor(target, check.exists ? &old : nullptr, t, inPlace))
        return inPlace ? writeInPlace(target, size, fill) : ReplaceResult::failed;
    if (!writeAll(t.fd, bytes, size) || fsync(t.fd) != 0) {
        discard(t);
        return ReplaceResult::failed;
    }
    return givePlace(t, target, check.exists ? &old : nullptr) ? ReplaceResult::written
                                                               : ReplaceResult::failed;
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
    if (!openTemporaryFor(path, nullptr, t, inPlace)) return ReplaceResult::failed;
    if (!writeAll(t.fd, bytes, size) || fsync(t.fd) != 0) {
        discard(t);
        return ReplaceResult::failed;
    }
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

std::string temporaryNamePrefix(const std::string& path) {
    return temporaryStem(realTarget(path));
}

void removeLeftoverTemporaries(const std::string& path) {
    const std::string stem = temporaryStem(realTarget(path));
    const std::string folder = folderOf(stem);
    const std::string prefix = fileNameOf(stem);
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr) return;
    while (const dirent* entry = readdir(entries)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (end == nullptr || *end != '-' || writerMayRun(pid)) continue;
        const std::string leftover = folder + "/" + name;
        struct stat info;
        if (lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode)) unlink(leftover.c_str());
    }
    closedir(entries);
}

FileReplacement::~FileReplacement() {
    abandon();
}

ReplaceResult FileReplacement::open(const std::string& path) {
    abandon();
    target = realTarget(path);
    struct stat old;
    const TargetCheck check = checkTarget(target, old);
    if (check.refusal != ReplaceResult::written) return check.refusal;
    removeLeftoverTemporaries(target);
    existed = check.exists;
    Temporary t;
    inPlace = check.inPlace;
    if (!inPlace) {
        const bool opened = openTemporaryFor(target, existed ? &old : nullptr, t, inPlace);
        if (!opened && !inPlace) return ReplaceResult::failed;
    }
    if (inPlace && !openSpool(t)) return ReplaceResult::failed;
    fd = t.fd;
    name = t.name;
    error = 0;
    length = 0;
    return ReplaceResult::written;
}

bool FileReplacement::flush() {
    if (error == 0 && !pending.empty() &&
        !writeAllAt(fd, length - pending.size(), pending.data(), pending.size()))
        error = errno;
    pending.clear();
    return error == 0;
}

void FileReplacement::write(const uint8_t* bytes, size_t size) {
    if (fd < 0 || error != 0) return;
    constexpr size_t gathered = 1 << 16;
    if (pending.size() + size > gathered && !flush()) return;
    length += size;
    if (size >= gathered) {
        if (!writeAllAt(fd, length - size, bytes, size)) error = errno;
        return;
    }
    pending.insert(pending.end(), bytes, bytes + size);
}

void FileReplacement::writeAt(uint64_t offset, const uint8_t* bytes, size_t size) {
    if (fd < 0 || !flush()) return;
    if (!writeAllAt(fd, offset, bytes, size)) error = errno;
}

ReplaceResult FileReplacement::commit() {
    if (fd < 0) {
        errno = EBADF;
        return ReplaceResult::failed;
    }
    const bool flushed = flush();
    Temporary t{fd, name};
    fd = -1;
    name.clear();
    if (!flushed) {
        errno = error;
        discard(t);
        return ReplaceResult::failed;
    }
    if (inPlace) {
        const int spool = t.fd;
        const ReplaceResult result =
            writeInPlace(target, length, [&](int to) { return copyAll(spool, to, length); });
        discard(t);
        return result;
    }
    // The old file may have changed meanwhile: its lock and owner are those it has now.
    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0;
    if (fsync(t.fd) != 0) {
        discard(t);
        return ReplaceResult::failed;
    }
    return givePlace(t, target, exists ? &old : nullptr) ? ReplaceResult::written : ReplaceResult::failed;
}

void FileReplacement::abandon() {
    Temporary t{fd, name};
    if (fd >= 0) discard(t);
    fd = -1;
    name.clear();
    pending.clear();
    length = 0;
    error = 0;
}
