#include "media/printer.h"

#include <string>

#include "cpu/cpu6809.h"
#include "persist/media_slots.h"

std::FILE* printerFile = nullptr;

namespace {
// The bytes after which the MO5 expects the line on paper.
constexpr int carriageReturn = 13;
constexpr int lineEndAlternative = 0x10;
} // namespace

void closePrinterFile() {
    if (!printerFile) return;
    std::fclose(printerFile);
    printerFile = nullptr;
}

void printerByteService() {
    // Opened for appending in binary: output of every run accumulates, with no line-end translation.
    if (!printerFile) printerFile = std::fopen((startFolder + printerFileName).c_str(), "ab");
    const int byte = cpu.B;
    if (printerFile) {
        std::fputc(byte, printerFile);
        cpu.CC &= ~ccC;
    }
    if (byte == carriageReturn || byte == lineEndAlternative) closePrinterFile();
}
