/*
 * Builds a SAP image in memory with predictable sector contents, optionally cut short at the end.
 */
#include "tests/support/sap_builder.h"

#include <algorithm>
#include <string>

std::vector<uint8_t> sapArchive(int format, size_t dropped) {
    const int sectorSize = format == 1 ? 256 : 128;
    const int sectors = (format == 1 ? 80 : 40) * 16;
    std::vector<uint8_t> archive(66, 0);
    archive[0] = uint8_t(format);
    const std::string signature = "SYSTEME D'ARCHIVAGE PUKALL S.A.P.";
    std::copy(signature.begin(), signature.end(), archive.begin() + 1);
    for (int s = 0; s < sectors; ++s) {
        // Tracks count from 0 but sectors from 1: s = 17 gives track 1, sector 2.
        archive.insert(archive.end(), {uint8_t(format), 0, uint8_t(s / 16), uint8_t(s % 16 + 1)});
        // The sum wraps to a byte: sector 1, byte 255 gives 0, stored as 0xB3.
        for (int i = 0; i < sectorSize; ++i)
            archive.push_back(uint8_t((s + i) ^ 0xB3));
        archive.insert(archive.end(), {0xAA, 0x55});
    }
    archive.resize(archive.size() - dropped);
    return archive;
}
