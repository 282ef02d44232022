#pragma once
// Reading a small text file the user names (a symbol file, the breakpoint list) whole, through the
// regular-file check: a folder, a FIFO or a device is never opened for its content.

#include <cstddef>
#include <string>

enum class TextFileRead {
    read,
    missing,    // nothing of that name
    unreadable, // not a regular file, no permission, or a read error
    tooLarge,   // longer than the caller takes
};

// The whole content of `path` into `text` when it is a regular file of at most `maxBytes` bytes;
// `text` is left alone otherwise.
TextFileRead readTextFile(const std::string& path, size_t maxBytes, std::string& text);
