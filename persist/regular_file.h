#pragma once
// Opening the files the user names, which may name anything: a folder, a FIFO that nobody writes to, a
// device. Only a regular file is ever opened for its content, and finding out never blocks.

#include <cstddef>
#include <cstdint>
#include <string>

// Opens `path` for reading when it names a regular file (a symbolic link is followed). Returns the
// descriptor, with the file's size in `size`; -1 for anything else, with errno set (ENOENT: nothing of
// that name; EINVAL: something that is not a regular file).
int openRegularFile(const std::string& path, int64_t& size);
// Reads exactly `size` bytes; false on a read error or when the file ends first.
bool readExactly(int fd, uint8_t* bytes, size_t size);
