// The counter and the catalogue that the removable-media window shows for the tape.

#include <cstdio>
#include <cstring>

#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "ui/code_page.h"
#include "ui/message_table.h"

namespace {

constexpr int rowDeviceOff = 217;
constexpr int rowNoTape = 218;
constexpr int rowEmptyTape = 219;

// The end of a leader, the two synchronisation bytes and block type 0: an MO5 file header block.
constexpr uint8_t headerMark[] = {0x01, 0x01, 0x01, 0x3C, 0x5A, 0x00};
constexpr int nameOffset = 7;        // from the start of the mark: length byte, then the name
constexpr int extensionOffset = 15;  // after the 8 name bytes
constexpr int leaderBeforeMark = 13; // leader bytes of a block that come before the mark
constexpr uint8_t leaderByte = 0x01;
constexpr int32_t shortestListable = 33;
constexpr int lengthOffset = 6;    // from the start of the mark
constexpr int headerLength = 0x10; // the 14 bytes of a file header, plus 2
constexpr int fileTypeOffset = 18; // after the name and the extension

// A field of the header taken as it stands; a zero byte ends it early.
std::string headerField(const uint8_t* bytes, size_t size) {
    const void* zero = std::memchr(bytes, 0, size);
    if (zero) size = size_t(static_cast<const uint8_t*>(zero) - bytes);
    return cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes), size));
}

std::string catalogueLine(int32_t k) {
    const uint8_t* at = tapeImage.data.data() + k;
    char counter[16];
    // Integer division rounds toward zero: headers near the start show block 0.
    std::snprintf(counter, sizeof counter, "%04d : ", (k - leaderBeforeMark) / tapeCounterUnit);
    return counter + headerField(at + nameOffset, 8) + '\t' + headerField(at + extensionOffset, 3);
}

// Where each MO5 file header of the tape starts its mark; none when the catalogue shows a message.
std::vector<int32_t> headerMarks() {
    std::vector<int32_t> marks;
    if (!options.tapeDevice || mediaSlots.tape.fileName.empty()) return marks;
    const int32_t length = tapeImage.length;
    const uint8_t* data = tapeImage.data.data();
    for (int32_t k = 0; k <= length - shortestListable; ++k)
        if (std::memcmp(data + k, headerMark, sizeof headerMark) == 0) marks.push_back(k);
    return marks;
}

} // namespace

std::vector<std::string> showTapeCounter() {
    if (!options.tapeDevice) return {};
    char counter[16];
    std::snprintf(counter, sizeof counter, "%04d", tapeImage.position / tapeCounterUnit);
    return {counter};
}

int tapeFirstFileType() {
    const int32_t length = tapeImage.length;
    const uint8_t* data = tapeImage.data.data();
    for (int32_t k = 0; k + fileTypeOffset < length; ++k) {
        if (std::memcmp(data + k, headerMark, sizeof headerMark) == 0 &&
            data[k + lengthOffset] == headerLength)
            return data[k + fileTypeOffset];
    }
    return -1;
}

std::vector<std::string> listTapeCatalogue() {
    if (!options.tapeDevice) return {msg(rowDeviceOff)};
    if (mediaSlots.tape.fileName.empty()) return {msg(rowNoTape)};
    std::vector<std::string> lines;
    for (const int32_t k : headerMarks())
        lines.push_back(catalogueLine(k));
    if (lines.empty()) lines.push_back(msg(rowEmptyTape));
    return lines;
}

std::vector<int32_t> tapeCataloguePositions() {
    std::vector<int32_t> positions;
    // The whole leader before the synchronisation bytes belongs to the file's first block: the ROM finds
    // the file from its first byte.
    const uint8_t* data = tapeImage.data.data();
    for (int32_t k : headerMarks()) {
        while (k > 0 && data[k - 1] == leaderByte)
            --k;
        positions.push_back(k);
    }
    return positions;
}
