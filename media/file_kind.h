#pragma once
// What a file given as a medium is when its content plainly says it is something else: a sound
// recording, a picture, a text, an archive, a snapshot, or nothing at all where a medium needs bytes.
// Without this a WAV recording named .k7 was read as tape bytes without a word, and a picture as a disk.
//
// Only what cannot be mistaken is recognised: a format's signature at its place (a WAV file's "RIFF" and
// "WAVE", a PNG's eight bytes, a BMP's "BM" with the file's own size after it, ...), and a text, which is
// one only when every byte of the whole file is a character of a text or a line end, with lines. A medium's own
// content never looks so: a tape starts with its leader bytes 0x01, a disk image, a cartridge or a card
// holds control bytes and zeros. An empty file is a blank tape or a new disk, and is refused only where a
// medium needs content (a cartridge, a snapshot).
//
// Contract: foreignKind gives FileKind::unknown for every file that may be the medium it is given as;
// the mounts refuse the others with the medium's warning, whose text names both ("This is a WAV sound
// file, not a K7 tape image."), and mount nothing in their place.

#include <cstddef>
#include <cstdint>
#include <string>

enum class FileKind : uint8_t {
    unknown, // nothing that says it is not the medium
    empty,
    text,
    wavSound,
    pngPicture,
    bmpPicture,
    jpegPicture,
    gifPicture,
    zipArchive,
    sapArchive,
    snapshot,
};

// What a file is given as.
enum class MediumKind : uint8_t { tape, listing, disk, sapArchive, cartridge, sdCard, snapshot, ramFile };
constexpr int mediumKindCount = 8;

// What the file plainly is instead of `medium`, from its first `size` bytes; `whole` says whether they
// are the whole file (a text is told only then). FileKind::unknown when it may be the medium.
FileKind foreignKind(MediumKind medium, const uint8_t* bytes, size_t size, bool whole = true);

// The same for the file at `path`, read for it: whole when it is small, else its first bytes only.
// FileKind::unknown too when it cannot be read.
FileKind foreignKindOfFile(MediumKind medium, const std::string& path);

// "This is a WAV sound file, not a K7 tape image." in a language (0 French, 1 English, 2 Italian).
std::string foreignKindText(FileKind kind, MediumKind medium, int language);

// Remembers what the file at `path` refused as `medium` was, for the warning and the runner, and
// posts the medium's warning; its text names the file and ends with the line that nothing was loaded
// in its place.
void tellForeignFile(MediumKind medium, FileKind kind, const std::string& path);
// The text of a warning row that tellForeignFile posts, in a language; empty for any other row.
std::string foreignFileWarning(int row, int language);
// The sentence for the file last refused as `medium`.
std::string lastForeignFileText(MediumKind medium, int language);
// The medium a slot's file (slotTape, slotDisk, slotCartridge, slotSd) is read as: a tape slot's ".txt"
// file is a listing, a disk slot's ".sap" file an archive.
MediumKind mediumOfSlotFile(int slot, const std::string& path);
