/*
 * Turns the outcome of the checked whole-file read into a TextFileRead, taking the reason for a
 * failure from the errno that the read leaves behind.
 */
#include "persist/text_file.h"

#include <cerrno>
#include <cstdint>
#include <vector>

#include "persist/regular_file.h"

TextFileRead readTextFile(const std::string& path, size_t maxBytes, std::string& text) {
    std::vector<uint8_t> bytes;
    if (readRegularFile(path, maxBytes, bytes)) {
        text.assign(bytes.begin(), bytes.end());
        return TextFileRead::read;
    }
    if (errno == EFBIG) return TextFileRead::tooLarge;
    return checkOfOpenError(errno) == FileCheck::missing ? TextFileRead::missing : TextFileRead::unreadable;
}
