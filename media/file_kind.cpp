#include "media/file_kind.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "media/disk.h"
#include "media/listing.h"
#include "persist/media_slots.h"
#include "persist/regular_file.h"
#include "persist/snapshot.h"
#include "ui/code_page.h"
#include "ui/main_services.h"
#include "ui/message_table.h"

namespace {

constexpr int rowSentence = 490;      // "This is %s, not %s."
constexpr int firstKindRow = 491;     // the kinds from FileKind::empty on, one row each
constexpr int firstMediumRow = 501;   // the media in MediumKind's order: also the rows of their warnings
constexpr int rowNothingLoaded = 509; // the warnings' last line

// A part of a signature: these bytes at this offset. A kind is recognised when all its parts are there.
struct SignaturePart {
    FileKind kind;
    size_t offset;
    const char* bytes;
    size_t length;
};
constexpr SignaturePart signatures[] = {
    {FileKind::wavSound, 0, "RIFF", 4},
    {FileKind::wavSound, 8, "WAVE", 4},
    {FileKind::pngPicture, 0, "\x89PNG\r\n\x1A\n", 8},
    {FileKind::jpegPicture, 0, "\xFF\xD8\xFF", 3},
    {FileKind::gifPicture, 0, "GIF8", 4}, // GIF87a, GIF89a
    {FileKind::gifPicture, 5, "a", 1},
    {FileKind::zipArchive, 0, "PK\x03\x04", 4},
};

bool holds(const uint8_t* bytes, size_t size, size_t offset, const char* expected, size_t length) {
    return size >= offset + length && std::memcmp(bytes + offset, expected, length) == 0;
}

uint32_t little32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// Lines: every byte a character of a text or a line end (in UTF-8, or in code page 1252, whose five
// unused bytes no text holds), and a line end at least. A run of one printable byte, as a test's filler
// or an erased medium, is no text.
// The first byte that is not is found at once in a medium's image, however large.
bool isText(const uint8_t* bytes, size_t size) {
    bool lineEnd = false, unusedInCp1252 = false;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = bytes[i];
        if (b == '\n' || b == '\r') {
            lineEnd = true;
        } else if ((b < 0x20 && b != '\t' && b != '\f') || b == 0x7F) {
            return false;
        }
        unusedInCp1252 |= b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    }
    return lineEnd &&
           (!unusedInCp1252 || isValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes), size)));
}

// What the content is, as far as it says; FileKind::unknown for anything else (a medium among them).
FileKind kindOf(const uint8_t* bytes, size_t size, bool whole) {
    if (size == 0) return whole ? FileKind::empty : FileKind::unknown;
    for (const SignaturePart& first : signatures) {
        bool all = true;
        for (const SignaturePart& part : signatures)
            if (part.kind == first.kind)
                all = all && holds(bytes, size, part.offset, part.bytes, part.length);
        if (all) return first.kind;
    }
    // "BM" alone could begin anything: a picture's header gives the file's own size after it.
    if (whole && holds(bytes, size, 0, "BM", 2) && size >= 6 && little32(bytes + 2) == size)
        return FileKind::bmpPicture;
    if (startsAsSapArchive(bytes, size)) return FileKind::sapArchive;
    if (size >= 4 && little32(bytes) == uint32_t(snapshotFormatWord)) return FileKind::snapshot;
    if (whole && isText(bytes, size)) return FileKind::text;
    return FileKind::unknown;
}

// The kinds each medium may be: its own, and nothing for the blank media.
bool mayBe(MediumKind medium, FileKind kind) {
    switch (medium) {
    case MediumKind::tape:
    case MediumKind::disk: return kind == FileKind::empty; // a blank tape, a new disk
    case MediumKind::listing: return kind == FileKind::empty || kind == FileKind::text;
    // An empty archive or cartridge has a warning of its own.
    case MediumKind::sapArchive: return kind == FileKind::empty || kind == FileKind::sapArchive;
    case MediumKind::cartridge: return kind == FileKind::empty;
    case MediumKind::sdCard: return kind == FileKind::empty;
    case MediumKind::snapshot: return kind == FileKind::snapshot;
    // Memory may hold anything, a text too: only a signature tells.
    case MediumKind::ramFile: return kind == FileKind::text;
    }
    return true;
}

struct ForeignFile {
    FileKind kind = FileKind::unknown;
    std::string name;
};
ForeignFile foreignFiles[mediumKindCount];

std::string fileNameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

} // namespace

FileKind foreignKind(MediumKind medium, const uint8_t* bytes, size_t size, bool whole) {
    const FileKind kind = kindOf(bytes, size, whole);
    return kind == FileKind::unknown || mayBe(medium, kind) ? FileKind::unknown : kind;
}

FileKind foreignKindOfFile(MediumKind medium, const std::string& path) {
    // A text is told from a text file's size; beyond, the signatures at the start tell.
    constexpr size_t wholeUpTo = 1 << 20;
    int64_t size = 0;
    std::vector<uint8_t> bytes;
    if (!readFileStart(path, wholeUpTo, bytes, &size)) return FileKind::unknown;
    return foreignKind(medium, bytes.data(), bytes.size(), uint64_t(size) <= wholeUpTo);
}

std::string foreignKindText(FileKind kind, MediumKind medium, int language) {
    const int kindRow = firstKindRow + int(kind) - int(FileKind::empty);
    const int mediumRow = firstMediumRow + int(medium);
    char text[512];
    std::snprintf(text, sizeof text, messageText(rowSentence, language), messageText(kindRow, language),
                  messageText(mediumRow, language));
    return text;
}

void tellForeignFile(MediumKind medium, FileKind kind, const std::string& path) {
    foreignFiles[int(medium)] = {kind, fileNameOf(path)};
    postWarning(firstMediumRow + int(medium));
}

std::string foreignFileWarning(int row, int language) {
    const int medium = row - firstMediumRow;
    if (medium < 0 || medium >= mediumKindCount || foreignFiles[medium].kind == FileKind::unknown) return {};
    const ForeignFile& file = foreignFiles[medium];
    // A name is bytes: one that is not UTF-8 is shown as the Western code page would.
    const std::string name = isValidUtf8(file.name) ? file.name : cp1252ToUtf8(file.name);
    return name + "\n" + foreignKindText(file.kind, MediumKind(medium), language) + "\n" +
           messageText(rowNothingLoaded, language);
}

std::string lastForeignFileText(MediumKind medium, int language) {
    return foreignKindText(foreignFiles[int(medium)].kind, medium, language);
}

MediumKind mediumOfSlotFile(int slot, const std::string& path) {
    switch (slot) {
    case slotTape: return isListingName(lowerCaseFileName(path)) ? MediumKind::listing : MediumKind::tape;
    case slotDisk: return namesSapArchive(path) ? MediumKind::sapArchive : MediumKind::disk;
    case slotCartridge: return MediumKind::cartridge;
    default: return MediumKind::sdCard;
    }
}
