// SAP archives: a 66-byte header, then every sector of one disk face in image order, each as a record of
// a 4-byte sector header, the data bytes stored XOR 0xB3, and a 2-byte CRC. Format 1 holds 80 tracks of
// 256-byte sectors (a double-density image), format 2 holds 40 tracks of 128-byte sectors (single
// density). The sector headers and the CRCs are not needed to rebuild the image and are not checked.

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "media/disk.h"
#include "persist/free_name.h"
#include "persist/media_slots.h"
#include "persist/regular_file.h"
#include "persist/replace_file.h"

namespace {

constexpr char signature[] = "SYSTEME D'ARCHIVAGE PUKALL S.A.P.";
constexpr size_t signatureLength = sizeof signature - 1; // 33 bytes after the format byte
constexpr size_t headerSize = 66;
constexpr size_t sectorHeaderSize = 4;
constexpr size_t crcSize = 2;
constexpr uint8_t dataMask = 0xB3;

struct SapFormat {
    int formatByte;
    int tracks;
    int sectorSize;
};
constexpr SapFormat formats[] = {
    {0x01, 80, 256},
    {0x02, 40, 128},
};

const SapFormat* formatOf(int formatByte) {
    for (const SapFormat& f : formats)
        if (f.formatByte == formatByte) return &f;
    return nullptr;
}

// The sector records of the archive, and its format; or what is wrong with it.
SapProblem readRecords(int fd, int64_t size, std::vector<uint8_t>& records, const SapFormat*& format) {
    if (size == 0) return SapProblem::empty;
    uint8_t header[headerSize];
    if (size < int64_t(headerSize)) return SapProblem::notArchive;
    if (!readExactly(fd, header, headerSize)) return SapProblem::unreadable;
    if (!startsAsSapArchive(header, headerSize)) return SapProblem::notArchive;
    format = formatOf(header[0]);
    if (!format) return SapProblem::unknownFormat;
    const size_t recordCount = size_t(format->tracks) * sectorsPerTrack;
    const size_t recordSize = sectorHeaderSize + size_t(format->sectorSize) + crcSize;
    records.resize(recordCount * recordSize);
    if (size < int64_t(headerSize + records.size())) return SapProblem::cutShort;
    return readExactly(fd, records.data(), records.size()) ? SapProblem::none : SapProblem::unreadable;
}

std::vector<uint8_t> imageOf(const std::vector<uint8_t>& records, const SapFormat& format) {
    const size_t sectorSize = size_t(format.sectorSize);
    const size_t recordSize = sectorHeaderSize + sectorSize + crcSize;
    const size_t sectors = records.size() / recordSize;
    std::vector<uint8_t> image(sectors * sectorSize);
    for (size_t s = 0; s < sectors; ++s) {
        const uint8_t* data = records.data() + s * recordSize + sectorHeaderSize;
        for (size_t i = 0; i < sectorSize; ++i)
            image[s * sectorSize + i] = data[i] ^ dataMask;
    }
    return image;
}

} // namespace

bool startsAsSapArchive(const uint8_t* bytes, size_t size) {
    return size > signatureLength && std::memcmp(bytes + 1, signature, signatureLength) == 0;
}

bool namesSapArchive(const std::string& path) {
    return fileNameHasExtension(path, ".sap");
}

SapProblem readSapImage(const std::string& path, std::vector<uint8_t>& image) {
    int64_t size = 0;
    const int fd = openRegularFile(path, size);
    if (fd < 0) {
        switch (checkOfOpenError(errno)) {
        case FileCheck::missing: return SapProblem::missing;
        case FileCheck::notRegular: return namesFolder(path) ? SapProblem::folder : SapProblem::notRegular;
        default: return SapProblem::unreadable;
        }
    }
    std::vector<uint8_t> records;
    const SapFormat* format = nullptr;
    const SapProblem problem = readRecords(fd, size, records, format);
    close(fd);
    if (problem == SapProblem::none) image = imageOf(records, *format);
    return problem;
}

bool placeSapImage(std::string& path, const std::vector<uint8_t>& image) {
    const size_t split = path.rfind('/') + 1; // 0 without a folder
    const std::string folder = path.substr(0, split);
    const std::string name = lowerCaseFileName(path);
    // Never over an image of the same name that differs: it may hold what was written since an earlier
    // conversion. One that holds the very image is the copy an earlier conversion made, and is taken.
    std::string imageName;
    if (createUnderFreeName(folder, name.substr(0, name.size() - 4), ".fd", image.data(), image.size(),
                            imageName) != ReplaceResult::written)
        return false;
    path = folder + imageName;
    return true;
}
