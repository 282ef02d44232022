// Mounting, writing back, unmounting and positioning the tape.

#include <cerrno>
#include <cstdio>
#include <string>

#include "media/file_kind.h"
#include "media/listing.h"
#include "media/mount_refusal.h"
#include "media/tape.h"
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

namespace {

constexpr int rowOpenError = 121;
constexpr int rowReadError = 122;
constexpr int rowDeviceOff = 123;
constexpr int rowWriteError = 126;
constexpr int rowNotRegular = 243;          // K7 file open error (not a regular file)
constexpr int rowFolder = 341;              // K7 file open error (a folder)
constexpr int rowTooLarge = 244;            // K7 file read error (too large)
constexpr int rowDropUnsaved = 249;         // the tape could not be written back: lose its changes?
constexpr int rowInUse = 460;               // another program writes the file: the tape stays protected
constexpr int rowPathTooLong = 462;         // K7 file open error (a path longer than the settings keep)
constexpr int rowWriteToSnapshotPath = 466; // write the tape to a file a snapshot named?

// Room left after a loaded image so that short saves do not reallocate.
constexpr int32_t loadHeadroom = 4096;
// A listing grows by under a tenth when it becomes blocks; half the largest image leaves ample room.
constexpr int32_t maxListingLength = maxTapeLength / 2;

struct Failure {
    int row; // the warning
    MountRefusal refusal;
    FileKind kind = FileKind::unknown; // what the file is instead, for MountRefusal::otherKind
};
constexpr Failure noFailure{0, MountRefusal::none};

void emptyRecorder() {
    unlockMediumFile(slotTape);
    TapeImage& t = tapeImage;
    t.data.clear();
    t.data.shrink_to_fit();
    t.length = t.position = 0;
    t.mounted = t.modified = 0;
    t.writeProtected = 1;
    t.bitMask = 0;
    ++t.changes;
}

// The recorder is emptied and the slot names nothing; whatever it held is gone.
void dropTape() {
    mediaSlots.tape.fileName.clear();
    emptyRecorder();
    refreshMediaWindow();
    updateStatusBar();
}

// The slot is emptied and points at the start folder; the recorder holds nothing. A file that is
// simply not there is reported only to the user who chose it; one that is something else than a tape
// (a recording, a picture), to anyone.
void failMount(int interactive, const Failure& failure) {
    const std::string path = mediaSlots.tape.path();
    emptyRecorder();
    mediaSlots.tape.directory = startFolder;
    mediaSlots.tape.fileName.clear();
    mountRefusals[slotTape] = failure.refusal;
    if (failure.kind != FileKind::unknown)
        tellForeignFile(mediumOfSlotFile(slotTape, path), failure.kind, path);
    else if (interactive || failure.row != rowOpenError)
        postWarning(failure.row);
    updateStatusBar();
}

// Why `path` could not be opened.
Failure failureOf(FileCheck why, const std::string& path) {
    if (why != FileCheck::notRegular) return {rowOpenError, refusalOf(why)};
    return {namesFolder(path) ? rowFolder : rowNotRegular, refusalOf(why)};
}

// Reads the whole file into a zeroed buffer of `capacity` bytes.
bool readWhole(std::FILE* file, std::vector<uint8_t>& bytes, int32_t length, size_t capacity) {
    bytes.assign(capacity, 0);
    return std::fread(bytes.data(), 1, size_t(length), file) == size_t(length);
}

// Loads the opened file of `size` bytes as the tape. A listing is converted and its tape written at
// once; the image is modified only when that could not be done.
Failure loadOpenedFile(std::FILE* file, int64_t size) {
    constexpr Failure readError{rowReadError, MountRefusal::unreadable};
    const bool listing = isListingName(mediaSlots.tape.fileName);
    if (size > (listing ? maxListingLength : maxTapeLength)) return {rowTooLarge, MountRefusal::tooLarge};
    const int32_t length = int32_t(size);
    if (listing) {
        if (!readWhole(file, listingBuffer, length, size_t(length))) return readError;
        if (const FileKind kind = foreignKind(MediumKind::listing, listingBuffer.data(), size_t(length));
            kind != FileKind::unknown) {
            listingBuffer.clear();
            return {0, MountRefusal::otherKind, kind};
        }
        tapeImage.listingLength = length;
        convertListing();
        switch (saveConvertedListing()) {
        case ListingSave::saved: break;
        case ListingSave::unsaved: postWarning(rowWriteError); break;
        case ListingSave::nowhere: return {rowWriteError, MountRefusal::unwritable};
        }
        return noFailure;
    }
    if (!readWhole(file, tapeImage.data, length, size_t(length) + loadHeadroom)) return readError;
    if (const FileKind kind = foreignKind(MediumKind::tape, tapeImage.data.data(), size_t(length));
        kind != FileKind::unknown)
        return {0, MountRefusal::otherKind, kind};
    tapeImage.length = length;
    tapeImage.modified = 0;
    return noFailure;
}

// Every mount ends with the tape rewound and protected. The lock of the file stays when the same file
// is mounted again, so that what was written to it may still be written back.
void rewindAndProtect() {
    if (!holdsMediumLock(slotTape, mediaSlots.tape.path())) unlockMediumFile(slotTape);
    TapeImage& t = tapeImage;
    t.writeProtected = 1;
    t.mounted = 1;
    t.position = 0;
    t.bitMask = 0;
    t.fullWarningShown = 0;
    updateStatusBar();
    refreshMediaWindow();
}

// The settings and snapshots keep the path in fields of fixed size; a longer one would name another
// file once read back, so it is refused before anything is made or read.
bool refusedForItsLength(int interactive) {
    if (mediaSlots.tape.path().size() <= size_t(maxSlotPathLength)) return false;
    failMount(interactive, {rowPathTooLong, MountRefusal::pathTooLong});
    return true;
}

} // namespace

