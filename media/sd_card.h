#pragma once
// The SD card and the two interfaces that wire it to the MO5's PIAs.
//
// The hardware: an SD card speaks SPI, a serial bus of a clock, a data line into the card and a data line
// out of it. The MO5 has no SPI controller; the interfaces put those three lines on PIA pins and the
// program drives the bus bit by bit. SDVAN uses the system PIA (data in: bit 6 of port A; clock: bit 3 of
// control register A, the CA2 output; data out: bit 7 of port A), SDVANT the game extension's PIA (data
// in and clock: bits 6 and 5 of port A, written together; data out: bit 7 of port A), and exists only
// with the game extension plugged in. Both drive the same card. The program presents a bit, raises the
// clock (the card samples the bit), lowers it (the card shifts out its next bit), and reads the card's
// bit before the next rise: SPI mode 0, most significant bit first. Commands are six bytes (command,
// four argument bytes, CRC), the first of them starting with a 0 bit; the card answers after them, and
// for a block read sends a start token 0xFE, 512 bytes and two CRC bytes.
//
// The emulation: one card of the standard-capacity kind, addressed in bytes, whose contents are a
// generated 1024-byte header (a minimal FAT volume that holds one file, BOOT.SD) followed by the whole
// ".sd" file, held in memory; the file therefore starts at card byte 1024, block 2. Only the commands
// MO5 software uses are answered (CMD0, 8, 9, 10, 12, 17, 18, 24, 55, 58 and ACMD41); any other gets
// 0xFF. Timing does not exist: a block is there at once, a write has no busy period and no data-response
// token, and CRCs are neither checked nor computed. A command starts at the first 0 bit seen on the data
// line while the card is idle, so a byte boundary is found again after any number of idle clocks. The
// card goes idle as the last byte of an answer is counted and sends ones from the next falling edge on:
// the byte after a one-byte answer is that answer's top bit followed by ones, and so is the last byte
// of a longer answer (the CRC of the CSD and CID registers). The protocol state is not kept in
// snapshots: every program reset resets it, as switching the card's power would.

#include <cstdint>
#include <memory>
#include <string>

#include "persist/options.h"

// The card's own header before the image: card bytes 0..1023.
constexpr int32_t sdHeaderSize = 1024;
// The largest image: the card's length, header included, stays within a 32-bit count.
constexpr int64_t maxSdImageSize = (int64_t(1) << 31) - 1 - sdHeaderSize;
constexpr int sdCommandSize = 6;

struct SdCard {
    std::unique_ptr<uint8_t[]> data;          // the header, then the image; null while no card is mounted
    int32_t length = 0;                       // bytes of data: image + 1024, or 0 without a card
    int32_t modified = 0;                     // a block write stored bytes since the last write-back
    int32_t cardIndex = 0;                    // card offset of the next byte read or written
    uint8_t commandBytes[sdCommandSize] = {}; // command, four argument bytes, CRC
    int32_t commandLength = 0;                // command bytes received, 0..6
    int32_t idle = 1;                         // no command in progress: the card sends 0xFF
    int32_t bitCount = 0;                     // bit position within the current byte, 0..7
    int32_t inputByte = 0xFF;                 // shift register of the bits from the MO5
    int32_t outputByte = 0xFF;                // the byte being sent to the MO5
    int32_t responseCount = 0;                // answer bytes still to send
    int32_t writeCount = 0;                   // bytes of a block write still to receive
    int32_t dataIn = 1;                       // the data line into the card, as last written
    int32_t clockLevel = 0;                   // the clock line, as last written, shared by both interfaces
    // Counts the changes to data (a byte stored, a card mounted, dropped or restored), so that the rewind
    // history can share the pages of an image that stayed as it was without reading it.
    uint32_t changes = 0;
};

extern SdCard sdCard;

// The bus, one line at a time.
inline void sdSetDataIn(int bit) {
    sdCard.dataIn = bit;
}
// A rise of the clock samples the data line, a fall moves on to the next bit and acts on a whole byte.
void sdClock(int level);
inline int sdDataOut() {
    return (sdCard.outputByte >> (7 - sdCard.bitCount)) & 1;
}
// The protocol as at power-on: idle, nothing received, nothing to send. The card's contents stay.
void resetSdProtocol();

// The wiring, one function per PIA register the interfaces touch; each does nothing while its interface
// is off, and costs a test of the option then.
// SDVAN, system PIA: the data register of port A written (data in), control register A written (clock),
// and the data register of port A read (data out in bit 7).
inline void sdvanPortAWritten(int value) {
    if (options.sdvanInterface) sdSetDataIn((value >> 6) & 1);
}
inline void sdvanControlAWritten(int value) {
    if (options.sdvanInterface) sdClock((value >> 3) & 1);
}
inline int sdvanPortARead(int value) {
    return options.sdvanInterface ? (value & 0x7F) | sdDataOut() << 7 : value;
}
// SDVANT, game PIA: one write of port A's data register carries data in and clock; its reads carry data
// out in bit 7. The caller wires them only while the game extension is plugged in.
inline void sdvantPortAWritten(int value) {
    if (!options.sdvantInterface) return;
    sdSetDataIn((value >> 6) & 1);
    sdClock((value >> 5) & 1);
}
inline int sdvantPortARead(int value) {
    return options.sdvantInterface ? (value & 0x7F) | sdDataOut() << 7 : value;
}

// A card is in the SD slot.
inline bool sdCardMounted() {
    return sdCard.length > 0;
}

// Mounting, each writing back the card in use first.
// interactive 1 (the Load button): asks for a file, then mounts it as mountSdCardFile does; Cancel
// changes nothing.
// interactive 0 (a hard reset): reads again, without a word, the image named in the SD slot. A card that
// could not be written back stays in memory as it is, and the user is told with row 128; a file that
// cannot be read, or that another program has open for writing, empties the slot, which then points at
// the start folder.
void mountSdCard(int interactive);
// Mounts the file at `path` as the user's choice: a relative name is taken from the start folder, a name
// that does not exist becomes a new, empty image. A file that cannot be mounted (unreadable, not a
// regular file, too large, its path too long for the settings, open for writing in another program) is
// told about and changes nothing: the card in use stays. Before a card that could not be written back
// is replaced, the user is asked. A mounted card holds the advisory lock of its file
// (persist/file_lock.h).
// Returns whether the chosen file is mounted now.
bool mountSdCardFile(const std::string& path);
// Writes back, then forgets the card. When it could not be written back, the user is asked whether to
// drop it; Cancel keeps it mounted.
void unmountSdCard();
// Saves the image (the card's data after its header) to its file when a block write changed it, through
// the one safe file replacement; to a file only a loaded snapshot named, once the user agrees
// (persist/snapshot_paths.h, row 408). False when it could not be written; `modified` then stays set.
// Posts nothing: callers tell the user as fits (row 128).
bool writeBackSdCard();
// After a snapshot has put a card back in memory: the card holds the lock of the file its slot names;
// when another program has that file open for writing, the user is told (row 406) and the card stays.
void settleRestoredSdCard();
// The card as at start-up: no card, the protocol reset; nothing is written back.
void forgetSdCard();

// Writes the generated header into the first 1024 bytes of `data`.
void writeSdHeader(uint8_t* data);
