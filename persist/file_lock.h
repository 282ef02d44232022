#pragma once
// Advisory locks on the media files, so that two programs never write one medium and lose each other's
// work. A medium that may be written holds an exclusive lock on its file while it is mounted; a program
// that finds the file locked mounts it write-protected and says so. The locks are those of flock(2), held
// by an open descriptor of this program: another copy of this program sees them, so does any program
// that locks files the same way, and they go with the process however it ends. A medium that is only
// read takes no lock, so that any number of programs may read it.
//
// The file replacement (persist/replace_file.h) puts a new file in the place of the old one: when the old
// one is locked here, the new one is locked before it takes the name, and the lock is held through it
// from then on.

#include <string>
#include <sys/types.h>

enum class LockOutcome {
    locked,     // the file is locked for the slot (or was already)
    inUse,      // another program holds its lock
    unavailable // the file or its file system takes no lock: writing goes on without one
};

// Takes the exclusive lock of the file at `path` for the media slot `slot` (slotTape, slotDisk, slotSd),
// without waiting. A slot that holds the lock of that same file keeps it (a hard reset mounts it again);
// the lock of another file that it held goes.
LockOutcome lockMediumFile(int slot, const std::string& path);
// The slot's lock goes (the medium is unloaded, or another is mounted).
void unlockMediumFile(int slot);
// True while the slot holds the lock of the file at `path`.
bool holdsMediumLock(int slot, const std::string& path);

// For the file replacement: when a slot holds the lock of the file (device, inode), the file open on
// `replacement` is locked too and the slot is returned; -1 otherwise.
int lockReplacementOf(dev_t device, ino_t inode, int replacement);
// Once the replacement has the name: the slot's lock is held through it from now on.
void lockMovedTo(int slot, int replacement);
