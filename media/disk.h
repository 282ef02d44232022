#pragma once
// The floppy drives. On the real MO5 a disk controller cartridge carries a ROM whose routines drive the
// drive hardware: step to a track, read or write one sector, format a face, initialise the drives. The
// disk operating system calls those routines with its parameter block at 0x2048 (operation, unit, track,
// sector, buffer address) and reads the outcome back from the status byte 0x204E and the carry flag.
//
// Here no controller hardware is emulated. The controller ROM is patched at every hard reset so that
// those four routines start with a service opcode and return at once; the services below do the work on
// one disk image held wholly in memory, with the same parameters and results. All units (each face of a
// drive is a unit, 0 to 3) live in that one image, one after the other. Timing, head movement, sector
// headers, gaps and CRCs do not exist: a sector is there as soon as it is asked for.
//
// Images are raw sectors without a header (".fd", ".qd"); their length tells their kind: a quick disk
// (up to 400 sectors of 128 bytes, addressed by a sector number through the quick-disk table), single
// density (128-byte sectors) or double density (256-byte sectors), both addressed by unit, track and
// sector. SAP archives (".sap") are converted to a raw image beside them before they are mounted.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The in-memory image holds four units of 320 KiB (80 tracks of 16 sectors of 256 bytes).
constexpr int32_t diskBufferSize = 1310720;
constexpr int sectorsPerTrack = 16;
constexpr int diskUnits = 4;
constexpr int quickDiskSectors = 400;
constexpr int quickDiskLength = quickDiskSectors * 128; // 51,200 bytes
// The file lengths at which an image is taken as single, then double density.
constexpr int32_t singleDensityLength = 81920;
constexpr int32_t doubleDensityLength = 163840;

// What the image is, as its length at mounting says (kindNone: no image to serve).
enum DiskKind : int32_t { kindNone = -1, kindQuickDisk = 0, kindSingleDensity = 1, kindDoubleDensity = 2 };

struct DiskImage {
    uint8_t data[diskBufferSize]; // the image; zero past `length`
    int32_t length = 0;           // bytes of image in data, at most diskBufferSize
    int32_t kind = kindNone;
    int32_t sectorSize = 256;   // 128 or 256
    int32_t blocksPerUnit = 0;  // 80 or 160, from the controller ROM at the last track/sector request
    int32_t unit = 0;           // of the current request
    int32_t track = 0;          // of the current request
    int32_t sector = 0;         // of the current request; 1..400 for a quick disk
    int32_t bufferAddress = 0;  // emulated address of the next byte moved
    int32_t writeProtected = 1; // 1: writes and formats refused
    int32_t modified = 0;       // 1: data differs from the file
    int32_t oversized = 0;      // 1: the file is longer than the buffer; it stays write-protected
};

extern DiskImage diskImage;

// The disk slot names a mounted image.
bool diskMounted();
// The drives as at start-up: no image, write-protected, every field at its initial value.
void resetDiskImage();

// The four services of the patched controller routines (0x11F3..0x11F6). They read their parameters from
// the parameter block and report through 0x204E and the carry flag.
void diskInitService();
void diskFormatService();
void diskReadService();
void diskWriteService();

// The physical sector (1..400) of a quick disk's sector number n (1..400); 0 for any other n.
int quickDiskPhysicalSector(int n);
// The kind and sector size of an image of `fileLength` bytes under the selected controller (a new, empty
// image takes the controller's own kind).
DiskKind diskKindOfLength(int64_t fileLength);

// Mounting. Every mount writes the current image back first.
// interactive 1 (the Load button): asks for a file, then mounts it as mountDiskFile does.
// interactive 0 (a hard reset): mounts again, without a word, the image named in the disk slot; the write
// protection keeps its value. An image that could not be written back stays in memory as it is.
void mountDisk(int interactive);
// Mounts the file at `path` as the user's choice: a ".sap" archive is converted to a new ".fd" beside it
// first, a name that does not exist becomes a new empty image, and the disk is write-protected.
// An archive that cannot be converted is refused with a warning that says what is wrong with it, and
// the drive keeps the disk it had. The other refusals (a file that cannot be read, a path too long for
// the settings) post row 117 and leave the slot empty. Returns whether an image is mounted now.
bool mountDiskFile(const std::string& path);
// After a snapshot has put the image back in memory as the slot's file held it: not modified, and
// write-protected when that file is longer than the buffer, as its mount leaves it.
void settleRestoredDisk();
// Writes back, then forgets the disk. When the image could not be written back, the user is asked
// whether to drop it; Cancel keeps it mounted.
void unmountDisk();
// Saves the image to its file when it was modified, through the one safe file replacement. False when it
// could not be written; `modified` then stays set. Posts nothing: callers tell the user as fits.
bool writeBackDisk();
// The write-enable box: `protect` 0 allows writing. An image longer than the buffer cannot be written
// back whole: allowing writes to it is refused with row 117 and false. Writing is allowed only with the
// lock of the file (persist/file_lock.h): when another program holds it, the disk stays protected, row
// 461 says why, and the result is false. Every mount that leaves the disk writable takes the lock so.
bool setDiskWriteProtected(int protect);

// The file name (not its folder) ends in ".sap", in any case.
bool namesSapArchive(const std::string& path);
// The first bytes of a file are a SAP archive's header (its format byte, then its signature).
bool startsAsSapArchive(const uint8_t* bytes, size_t size);
// What can be wrong with a file named as a SAP archive.
enum class SapProblem {
    none,
    missing,       // no file of that name
    folder,        // a folder of that name
    notRegular,    // a FIFO, a device
    unreadable,    // it cannot be read
    empty,         // nothing in it
    notArchive,    // no SAP archive's header
    unknownFormat, // an archive of a format other than the two of the MO5's floppy faces
    cutShort,      // sectors missing at its end
    unwritable,    // its image could not be written beside it
};
// Reads the SAP archive at `path` and gives the raw image of its sectors; nothing is written.
SapProblem readSapImage(const std::string& path, std::vector<uint8_t>& image);
// Writes the image of the archive at `path` beside it, under the first name that does not exist (the
// archive's name in lower case, "name.fd", "name-1.fd", ...) unless one on the way holds that very image
// (an earlier conversion's copy, taken again), and makes `path` name it. False, with `path` unchanged,
// when no image could be made.
bool placeSapImage(std::string& path, const std::vector<uint8_t>& image);
