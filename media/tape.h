#pragma once
// The tape recorder: a K7 image held in memory, read and written byte by byte by the ROM's patched
// tape routines.

#include <cstdint>
#include <string>
#include <vector>

struct TapeImage {
    std::vector<uint8_t> data; // data.size() is the allocated capacity; grows by doubling
    int32_t length = 0;        // bytes of image in data
    int32_t position = 0;      // next byte to read or write, 0..length+1
    int32_t mounted = 0;
    int32_t modified = 0; // data differs from the file
    int32_t writeProtected = 1;
    int32_t bitMask = 0;          // next bit to deliver: 0 (a new byte is needed), then 0x80 ... 1
    int32_t lastByte = 0;         // the byte most recently read by the byte service
    int32_t listingLength = 0;    // size of a BASIC listing being converted
    int32_t fullWarningShown = 0; // the user was told the tape is full, since the last write-back or mount
    // Counts the changes to data (a byte stored, an image loaded, dropped or restored): whatever writes
    // data counts here too, so that the rewind history can share the pages of an image that stayed.
    uint32_t changes = 0;
};

extern TapeImage tapeImage;

// Address of the monitor's tape work byte, which the services keep as the ROM routines would.
constexpr int tapeWorkByte = 0x2045;
// Positions are shown to the user in blocks of this many bytes.
constexpr int tapeCounterUnit = 512;
// The largest image the recorder holds in memory (a long cassette holds well under 1 MiB).
constexpr int32_t maxTapeLength = 16 << 20;

// The three services of the patched ROM routines (0x11F0, 0x11F1, 0x11F2).
void tapeReadBitService();
void tapeReadByteService();
void tapeWriteByteService();

// Writes one byte at the position and advances it, growing the image; false (nothing stored) when the
// image would pass maxTapeLength.
bool storeTapeByte(int byte);
// The image emptied and given `capacity` bytes of buffer; the position is rewound.
void startTapeImage(int32_t capacity);

// Loads the tape named by the tape slot (interactive 0, as a hard reset does) or one the user chooses.
// Every mount rewinds the tape and write-protects it. A path longer than the settings keep is refused. A tape
// that could not be written back is kept: at a hard reset as it is, and before another is loaded the user is
// asked whether to drop it.
void mountTape(int interactive);
// Writes back, then empties the recorder. When the image could not be written back, the user is asked
// whether to drop it; Cancel keeps it in the recorder.
void unmountTape();
// Saves the image to its file when it was modified, through persist/replace_file. False when it could
// not be written (a file the user may not write is refused); `modified` then stays set so that the next
// write-back tries again. A hard reset after a failed write-back keeps the image instead of reading the
// file again.
bool writeBackTape();
// The write-enable box: `protect` 0 allows the MO5 to write. Writing is allowed only with the lock of the
// file (persist/file_lock.h): when another program holds it, the tape stays protected, row 460 says why,
// and the result is false.
bool setTapeWriteProtected(int protect);
// Moves the tape, clamped to 0..length.
void setTapePosition(int position);

// The counter line of the removable-media window ("%04d" of the position in 512-byte blocks), or no
// line while the tape device is off.
std::vector<std::string> showTapeCounter();
// The file type byte of the first MO5 file header on the tape (0 BASIC, 1 data, 2 machine code, as the
// header block says it), or -1 when the tape holds no file header.
int tapeFirstFileType();
// The catalogue of the removable-media window: one line per MO5 file header found on the tape, or the
// line telling why there is none. Texts in UTF-8.
std::vector<std::string> listTapeCatalogue();
// Where the tape is to be put to read each file of the catalogue, line by line: the start of its
// header block's leader. Empty when the catalogue shows why it lists nothing.
std::vector<int32_t> tapeCataloguePositions();
