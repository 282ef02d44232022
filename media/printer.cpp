#include "media/printer.h"

#include <string>
#include <unistd.h>

#include "cpu/cpu6809.h"
#include "persist/media_slots.h"
#include "persist/regular_file.h"

std::FILE* printerFile = nullptr;

namespace {
// The bytes after which the MO5 expects the line on paper.
constexpr int carriageReturn = 13;
constexpr int lineEndAlternative = 0x10;

// The file's length when it was opened: what was printed before stays whole.
int64_t lengthBefore = 0;

// Opened for appending in binary: output of every run accumulates, with no line-end translation. A name
// that is not a regular file (a FIFO) or a file marked read-only is not printed to.
std::FILE* openPrinterFile() {
    const int fd = openForAppending(startFolder + printerFileName, lengthBefore);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "ab");
    if (file == nullptr) close(fd);
    return file;
}
} // namespace

void closePrinterFile() {
    if (!printerFile) return;
    // A line that could not be written whole (a full disk) is taken back, so that the file holds whole
    // lines only, as it did.
    if (std::fflush(printerFile) != 0 || std::ferror(printerFile)) {
        [[maybe_unused]] const int cut = ftruncate(fileno(printerFile), off_t(lengthBefore));
    }
    std::fclose(printerFile);
    printerFile = nullptr;
}

void printerByteService() {
    if (!printerFile) printerFile = openPrinterFile();
    const int byte = cpu.B;
    if (printerFile) {
        std::fputc(byte, printerFile);
        cpu.CC &= ~ccC;
    }
    if (byte == carriageReturn || byte == lineEndAlternative) closePrinterFile();
}
