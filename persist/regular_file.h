#pragma once
// Opening the files the user names, which may name anything: a folder, a FIFO that nobody writes to, a
// device. Only a regular file is ever opened for its content, and finding out never blocks.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Opens `path` for reading when it names a regular file (a symbolic link is followed). Returns the
// descriptor, with the file's size in `size`; -1 for anything else, with errno set (ENOENT: nothing of
// that name; EINVAL: something that is not a regular file).
int openRegularFile(const std::string& path, int64_t& size);
// The same as a stream for reading ("rb"); null with errno set as above.
std::FILE* openRegularStream(const std::string& path, int64_t& size);
// Reads exactly `size` bytes; false on a read error or when the file ends first.
bool readExactly(int fd, uint8_t* bytes, size_t size);
// The whole content of the regular file `path` into `bytes`, when it holds at most `limit` bytes (a
// larger one is not read at all). False with errno set as openRegularFile sets it, EFBIG for a larger
// file, or EIO when it cannot be read whole. The file's size goes to `size` when given, a larger one's
// too. `bytes` is left alone unless the file is read.
bool readRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
                     int64_t* size = nullptr);
// The first bytes of the regular file `path`, all of them up to `limit`, into `bytes` (a file that has
// only a head worth reading, or takes no more than a buffer holds). False with errno set as
// openRegularFile sets it, or EIO when they cannot be read. The size as above.
bool readFileStart(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
                   int64_t* size = nullptr);

enum class FileCheck {
    regular,    // a regular file (after following links)
    missing,    // nothing of that name, or a folder on the way is missing
    notRegular, // a folder, a FIFO, a device, a socket
    unreadable, // there, but it cannot be opened for reading
};
// What `path` names, told by stat alone: nothing is opened.
FileCheck checkRegularFile(const std::string& path);
// The same, with the size of a regular file in `size`.
FileCheck checkRegularFile(const std::string& path, int64_t& size);
// What the errno of a failed openRegularFile means.
FileCheck checkOfOpenError(int error);

// Opens `path` for appending, creating it when nothing has that name, only when it is (then) a regular
// file that may be written: a FIFO is never waited on, and a file with no write bit at all (the user's
// read-only mark) is refused even to root. Returns the descriptor, with the file's size before anything
// is appended in `size`; -1 with errno set (EINVAL: not a regular file; EACCES: read-only).
int openForAppending(const std::string& path, int64_t& size);

// True when `path` names a folder (after following links); what the messages about a name that is not
// a regular file tell apart from the rest (a FIFO, a device).
bool namesFolder(const std::string& path);

// Makes an empty file of that name when nothing has it yet; never opens, truncates or waits on what is
// there. True when the name then holds a regular file.
bool createFileIfMissing(const std::string& path);