void mountTape(int interactive) {
    MediaSlot& slot = mediaSlots.tape;
    const bool unsaved = !writeBackTape();
    mountRefusals[slotTape] = MountRefusal::none;
    if (interactive) {
        // The tape in the recorder is written back under its own name, never under the chosen one.
        const std::string chosenPath = chooseMediumFile(chooserTape);
        if (chosenPath.empty()) return;
        if (!slot.fileName.empty()) {
            if (!mayDropImage(writeBackTape, rowDropUnsaved)) return;
            dropTape();
        }
        tapeImage.writeProtected = 1;
        pathBuffer = chosenPath;
        storeSlotPath(slotTape);
        noteUserPath(slot.path());
        if (refusedForItsLength(interactive)) return;
        // A name that does not exist yet becomes a new, empty tape.
        createFileIfMissing(slot.path());
    } else {
        if (slot.fileName.empty()) return;
        if (unsaved && tapeImage.mounted) {
            // Reading the file again would throw away the only copy of what the MO5 saved: the image
            // stays, still modified, for the next write-back to save.
            postWarning(rowWriteError);
            rewindAndProtect();
            return;
        }
    }
    if (refusedForItsLength(interactive)) return;
    removeLeftoverTemporaries(slot.path());
    int64_t size = 0;
    std::FILE* file = openRegularStream(slot.path(), size);
    if (!file) {
        failMount(interactive, failureOf(checkOfOpenError(errno), slot.path()));
        return;
    }
    const Failure failure = loadOpenedFile(file, size);
    std::fclose(file);
    if (failure.refusal != MountRefusal::none) {
        failMount(interactive, failure);
        return;
    }
    ++tapeImage.changes; // a new image
    rewindAndProtect();
}

bool writeBackTape() {
    TapeImage& t = tapeImage;
    if (!t.mounted || !t.modified) return true;
    t.fullWarningShown = 0;
    const std::string path = mediaSlots.tape.path();
    if (!mayWriteBackTo(path, rowWriteToSnapshotPath)) return false;
    if (!replaceFileContents(path, t.data.data(), size_t(t.length))) return false;
    t.modified = 0;
    return true;
}

bool setTapeWriteProtected(int protect) {
    TapeImage& t = tapeImage;
    bool done = true;
    if (!protect && t.mounted && lockMediumFile(slotTape, mediaSlots.tape.path()) == LockOutcome::inUse) {
        postWarning(rowInUse);
        protect = 1;
        done = false;
    }
    t.writeProtected = protect ? 1 : 0;
    updateStatusBar();
    refreshMediaWindow();
    return done;
}

void unmountTape() {
    if (mayDropImage(writeBackTape, rowDropUnsaved)) dropTape();
}

void setTapePosition(int position) {
    if (!options.tapeDevice) {
        postWarning(rowDeviceOff);
        return;
    }
    if (position < 0) position = 0;
    if (position > tapeImage.length) position = tapeImage.length;
    tapeImage.position = position;
    refreshMediaWindow();
    updateStatusBar();
}
