// Mounting, writing back and unmounting the disk image.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "media/disk.h"
#include "media/file_kind.h"
#include "media/mount_refusal.h"
#include "media/unsaved_image.h"
#include "persist/file_lock.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/regular_file.h"
#include "persist/replace_file.h"
#include "persist/snapshot_paths.h"
#include "ui/file_chooser.h"
#include "ui/main_services.h"
#include "ui/media_window.h"
#include "ui/status_bar.h"

DiskImage diskImage;

namespace {

constexpr int rowDiskFileError = 117;
constexpr int rowDropUnsavedDisk = 290;
constexpr int rowNotRegular = 291;          // .fd file open error (not a regular file)
constexpr int rowFolder = 343;              // .fd file open error (a folder)
constexpr int rowInUse = 461;               // another program writes the file: the disk stays protected
constexpr int rowWriteToSnapshotPath = 467; // write the disk to a file a snapshot named?

// What an archive that is refused is told with; the drive keeps the disk it had.
struct ArchiveRefusal {
    SapProblem problem;
    int row;
    MountRefusal refusal;
};
constexpr ArchiveRefusal archiveRefusals[] = {
    {SapProblem::missing, 345, MountRefusal::missing},
    {SapProblem::unreadable, 345, MountRefusal::unreadable},
    {SapProblem::folder, 346, MountRefusal::notRegular},
    {SapProblem::notRegular, 347, MountRefusal::notRegular},
    {SapProblem::empty, 348, MountRefusal::empty},
    {SapProblem::notArchive, 349, MountRefusal::unconverted},
    {SapProblem::unknownFormat, 350, MountRefusal::unconverted},
    {SapProblem::cutShort, 351, MountRefusal::unconverted},
    {SapProblem::unwritable, 352, MountRefusal::unwritable},
};

constexpr int cq90028Controller = 1;
constexpr int cd90015Controller = 2;

// The slot is emptied and points at the start folder.
void emptySlot() {
    unlockMediumFile(slotDisk);
    mediaSlots.disk.directory = startFolder;
    mediaSlots.disk.fileName.clear();
}

// What the status bar and the media window show has changed.
void showDiskChange() {
    updateStatusBar();
    refreshMediaWindow();
}

// The slot is emptied, with the reason kept for the runner. The user who chose the file is told; at a
// hard reset only a name that holds something other than a disk image (a folder, most likely, or a
// file of another kind: `kind`) is worth a word.
void failMount(int interactive, MountRefusal refusal, FileKind kind = FileKind::unknown) {
    const std::string path = mediaSlots.disk.path();
    const bool folder = refusal == MountRefusal::notRegular && namesFolder(path);
    emptySlot();
    mountRefusals[slotDisk] = refusal;
    const bool notRegular = refusal == MountRefusal::notRegular;
    if (kind != FileKind::unknown)
        tellForeignFile(MediumKind::disk, kind, path);
    else if (interactive || notRegular)
        postWarning(folder ? rowFolder : notRegular ? rowNotRegular : rowDiskFileError);
    showDiskChange();
}

// A refused archive changes nothing in the drive: the user is told what is wrong with it, and what it
// is when it is plainly no archive at all.
void refuseArchive(SapProblem problem, const std::string& path) {
    if (problem == SapProblem::notArchive) {
        if (const FileKind kind = foreignKindOfFile(MediumKind::sapArchive, path);
            kind != FileKind::unknown) {
            mountRefusals[slotDisk] = MountRefusal::otherKind;
            tellForeignFile(MediumKind::sapArchive, kind, path);
            return;
        }
    }
    for (const ArchiveRefusal& r : archiveRefusals) {
        if (r.problem != problem) continue;
        mountRefusals[slotDisk] = r.refusal;
        postWarning(r.row);
        return;
    }
}

// A longer file than the buffer holds would be cut by a write-back: it stays write-protected.
void takeFileSize(int64_t fileSize) {
    diskImage.oversized = fileSize > diskBufferSize;
    if (diskImage.oversized) diskImage.writeProtected = 1;
}

// A disk that may be written holds the lock of its file; when another program holds it, the disk is
// protected and the user told why. A protected disk keeps the lock it has (what was written before may
// still be written back) and takes none.
bool settleLock() {
    if (!diskMounted()) {
        unlockMediumFile(slotDisk);
        return true;
    }
    const std::string path = mediaSlots.disk.path();
    if (diskImage.writeProtected) {
        if (!holdsMediumLock(slotDisk, path)) unlockMediumFile(slotDisk);
        return true;
    }
    if (lockMediumFile(slotDisk, path) != LockOutcome::inUse) return true;
    diskImage.writeProtected = 1;
    postWarning(rowInUse);
    return false;
}

// Reads the file named by the slot into the buffer. The write protection is left to the caller.
bool loadSlotFile(int interactive) {
    DiskImage& d = diskImage;
    int64_t fileSize = 0;
    removeLeftoverTemporaries(mediaSlots.disk.path());
    const int fd = openRegularFile(mediaSlots.disk.path(), fileSize);
    if (fd < 0) {
        failMount(interactive, refusalOf(checkOfOpenError(errno)));
        return false;
    }
    const int32_t length = int32_t(std::min<int64_t>(fileSize, diskBufferSize));
    std::memset(d.data, 0, sizeof d.data);
    const bool read = readExactly(fd, d.data, size_t(length));
    close(fd);
    if (!read) {
        failMount(interactive, MountRefusal::unreadable);
        return false;
    }
    const bool whole = fileSize <= diskBufferSize;
    if (const FileKind kind = foreignKind(MediumKind::disk, d.data, size_t(length), whole);
        kind != FileKind::unknown) {
        failMount(interactive, MountRefusal::otherKind, kind);
        return false;
    }
    d.length = length;
    d.kind = diskKindOfLength(fileSize);
    d.sectorSize = d.kind == kindDoubleDensity ? 256 : 128;
    d.modified = 0;
    takeFileSize(fileSize);
    settleLock();
    showDiskChange();
    return true;
}

void forgetImage() {
    unlockMediumFile(slotDisk);
    mediaSlots.disk.fileName.clear();
    diskImage.modified = 0;
    diskImage.oversized = 0;
    diskImage.writeProtected = 1;
}

} // namespace

