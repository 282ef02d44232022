#include "persist/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "persist/media_slots.h"

namespace {

struct HeldLock {
    int fd = -1; // holds the lock; -1: none
    dev_t device = 0;
    ino_t inode = 0;
};
HeldLock heldLocks[slotSd + 1];

HeldLock* lockOf(int slot) {
    return slot >= 0 && slot <= slotSd ? &heldLocks[slot] : nullptr;
}

void release(HeldLock& held) {
    if (held.fd >= 0) close(held.fd); // the lock goes with the descriptor
    held = HeldLock{};
}

} // namespace

LockOutcome lockMediumFile(int slot, const std::string& path) {
    HeldLock* held = lockOf(slot);
    if (held == nullptr) return LockOutcome::unavailable;
    // Never waits: a FIFO given as a medium is refused by its mount, not opened here.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) close(fd);
        release(*held);
        return LockOutcome::unavailable;
    }
    if (held->fd >= 0 && held->device == info.st_dev && held->inode == info.st_ino) {
        close(fd);
        return LockOutcome::locked;
    }
    release(*held);
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool inUse = errno == EWOULDBLOCK;
        close(fd);
        return inUse ? LockOutcome::inUse : LockOutcome::unavailable;
    }
    *held = {fd, info.st_dev, info.st_ino};
    return LockOutcome::locked;
}

void unlockMediumFile(int slot) {
    if (HeldLock* held = lockOf(slot)) release(*held);
}

bool holdsMediumLock(int slot, const std::string& path) {
    const HeldLock* held = lockOf(slot);
    struct stat info {};
    return held != nullptr && held->fd >= 0 && stat(path.c_str(), &info) == 0 &&
           held->device == info.st_dev && held->inode == info.st_ino;
}

int lockReplacementOf(dev_t device, ino_t inode, int replacement) {
    for (int slot = 0; slot <= slotSd; ++slot) {
        const HeldLock& held = heldLocks[slot];
        if (held.fd < 0 || held.device != device || held.inode != inode) continue;
        // A file nobody else has seen yet: the lock is free.
        if (flock(replacement, LOCK_EX | LOCK_NB) != 0) return -1;
        return slot;
    }
    return -1;
}

void lockMovedTo(int slot, int replacement) {
    HeldLock* held = lockOf(slot);
    if (held == nullptr) return;
    struct stat info {};
    const int fd = fcntl(replacement, F_DUPFD_CLOEXEC, 0);
    if (fd < 0 || fstat(fd, &info) != 0) {
        // The new file is locked only while the writer's descriptor lasts: the lock is lost, as it
        // would be without locks at all.
        if (fd >= 0) close(fd);
        release(*held);
        return;
    }
    release(*held);
    *held = {fd, info.st_dev, info.st_ino};
}
