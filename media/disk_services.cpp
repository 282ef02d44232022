// The sector services of the patched controller routines: drive initialisation, format, read and write.

#include <algorithm>
#include <cstring>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "host/host.h"
#include "machine/firmware.h"
#include "machine/roms.h"
#include "media/disk.h"
#include "persist/options.h"
#include "ui/main_services.h"
#include "ui/status_bar.h"

namespace {

constexpr int rowNoController = 116;
constexpr int rowFormatQuestion = 130;

// The disk operating system's parameter block.
constexpr int atOperation = 0x2048;
constexpr int atUnit = 0x2049;
constexpr int atTrackHigh = 0x204A;
constexpr int atTrack = 0x204B;
constexpr int atSector = 0x204C; // for a quick disk, the high byte of the sector number
constexpr int atSectorLow = 0x204D;
constexpr int atStatus = 0x204E;
constexpr int atBufferHigh = 0x204F;
constexpr int atBufferLow = 0x2050;
constexpr int atDensity = 0x2058;
constexpr int atDriveTable = 0x208E;

// A controller whose ROM has this byte at 0xA001 drives 40-track units (80 blocks of 8 sectors).
constexpr int signatureAddress = 0xA001;
constexpr int fortyTrackSignature = 0x4B;
constexpr int sectorsPerBlock = 8;

// The status codes the services leave at 0x204E.
enum DiskError : int {
    errorProtected = 0x01, // write or format while protected; format declined
    errorTrack = 0x02,
    errorSector = 0x04,
    errorNoDisk = 0x10, // drives off or no image
    errorUnit = 0x40,
    errorBeyondImage = 0x80, // read of a sector the image does not reach
};

// Values written by the initialisation service, by density.
constexpr uint8_t driveTable[] = {0x00, 0x00, 0x04, 0x00};

// Formatting marks, as a fresh disk has them.
constexpr uint8_t freshSector = 0xE5;
constexpr uint8_t erased = 0xFF;
constexpr uint8_t reservedBlock = 0xFE;
constexpr int directoryTrack = 20;
constexpr int allocationSector = 2; // sector 2 of the directory track holds the allocation table

void setCarry() {
    cpu.CC |= ccC;
}
void clearCarry() {
    cpu.CC &= ~ccC;
}

// A failed request: the code at 0x204E and the carry set.
bool fail(int code) {
    writeByte(atStatus, code);
    setCarry();
    return false;
}

enum class Request { transfer, format };

// The checks a read, a write and a format share; fills unit, track, sector, bufferAddress and
// blocksPerUnit from the parameter block. The caller has read the unit.
bool checkRequest(Request request) {
    DiskImage& d = diskImage;
    if (!options.diskDrives) return fail(errorNoDisk);
    if (!diskMounted()) {
        d.kind = kindNone;
        return fail(errorNoDisk);
    }
    // The built-in firmware's disk calls come here without a controller ROM: nothing is missing then.
    if (options.controller == 0 && !builtinFirmwareInstalled) postWarning(rowNoController);
    d.bufferAddress = readByte(atBufferHigh) << 8 | readByte(atBufferLow);
    if (d.kind == kindQuickDisk) {
        d.unit = 0;
        d.track = 0;
        d.sector = readByte(atSector) << 8 | readByte(atSectorLow);
        if (request == Request::transfer && quickDiskPhysicalSector(d.sector) == 0) return fail(errorSector);
        blinkDiskActivity();
        return true;
    }
    if (d.unit >= diskUnits) return fail(errorUnit);
    const int previousTrack = d.track;
    if (readByte(atTrackHigh) != 0) return fail(errorTrack);
    d.track = readByte(atTrack);
    d.sector = readByte(atSector);
    d.blocksPerUnit = readByte(signatureAddress) == fortyTrackSignature ? 80 : 160;
    if (request == Request::transfer) {
        // A block is half a track: a 40-track unit ends at track 39, not in the next unit.
        if (d.track >= d.blocksPerUnit / 2) return fail(errorTrack);
        if (d.sector < 1 || d.sector > sectorsPerTrack) return fail(errorSector);
    }
    if (d.track != previousTrack) blinkDiskActivity();
    return true;
}

// The start of a read or a write: the carry stays set unless the sector moves, and with the drives off
// nothing else is touched.
bool drivesAnswer() {
    setCarry();
    return options.diskDrives || fail(errorNoDisk);
}

int64_t unitSize() {
    return int64_t(diskImage.blocksPerUnit) * sectorsPerBlock * diskImage.sectorSize;
}

// Where the current request's sector starts in the image.
int64_t sectorOffset() {
    const DiskImage& d = diskImage;
    if (d.kind == kindQuickDisk) return int64_t(quickDiskPhysicalSector(d.sector) - 1) * 128;
    return d.unit * unitSize() + (int64_t(d.track) * sectorsPerTrack + d.sector - 1) * d.sectorSize;
}

// A single-density image must stay shorter than a double-density one, or its next mount would read it
// as double density: growing it that far is refused, as a unit the disk does not have (or, for a sector
// of a unit it has, as a track).
bool keepsItsKind(int64_t end, Request request) {
    const DiskImage& d = diskImage;
    if (d.kind != kindSingleDensity || end < doubleDensityLength) return true;
    const bool wholeUnit = request == Request::format || d.unit * unitSize() >= doubleDensityLength;
    return fail(wholeUnit ? errorUnit : errorTrack);
}

// The image grows to cover `end`, and never stays shorter than its kind's smallest length: a sector
// written on a new, empty disk must not make it a quick disk at its next mount.
void growTo(int64_t end) {
    DiskImage& d = diskImage;
    int64_t least = end;
    if (d.kind == kindSingleDensity) least = std::max<int64_t>(least, singleDensityLength);
    if (d.kind == kindDoubleDensity) least = std::max<int64_t>(least, doubleDensityLength);
    d.length = int32_t(std::max<int64_t>(d.length, std::min<int64_t>(least, diskBufferSize)));
}

// The units of a quick disk are not its layout: the whole disk is erased.
void formatQuickDisk() {
    DiskImage& d = diskImage;
    std::memset(d.data, erased, quickDiskLength);
    d.length = std::max(d.length, int32_t(quickDiskLength));
    d.modified = 1;
    clearCarry();
}

// Every sector of the unit fresh, the directory track erased, and the allocation table marking the
// directory's two blocks and the blocks past the unit's end as taken.
void formatUnit() {
    DiskImage& d = diskImage;
    if (d.kind == kindQuickDisk) {
        formatQuickDisk();
        return;
    }
    const int64_t size = unitSize();
    const int64_t start = d.unit * size;
    if (start + size > diskBufferSize) return;
    if (!keepsItsKind(start + size, Request::format)) return;
    growTo(start + size);
    uint8_t* unit = d.data + start;
    std::memset(unit, freshSector, size_t(size));
    const int trackBytes = sectorsPerTrack * d.sectorSize;
    std::memset(unit + directoryTrack * trackBytes, erased, size_t(trackBytes));
    uint8_t* table = unit + directoryTrack * trackBytes + (allocationSector - 1) * d.sectorSize;
    table[0] = 0x00;
    table[1 + 2 * directoryTrack] = reservedBlock;
    table[2 + 2 * directoryTrack] = reservedBlock;
    for (int b = d.blocksPerUnit + 1; b < d.sectorSize; ++b)
        table[b] = reservedBlock;
    d.modified = 1;
    clearCarry();
}

} // namespace