bool diskMounted() {
    return !mediaSlots.disk.fileName.empty();
}

void resetDiskImage() {
    DiskImage& d = diskImage;
    std::memset(d.data, 0, sizeof d.data);
    d.length = 0;
    d.kind = kindNone;
    d.sectorSize = 256;
    d.blocksPerUnit = 0;
    d.unit = d.track = d.sector = 0;
    d.bufferAddress = 0;
    d.writeProtected = 1;
    d.modified = 0;
    d.oversized = 0;
}

DiskKind diskKindOfLength(int64_t fileLength) {
    if (fileLength == 0) {
        if (options.controller == cq90028Controller) return kindQuickDisk;
        if (options.controller == cd90015Controller) return kindSingleDensity;
        return kindDoubleDensity;
    }
    if (fileLength < singleDensityLength) return kindQuickDisk;
    if (fileLength < doubleDensityLength) return kindSingleDensity;
    return kindDoubleDensity;
}

void mountDisk(int interactive) {
    if (interactive) {
        // The image in memory is written back under its own name, whatever the name chosen.
        writeBackDisk();
        const std::string chosen = chooseMediumFile(chooserDisk);
        if (!chosen.empty() && mountDiskFile(chosen)) noteUserPath(mediaSlots.disk.path());
        return;
    }
    if (!writeBackDisk()) {
        // The only copy of the changes is in memory: it stays mounted as it is.
        postWarning(rowDiskFileError);
        return;
    }
    mountRefusals[slotDisk] = MountRefusal::none;
    if (!diskMounted()) return;
    loadSlotFile(0);
}

bool mountDiskFile(const std::string& chosenPath) {
    mountRefusals[slotDisk] = MountRefusal::none;
    // A name without its folder is taken from the start folder.
    std::string path = pathFromStartFolder(chosenPath);
    // An archive is never mounted as it is: a later write-back would overwrite it with raw sectors. It
    // is read whole before anything changes, and its image is written once the disk in the drive has
    // been written back (an earlier conversion's copy is then seen as it stands).
    std::vector<uint8_t> archiveImage;
    const bool archive = namesSapArchive(path);
    if (archive) {
        const SapProblem problem = readSapImage(path, archiveImage);
        if (problem != SapProblem::none) {
            refuseArchive(problem, path);
            return diskMounted();
        }
    }
    if (!mayDropImage(writeBackDisk, rowDropUnsavedDisk)) return diskMounted();
    if (archive && !placeSapImage(path, archiveImage)) {
        refuseArchive(SapProblem::unwritable, path);
        return diskMounted();
    }
    forgetImage();
    // The settings file keeps the path in a field of fixed size; a longer one would name another file.
    if (path.size() > size_t(maxSlotPathLength)) {
        failMount(1, MountRefusal::pathTooLong);
        return false;
    }
    pathBuffer = path;
    storeSlotPath(slotDisk);
    if (!diskMounted()) {
        failMount(1, MountRefusal::missing);
        return false;
    }
    // A name that does not exist becomes a new, empty disk; a file that exists is never truncated, even
    // when it cannot be read: the open that follows then fails and says so.
    createFileIfMissing(mediaSlots.disk.path());
    return loadSlotFile(1);
}

bool writeBackDisk() {
    DiskImage& d = diskImage;
    if (!diskMounted() || !d.modified) return true;
    const std::string path = mediaSlots.disk.path();
    if (!mayWriteBackTo(path, rowWriteToSnapshotPath)) return false;
    if (!replaceFileContents(path, d.data, size_t(d.length))) return false;
    d.modified = 0;
    return true;
}

void settleRestoredDisk() {
    diskImage.modified = 0;
    int64_t fileSize = 0;
    const bool found =
        diskMounted() && checkRegularFile(mediaSlots.disk.path(), fileSize) == FileCheck::regular;
    takeFileSize(found ? fileSize : 0);
    settleLock();
}

void unmountDisk() {
    if (!mayDropImage(writeBackDisk, rowDropUnsavedDisk)) return;
    forgetImage();
    showDiskChange();
}

bool setDiskWriteProtected(int protect) {
    if (!protect && diskImage.oversized) {
        postWarning(rowDiskFileError);
        refreshMediaWindow(); // the write-enable box goes back
        return false;
    }
    diskImage.writeProtected = protect ? 1 : 0;
    const bool locked = settleLock();
    showDiskChange();
    return locked;
}
