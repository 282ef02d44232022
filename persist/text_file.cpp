#include "persist/text_file.h"

#include <cerrno>
#include <cstdint>
#include <unistd.h>
#include <utility>

#include "persist/regular_file.h"

TextFileRead readTextFile(const std::string& path, size_t maxBytes, std::string& text) {
    int64_t size = 0;
    const int fd = openRegularFile(path, size);
    if (fd < 0)
        return checkOfOpenError(errno) == FileCheck::missing ? TextFileRead::missing
                                                             : TextFileRead::unreadable;
    if (size < 0 || uint64_t(size) > maxBytes) {
        ::close(fd);
        return TextFileRead::tooLarge;
    }
    std::string content(size_t(size), '\0');
    const bool whole = readExactly(fd, reinterpret_cast<uint8_t*>(content.data()), content.size());
    ::close(fd);
    if (!whole) return TextFileRead::unreadable;
    text = std::move(content);
    return TextFileRead::read;
}
