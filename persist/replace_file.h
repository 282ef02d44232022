#pragma once
// Saving a file the user owns (a tape, a disk, a card, a snapshot, a screenshot, the settings, a trace,
// a recording) without ever leaving it half-written, and without changing what the user set on it.
//
// On success the file holds exactly the new bytes, keeps its mode, owner and group, and stays the same
// file for every other name it has (a symbolic link is followed and stays a link). The new content is
// normally written to an unnamed file in the same folder, which a kill leaves no trace of; it gets a
// name only just before it is renamed over the old file (none at all when there is no old file). That
// name is short and the same length whatever the target's name (".vexmir-", a digest of the target's
// name, the writer's process number), so that a target whose name is as long as the system allows can
// be written too, and a name left by a writer killed in that moment is known for what it is: the next
// write of that file, and the next mount of a medium, remove it.
// The file is written in place instead (its space reserved first, then written and flushed) when it has
// more than one hard link, when the folder refuses new files but the file itself may be written, or
// when its owner or group could not be given to a new file.
// A file that may not be written (no write permission, or no write bit at all: the user's read-only
// mark, which holds for root too) and a name that is not a regular file are refused untouched. On any
// failure the old file is as it was and no temporary file stays behind.
// When this program holds the advisory lock of the file (persist/file_lock.h), the new file is locked
// before it takes the name, so that the name is never unlocked.

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <vector>

enum class ReplaceResult {
    written,
    notWritable, // the file exists and may not be written
    notRegular,  // the name holds a folder, a FIFO, a device or a socket
    taken,       // createNewFile only: something already has that name
    failed,      // anything else, errno says why (a full disk, a missing folder, an I/O error)
};

// Whether a file that exists, of status `info`, may be written: write permission, and at least one
// write bit (a file nobody may write is the user's read-only mark, which root honours here too).
bool mayWriteFile(const std::string& path, const struct stat& info);

// Writes `size` bytes as the new content of `path`, creating the file when it does not exist.
ReplaceResult replaceFile(const std::string& path, const uint8_t* bytes, size_t size);
// The same, true only when written.
bool replaceFileContents(const std::string& path, const uint8_t* bytes, size_t size);

// Writes a new file at `path` only when nothing has that name (not even a dangling link); the name is
// taken and filled in one step, so that no other file is ever overwritten. Through createUnderFreeName
// (persist/free_name.h) for the files a conversion makes beside the user's own.
ReplaceResult createNewFile(const std::string& path, const uint8_t* bytes, size_t size);

// The same replacement for content made a piece at a time, too large to be held in memory (a trace, a
// sound recording). open() checks the target as replaceFile does before anything is written; the
// pieces go to the unnamed new file as they come (a file that must be written in place gathers them in
// an unnamed file of the system's temporary folder); commit() gives the whole its place. Until then the
// old file is as it was, and a replacement abandoned, failed or killed leaves it so.
class FileReplacement {
  public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    ReplaceResult open(const std::string& path);
    bool isOpen() const { return fd >= 0; }
    // Appends bytes; a failure (a full disk) is kept and reported by commit().
    void write(const uint8_t* bytes, size_t size);
    // Writes over bytes written before, at `offset` (a header finished at the end).
    void writeAt(uint64_t offset, const uint8_t* bytes, size_t size);
    uint64_t size() const { return length; }
    // The new content takes the place of the old; failed (errno set) when anything could not be written.
    ReplaceResult commit();
    // Drops what was written; the old file stays.
    void abandon();

  private:
    bool flush();

    std::string target;
    int fd = -1;
    std::string name;     // the named fallback's path, where the system has no unnamed files
    bool inPlace = false; // fd is a spool in the temporary folder, copied over the file at commit
    bool existed = false;
    int error = 0; // the first failure's errno
    uint64_t length = 0;
    std::vector<uint8_t> pending;
};

// What the names of the temporary files of writers of `path` start with, folder included; the
// writer's process number and a count follow.
std::string temporaryNamePrefix(const std::string& path);
// Removes the temporary files that writers of `path` killed in the moment between naming one and
// renaming it left beside it (only those of processes that no longer run).
void removeLeftoverTemporaries(const std::string& path);
