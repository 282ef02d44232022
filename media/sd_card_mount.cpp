// Mounting, writing back and unmounting the SD card.

#include <cerrno>
#include <new>
#include <unistd.h>

#include "host/host.h"
#include "media/file_kind.h"
#include "media/mount_refusal.h"
#include "media/sd_card.h"
#include "media/unsaved_image.h"
#include "persist/file_lock.h"
#include "persist/media_slots.h"
#include "persist/regular_file.h"
#include "persist/replace_file.h"
#include "persist/snapshot_paths.h"
#include "ui/file_chooser.h"
#include "ui/main_services.h"
#include "ui/media_window.h"
#include "ui/status_bar.h"

namespace {

constexpr int rowSdFileError = 128; // .sd file open error (not accessible or read-only)
constexpr int rowDropUnsavedCard = 400;
constexpr int rowNotRegular = 401;
constexpr int rowTooLarge = 402;
constexpr int rowPathTooLong = 403;
constexpr int rowInUse = 406;
constexpr int rowFolder = 407;
constexpr int rowWriteToSnapshotPath = 408; // write the card to a file a snapshot named?

// The box of a card whose memory cannot be had: the machine's own, in French only.
constexpr const char* allocationFailureText = "Defaut d'allocation m\u00e9moire pour la carte SD";
constexpr const char* allocationFailureCaption = "Erreur";

// A card read from its file, not mounted yet.
struct ReadCard {
    std::unique_ptr<uint8_t[]> data;
    int32_t length = 0;
    MountRefusal refusal = MountRefusal::none;
    FileKind kind = FileKind::unknown; // for MountRefusal::otherKind: what the file is instead
    bool told = false;                 // the refusal has had its box already
};

// What a refusal of the file at `path` is told with; a folder is called one.
int rowOfRefusal(MountRefusal refusal, const std::string& path) {
    switch (refusal) {
    case MountRefusal::notRegular: return namesFolder(path) ? rowFolder : rowNotRegular;
    case MountRefusal::tooLarge: return rowTooLarge;
    case MountRefusal::pathTooLong: return rowPathTooLong;
    case MountRefusal::inUse: return rowInUse;
    default: return rowSdFileError;
    }
}

// The whole file behind a new header. An allocation that fails is told at once, in the machine's box.
ReadCard readCardFile(const std::string& path) {
    ReadCard read;
    removeLeftoverTemporaries(path);
    int64_t size = 0;
    const int fd = openRegularFile(path, size);
    if (fd < 0) {
        read.refusal = refusalOf(checkOfOpenError(errno));
        return read;
    }
    if (size > maxSdImageSize) {
        close(fd);
        read.refusal = MountRefusal::tooLarge;
        return read;
    }
    const size_t length = size_t(size) + sdHeaderSize;
    read.data.reset(new (std::nothrow) uint8_t[length]);
    if (!read.data) {
        close(fd);
        host.messageBox(allocationFailureText, allocationFailureCaption, BoxButtons::ok, BoxIcon::error);
        read.refusal = MountRefusal::tooLarge;
        read.told = true;
        return read;
    }
    const bool whole = readExactly(fd, read.data.get() + sdHeaderSize, size_t(size));
    close(fd);
    if (!whole) {
        read.data.reset();
        read.refusal = MountRefusal::unreadable;
        return read;
    }
    read.kind = foreignKind(MediumKind::sdCard, read.data.get() + sdHeaderSize, size_t(size));
    if (read.kind != FileKind::unknown) {
        read.data.reset();
        read.refusal = MountRefusal::otherKind;
        return read;
    }
    writeSdHeader(read.data.get());
    read.length = int32_t(length);
    return read;
}

// Tells the user why the file at `path` is refused, unless the refusal had its box already.
void tellRefusal(const ReadCard& read, const std::string& path) {
    if (read.told) return;
    if (read.refusal == MountRefusal::otherKind)
        tellForeignFile(MediumKind::sdCard, read.kind, path);
    else
        postWarning(rowOfRefusal(read.refusal, path));
}

// What the status bar and the media window show has changed.
void showCardChange() {
    updateStatusBar();
    refreshMediaWindow();
}

// The card read becomes the one in the slot.
void installCard(ReadCard& read) {
    sdCard.data = std::move(read.data);
    sdCard.length = read.length;
    sdCard.modified = 0;
    ++sdCard.changes;
    resetSdProtocol();
    showCardChange();
}

// The card in the slot holds the lock of its file: the MO5 may write it at any time, and another program
// writing the same file would lose its work or the MO5's. False when another program holds it.
bool lockCardFile(const std::string& path) {
    return lockMediumFile(slotSd, path) != LockOutcome::inUse;
}

// After a lock was tried for another file: the card in use holds its own again.
void relockCard() {
    if (sdCardMounted()) lockCardFile(mediaSlots.sd.path());
}

void dropCard() {
    unlockMediumFile(slotSd);
    sdCard.data.reset();
    sdCard.length = 0;
    sdCard.modified = 0;
    sdCard.cardIndex = 0;
    ++sdCard.changes;
}

// A hard reset found the slot's file unreadable: the slot is emptied and points at the start folder.
// Only a name that holds something other than a file or a card (a folder, a picture), or a file another
// program writes, is worth a word.
void failSlotMount(const ReadCard& read) {
    const std::string path = mediaSlots.sd.path();
    dropCard();
    mediaSlots.sd.directory = startFolder;
    mediaSlots.sd.fileName.clear();
    mountRefusals[slotSd] = read.refusal;
    if (read.refusal == MountRefusal::notRegular || read.refusal == MountRefusal::inUse ||
        read.refusal == MountRefusal::otherKind)
        tellRefusal(read, path);
    showCardChange();
}

} // namespace

