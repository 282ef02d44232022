#include "media/listing.h"

#include <string>

#include "media/tape.h"
#include "persist/free_name.h"
#include "persist/media_slots.h"
#include "persist/replace_file.h"

std::vector<uint8_t> listingBuffer;

namespace {

constexpr int leaderBytes = 15;
constexpr int blockHeader = 0x00, blockData = 0x01, blockEnd = 0xFF;
constexpr size_t dataPerBlock = 254;
constexpr int32_t firstCapacity = 1024;
constexpr const char* listingMark = ".TXT"; // looked for in the upper-cased name
constexpr const char* tapeSuffix = ".k7";

// One block as the MO5 monitor writes it: leader, synchronisation, type, length, data, checksum.
void storeBlock(int type, const uint8_t* bytes, size_t count) {
    for (int i = 0; i < leaderBytes; ++i)
        storeTapeByte(0x01);
    storeTapeByte(0x3C);
    storeTapeByte(0x5A);
    storeTapeByte(type);
    storeTapeByte(int((count + 2) & 0xFF));
    int sum = 0;
    for (size_t i = 0; i < count; ++i) {
        storeTapeByte(bytes[i]);
        sum += bytes[i];
    }
    storeTapeByte(-sum & 0xFF);
}

std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

// The slot's name loses everything after ".txt" and gets ".k7"; returns the upper-cased name it had.
std::string renameToK7() {
    std::string& fileName = mediaSlots.tape.fileName;
    const std::string upper = upperCase(fileName);
    const size_t dot = upper.find(listingMark);
    if (dot != std::string::npos) fileName = fileName.substr(0, dot + 1) + "k7";
    return upper;
}

// Eight bytes from the old upper-cased name, as far as the new name reaches; the MO5 accepts no byte
// below '0' or above 0x7F in a name, so the dot, blanks, punctuation and accents become blanks.
void tapeFileName(const std::string& upper, size_t newLength, uint8_t name[8]) {
    for (size_t i = 0; i < 8; ++i) {
        const signed char c = i < newLength ? static_cast<signed char>(upper[i]) : ' ';
        name[i] = uint8_t(c <= 0x2F ? ' ' : c);
    }
}

} // namespace

bool isListingName(const std::string& fileName) {
    return upperCase(fileName).find(listingMark) != std::string::npos;
}

ListingSave saveConvertedListing() {
    const TapeImage& t = tapeImage;
    MediaSlot& slot = mediaSlots.tape;
    // The slot holds the converted name, "prog.k7": its stem is where the numbering starts.
    const std::string stem = slot.fileName.substr(0, slot.fileName.size() - std::string(tapeSuffix).size());
    std::string name;
    const ReplaceResult result =
        createUnderFreeName(slot.directory, stem, tapeSuffix, t.data.data(), size_t(t.length), name);
    if (result == ReplaceResult::taken) return ListingSave::nowhere;
    slot.fileName = name;
    tapeImage.modified = result == ReplaceResult::written ? 0 : 1;
    return result == ReplaceResult::written ? ListingSave::saved : ListingSave::unsaved;
}

void convertListing() {
    startTapeImage(firstCapacity);
    const std::string upper = renameToK7();

    uint8_t header[14];
    tapeFileName(upper, mediaSlots.tape.fileName.size(), header);
    header[8] = 'B', header[9] = 'A', header[10] = 'S';
    header[11] = 0x00; // BASIC program
    header[12] = 0xFF; // saved as text
    header[13] = 0xFF;
    storeBlock(blockHeader, header, sizeof header);

    // Line feeds go: the MO5 ends a line with a carriage return alone.
    uint8_t block[dataPerBlock];
    size_t count = 0;
    const size_t listingLength = size_t(tapeImage.listingLength);
    for (size_t i = 0; i < listingLength && i < listingBuffer.size(); ++i) {
        if (listingBuffer[i] == 0x0A) continue;
        block[count++] = listingBuffer[i];
        if (count == dataPerBlock) {
            storeBlock(blockData, block, count);
            count = 0;
        }
    }
    if (count > 0) storeBlock(blockData, block, count);
    storeBlock(blockEnd, nullptr, 0);

    listingBuffer.clear();
    listingBuffer.shrink_to_fit();
    tapeImage.position = 0;
}