int quickDiskPhysicalSector(int n) {
    if (n < 1 || n > quickDiskSectors) return 0;
    const int g = (n - 1) / 4;
    const int r = (n - 1) % 4;
    if (r == 0) {
        if (g < 80) return 321 + g;
        if (g < 96) return 17 + (g - 80);
        return 1 + (g - 96);
    }
    // The other three sectors of a group, by r = 1, 2, 3.
    static constexpr int firstGroups[3] = {33, 225, 129};
    static constexpr int middleGroups[3] = {305, 209, 113};
    static constexpr int lateGroups[3] = {241, 145, 49};
    static constexpr int lastGroups[3] = {9, 5, 13};
    if (g < 16) return firstGroups[r - 1] + g;
    if (g < 80) return middleGroups[r - 1] - 16 * ((g - 16) / 16) + (g - 16) % 16;
    if (g < 96) return lateGroups[r - 1] + (g - 80);
    return lastGroups[r - 1] + (g - 96);
}

void diskInitService() {
    for (int i = 0; i < 4; ++i)
        writeByte(atDriveTable + i, driveTable[i]);
    setCarry();
    if (!options.diskDrives || !diskMounted()) return;
    const bool doubleDensity = diskImage.kind == kindDoubleDensity;
    writeByte(atDensity, doubleDensity ? 0x00 : 0xFF);
    writeByte(atStatus, doubleDensity ? 0x44 : 0x43);
    clearCarry();
}

void diskReadService() {
    DiskImage& d = diskImage;
    if (!drivesAnswer()) return;
    d.unit = readByte(atUnit);
    // These two controllers read operation 1 from the second unit.
    if (readByte(atOperation) == 1 && (options.controller == cd90351Controller || options.controller == 0))
        d.unit = 1;
    if (!checkRequest(Request::transfer)) return;
    const int64_t offset = sectorOffset();
    if (offset >= d.length) {
        fail(errorBeyondImage);
        return;
    }
    const int64_t end = std::min<int64_t>(offset + d.sectorSize, diskBufferSize);
    for (int64_t i = offset; i < end; ++i) {
        writeByte(d.bufferAddress, d.data[i]);
        d.bufferAddress = (d.bufferAddress + 1) & 0xFFFF;
    }
    clearCarry();
}

void diskWriteService() {
    DiskImage& d = diskImage;
    if (!drivesAnswer()) return;
    d.unit = readByte(atUnit);
    if (!checkRequest(Request::transfer)) return;
    const int64_t offset = sectorOffset();
    if (d.writeProtected) {
        fail(errorProtected);
        return;
    }
    const int64_t end = offset + d.sectorSize;
    if (end > diskBufferSize) return;
    if (!keepsItsKind(end, Request::transfer)) return;
    growTo(end);
    for (int64_t i = offset; i < end; ++i) {
        d.data[i] = uint8_t(readByte(d.bufferAddress));
        d.bufferAddress = (d.bufferAddress + 1) & 0xFFFF;
    }
    d.modified = 1;
    clearCarry();
}

void diskFormatService() {
    DiskImage& d = diskImage;
    if (d.writeProtected) {
        fail(errorProtected);
        return;
    }
    d.unit = readByte(atUnit);
    if (!checkRequest(Request::format)) return;
    writeByte(atStatus, 0);
    setCarry();
    // The question pauses the emulation while it is open.
    if (confirmReboot(rowFormatQuestion) != boxOk) {
        fail(errorProtected);
        return;
    }
    formatUnit();
}