void mountSdCard(int interactive) {
    if (interactive) {
        writeBackSdCard();
        const std::string chosen = chooseMediumFile(chooserSdCard);
        if (!chosen.empty() && mountSdCardFile(chosen)) noteUserPath(mediaSlots.sd.path());
        return;
    }
    if (!writeBackSdCard()) {
        // The only copy of what the MO5 wrote is in memory: the card stays as it is.
        postWarning(rowSdFileError);
        return;
    }
    mountRefusals[slotSd] = MountRefusal::none;
    if (mediaSlots.sd.fileName.empty()) {
        if (sdCardMounted()) {
            dropCard();
            showCardChange();
        }
        return;
    }
    ReadCard read = readCardFile(mediaSlots.sd.path());
    if (read.refusal == MountRefusal::none && !lockCardFile(mediaSlots.sd.path()))
        read.refusal = MountRefusal::inUse;
    if (read.refusal != MountRefusal::none) {
        failSlotMount(read);
        return;
    }
    installCard(read);
}

bool mountSdCardFile(const std::string& chosenPath) {
    const std::string path = pathFromStartFolder(chosenPath);
    const auto refuse = [&path](const ReadCard& read) {
        mountRefusals[slotSd] = read.refusal;
        tellRefusal(read, path);
        return false;
    };
    const auto refused = [](MountRefusal refusal) {
        ReadCard read;
        read.refusal = refusal;
        return read;
    };
    // The settings file keeps the path in a field of fixed size; a longer one would name another file.
    if (path.size() > size_t(maxSlotPathLength)) return refuse(refused(MountRefusal::pathTooLong));
    // What the MO5 wrote reaches the file first, should it be the file chosen again.
    writeBackSdCard();
    // A name that does not exist becomes a new, empty card; a file that exists is never truncated.
    createFileIfMissing(path);
    ReadCard read = readCardFile(path);
    if (read.refusal != MountRefusal::none) return refuse(read);
    if (!lockCardFile(path)) {
        relockCard();
        return refuse(refused(MountRefusal::inUse));
    }
    if (!mayDropImage(writeBackSdCard, rowDropUnsavedCard)) {
        relockCard();
        return false;
    }
    mountRefusals[slotSd] = MountRefusal::none;
    pathBuffer = path;
    storeSlotPath(slotSd);
    installCard(read);
    return true;
}

bool writeBackSdCard() {
    if (sdCard.length < sdHeaderSize || !sdCard.modified || mediaSlots.sd.fileName.empty()) return true;
    const std::string path = mediaSlots.sd.path();
    if (!mayWriteBackTo(path, rowWriteToSnapshotPath)) return false;
    if (!replaceFileContents(path, sdCard.data.get() + sdHeaderSize, size_t(sdCard.length - sdHeaderSize)))
        return false;
    sdCard.modified = 0;
    return true;
}

void unmountSdCard() {
    if (!mayDropImage(writeBackSdCard, rowDropUnsavedCard)) return;
    mediaSlots.sd.fileName.clear();
    dropCard();
    showCardChange();
}

void settleRestoredSdCard() {
    if (!sdCardMounted() || mediaSlots.sd.fileName.empty()) {
        unlockMediumFile(slotSd);
        return;
    }
    if (!lockCardFile(mediaSlots.sd.path())) postWarning(rowInUse);
}

void forgetSdCard() {
    dropCard();
    resetSdProtocol();
}
