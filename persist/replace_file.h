#pragma once
// Saving a file the user owns (a tape, a disk, a card, a snapshot, a screenshot, the settings) without
// ever leaving it half-written, and without changing what the user set on it.
//
// On success the file holds exactly the new bytes, keeps its mode, owner and group, and stays the same
// file for every other name it has (a symbolic link is followed and stays a link). The new content is
// normally written to an unnamed file in the same folder, which a kill leaves no trace of; it gets a
// name only just before it is renamed over the old file. The file is written in place instead (its
// space reserved first, then written and flushed) when it has more than one hard link, when the folder
// refuses new files but the file itself may be written, or when its owner or group could not be given
// to a new file.
// A file that may not be written (no write permission, or no write bit at all: the user's read-only
// mark, which holds for root too) and a name that is not a regular file are refused untouched. On any
// failure the old file is as it was and no temporary file stays behind.

#include <cstddef>
#include <cstdint>
#include <string>

enum class ReplaceResult {
    written,
    notWritable, // the file exists and may not be written
    notRegular,  // the name holds a folder, a FIFO, a device or a socket
    taken,       // createNewFile only: something already has that name
    failed,      // anything else, errno says why (a full disk, a missing folder, an I/O error)
};

// Writes `size` bytes as the new content of `path`, creating the file when it does not exist.
ReplaceResult replaceFile(const std::string& path, const uint8_t* bytes, size_t size);
// The same, true only when written.
bool replaceFileContents(const std::string& path, const uint8_t* bytes, size_t size);

// Writes a new file at `path` only when nothing has that name (not even a dangling link); the name is
// taken and filled in one step, so that no other file is ever overwritten. Through createUnderFreeName
// (persist/free_name.h) for the files a conversion makes beside the user's own.
ReplaceResult createNewFile(const std::string& path, const uint8_t* bytes, size_t size);
