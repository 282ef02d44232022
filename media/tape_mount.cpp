// Mounting, writing back, unmounting and positioning the tape.

#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "media/listing.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/replace_file.h"
#include "ui/file_chooser.h"
#include "ui/main_services.h"
#include "ui/media_window.h"
#include "ui/status_bar.h"

namespace {

constexpr int rowOpenError = 121;
constexpr int rowReadError = 122;
constexpr int rowDeviceOff = 123;
constexpr int rowWriteError = 126;

// Room left after a loaded image so that short saves do not reallocate.
constexpr int32_t loadHeadroom = 4096;
// A listing grows by under a tenth when it becomes blocks; half the largest image leaves ample room.
constexpr int32_t maxListingLength = maxTapeLength / 2;

void emptyRecorder() {
    TapeImage& t = tapeImage;
    t.data.clear();
    t.data.shrink_to_fit();
    t.length = t.position = 0;
    t.mounted = t.modified = 0;
    t.writeProtected = 1;
    t.bitMask = 0;
}

// The image about to be dropped could not be saved: the user must hear of it.
void writeBackOrWarn() {
    if (!writeBackTape()) postWarning(rowWriteError);
}

// The slot is emptied and points at the start folder; the recorder holds nothing.
void failMount(int interactive, int row) {
    emptyRecorder();
    mediaSlots.tape.directory = startFolder;
    mediaSlots.tape.fileName.clear();
    if (interactive || row != rowOpenError) postWarning(row);
    updateStatusBar();
}

// A name that does not exist yet becomes a new, empty tape. Appending never truncates a file that
// exists but cannot be read.
void createIfMissing(const std::string& path) {
    if (std::FILE* created = std::fopen(path.c_str(), "ab")) std::fclose(created);
}

// Reads the whole file into a zeroed buffer of `capacity` bytes; 0 or the warning row.
int readFile(std::FILE* file, std::vector<uint8_t>& bytes, int32_t length, size_t capacity) {
    bytes.assign(capacity, 0);
    return std::fread(bytes.data(), 1, size_t(length), file) == size_t(length) ? 0 : rowReadError;
}

// Loads the opened file as the tape; 0 or the warning row of what went wrong.
int loadOpenedFile(std::FILE* file) {
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return rowReadError;
    const bool listing = mediaSlots.tape.fileName.find(".txt") != std::string::npos;
    if (info.st_size > (listing ? maxListingLength : maxTapeLength)) return rowReadError;
    const int32_t length = int32_t(info.st_size);
    if (listing) {
        if (const int row = readFile(file, listingBuffer, length, size_t(length))) return row;
        tapeImage.listingLength = length;
        convertListing();
        return 0;
    }
    if (const int row = readFile(file, tapeImage.data, length, size_t(length) + loadHeadroom)) return row;
    tapeImage.length = length;
    return 0;
}

} // namespace

void mountTape(int interactive) {
    MediaSlot& slot = mediaSlots.tape;
    writeBackTape();
    if (interactive) {
        // The chooser writes the new name into the slot; the tape in the recorder must still be written
        // back under its own name, never under the chosen one.
        const MediaSlot previous = slot;
        pathBuffer.clear();
        const bool chosen = chooseFile(chooserTape) == 0;
        const std::string chosenPath = pathBuffer;
        slot = previous;
        if (!chosen) return;
        if (!slot.fileName.empty()) unmountTape();
        tapeImage.writeProtected = 1;
        pathBuffer = chosenPath;
        storeSlotPath(slotTape);
        createIfMissing(slot.path());
    } else {
        if (slot.fileName.empty()) return;
        if (tapeImage.mounted && tapeImage.modified) postWarning(rowWriteError);
    }
    std::FILE* file = std::fopen(slot.path().c_str(), "rb");
    if (!file) {
        failMount(interactive, rowOpenError);
        return;
    }
    const int row = loadOpenedFile(file);
    std::fclose(file);
    if (row) {
        failMount(interactive, row);
        return;
    }
    TapeImage& t = tapeImage;
    t.modified = 0;
    t.writeProtected = 1;
    t.mounted = 1;
    t.position = 0;
    t.bitMask = 0;
    updateStatusBar();
    refreshMediaWindow();
}

bool writeBackTape() {
    TapeImage& t = tapeImage;
    if (!t.mounted || !t.modified) return true;
    if (!replaceFileContents(mediaSlots.tape.path(), t.data.data(), size_t(t.length))) return false;
    t.modified = 0;
    return true;
}

void unmountTape() {
    writeBackOrWarn();
    mediaSlots.tape.fileName.clear();
    emptyRecorder();
    refreshMediaWindow();
    updateStatusBar();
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
