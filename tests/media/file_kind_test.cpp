// Files given as a medium that are plainly something else: what they are recognised as, and the mounts
// that refuse them with a warning naming the file, what it is and what it was taken for.

#include <string>
#include <vector>

#include "machine/memory.h"
#include "media/cartridge.h"
#include "media/disk.h"
#include "media/file_kind.h"
#include "media/mount_refusal.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "media_fixture.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/snapshot.h"
#include "tests/support/sap_builder.h"
#include "ui/main_services.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each char becomes one byte, so \xE9 arrives as 0xE9. A literal with zero bytes inside has to
// come as a std::string of given length, or it is cut at the first zero.
Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Files of other kinds as their programs write them: a few bytes of each, enough for their signatures.
Bytes wavFile() {
    // The 16 counts the signature, the four size bytes, three of them zero, then "WAVE" and "fmt
    // ".
    Bytes wav = bytesOf(std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
    // Filler up to 144 bytes; only the first 16 are real header, which is all the recognition may
    // rely on here.
    wav.resize(44 + 100, 0x80);
    return wav;
}
Bytes pngFile() {
    // The first eight bytes are the PNG signature, the rest the start of the IHDR chunk with its
    // length of 13.
    return Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
}
Bytes bmpFile() {
    // The zeros matter: bytes 2 to 5 hold the size, low byte first, so 70, 0, 0, 0 reads as 70,
    // the length of this vector.
    Bytes bmp(70, 0);
    bmp[0] = 'B', bmp[1] = 'M', bmp[2] = 70; // its own size after the signature
    return bmp;
}
Bytes textFile() {
    return bytesOf("10 PRINT \"BONJOUR\"\r\n20 GOTO 10\r\n");
}
Bytes snapshotStart() {
    // Zeros after the format word, so that nothing but the word can identify the file.
    Bytes bytes(64, 0);
    // Low byte first: i = 0 stores bits 0 to 7 in bytes[0], i = 3 stores bits 24 to 31 in
    // bytes[3].
    for (int i = 0; i < 4; ++i)
        bytes[size_t(i)] = uint8_t(snapshotFormatWord >> (8 * i));
    return bytes;
}
Bytes tapeFile() {
    K7Bytes tape;
    // The program inside is readable BASIC, yet the tape around it must not pass for a text file.
    appendMo5File(tape, "PROG", "BAS", mo5BasicFile, mo5TextMode, bytesOf("10 PRINT\r"));
    return tape;
}

// The answer when a medium may take the file: either it is of the medium's own kind or nothing
// foreign was recognised.
const FileKind none = FileKind::unknown;

// The answer depends on the medium as well as on the bytes: the same archive is foreign to a disk
// and welcome as an archive, and no bytes at all are a blank tape but a refused snapshot.
TEST(FileKind, EachMediumRefusesWhatItPlainlyIsNot) {
    const Bytes sap = sapArchive(2, 5000);
    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'};
    const Bytes gif = bytesOf("GIF89a\x01\x00\x01\x00");
    // Six is given to keep the closing zero; the bare literal would yield five bytes.
    const Bytes zip = bytesOf(std::string("PK\x03\x04\x14\x00", 6));
    // Ends in 0x0A as a line of text would, but holds a zero byte too; it must not be taken for
    // text.
    const Bytes code = {0x8E, 0x20, 0x00, 0x86, 0x41, 0xA7, 0x80, 0x20, 0xFC, 0x0A};
    // 0xE9 followed by 't' is not valid UTF-8, so a text check that accepted only UTF-8 would miss
    // this file.
    const Bytes cp1252 = bytesOf("10 REM \xE9t\xE9\r\n");
    Bytes badBmp = bmpFile();
    badBmp[2] = 71; // "BM" without the file's size: any medium may start so
    const struct {
        const char* what;
        Bytes bytes;
        MediumKind medium;
        FileKind kind;
    } cases[] = {
        {"a recording as a tape", wavFile(), MediumKind::tape, FileKind::wavSound},
        {"a recording as a listing", wavFile(), MediumKind::listing, FileKind::wavSound},
        {"a PNG as a disk", pngFile(), MediumKind::disk, FileKind::pngPicture},
        {"a BMP as a cartridge", bmpFile(), MediumKind::cartridge, FileKind::bmpPicture},
        {"\"BM\" alone", badBmp, MediumKind::cartridge, none},
        {"a JPEG as a card", jpeg, MediumKind::sdCard, FileKind::jpegPicture},
        {"a GIF as a snapshot", gif, MediumKind::snapshot, FileKind::gifPicture},
        {"a ZIP as a tape", zip, MediumKind::tape, FileKind::zipArchive},
        {"an archive as a disk", sap, MediumKind::disk, FileKind::sapArchive},
        {"an archive as an archive", sap, MediumKind::sapArchive, none},
        {"a snapshot as a tape", snapshotStart(), MediumKind::tape, FileKind::snapshot},
        {"a snapshot as a snapshot", snapshotStart(), MediumKind::snapshot, none},
        {"a text as a tape", textFile(), MediumKind::tape, FileKind::text},
        {"a text in code page 1252 as a disk", cp1252, MediumKind::disk, FileKind::text},
        {"a text as a listing", textFile(), MediumKind::listing, none},
        {"a text as a snapshot", textFile(), MediumKind::snapshot, FileKind::text},
        {"a text as a RAM file, which may hold anything", textFile(), MediumKind::ramFile, none},
        {"a line without its end", bytesOf("ABCDEFGH"), MediumKind::cartridge, none},
        {"a text with a control byte", bytesOf("10 PRINT\r\n\x01"), MediumKind::tape, none},
        {"an empty tape, a blank one", {}, MediumKind::tape, none},
        {"an empty disk, a new one", {}, MediumKind::disk, none},
        {"an empty snapshot", {}, MediumKind::snapshot, FileKind::empty},
        {"an empty RAM file", {}, MediumKind::ramFile, FileKind::empty},
        {"a tape as a tape", tapeFile(), MediumKind::tape, none},
        {"code as a cartridge", code, MediumKind::cartridge, none},
    };
    // The bytes are passed as a whole file here. For the empty cases data() may be null, with a
    // size of 0.
    for (const auto& c : cases)
        EXPECT_EQ(foreignKind(c.medium, c.bytes.data(), c.bytes.size()), c.kind) << c.what;
    // The first bytes of a larger file tell its signature, never that it is a text.
    EXPECT_EQ(foreignKind(MediumKind::sdCard, textFile().data(), textFile().size(), false), none);
    // Eight bytes are just the signature, without the IHDR chunk. The temporary vector lives until
    // the call has returned.
    EXPECT_EQ(foreignKind(MediumKind::sdCard, pngFile().data(), 8, false), FileKind::pngPicture);
    EXPECT_EQ(foreignKind(MediumKind::sdCard, nullptr, 0, false), none);
}

// The last argument picks the language: 0 French, 1 English, 2 Italian.
TEST(FileKind, TheSentenceNamesWhatTheFileIsAndWhatItWasTakenFor) {
    EXPECT_EQ(foreignKindText(FileKind::wavSound, MediumKind::tape, 1),
              "This is a WAV sound file, not a K7 tape image.");
    EXPECT_EQ(foreignKindText(FileKind::pngPicture, MediumKind::disk, 0),
              "C'est une image PNG, pas une image de disquette.");
    EXPECT_EQ(foreignKindText(FileKind::empty, MediumKind::snapshot, 2),
              "Questo è un file vuoto, non un file di snapshot.");
}

class FileKindMount : public MediaTest {
  protected:
    // The one warning posted, as its box shows it.
    static std::string warningShown() {
        // EXPECT does not stop the test, so the next line still has to guard against an empty
        // list; the empty string then fails the caller's comparison too.
        EXPECT_EQ(fakeHost.postedWarnings.size(), 1u);
        return fakeHost.postedWarnings.empty() ? std::string() : warningText(fakeHost.postedWarnings[0]);
    }
};

// The tape slot's refusal: the recorder empty, the slot too, the file left as it was, and a warning that
// says what the file is, even at a hard reset's silent mount.
TEST_F(FileKindMount, ARecordingOrAPictureIsNoTapeAndNoListing) {
    // The expected sentences are English; the disk, card and cartridge tests below expect French.
    options.language = 1;
    const struct {
        const char* name;
        Bytes bytes;
        // How the warning must begin. What the file was taken for follows from its name: notes.txt
        // is a listing, the .k7 and .k5 names are tapes.
        const char* sentence;
    } cases[] = {
        {"song.k7", wavFile(), "song.k7\nThis is a WAV sound file, not a K7 tape image.\n"},
        {"notes.txt", pngFile(), "notes.txt\nThis is a PNG picture, not a BASIC listing.\n"},
        {"readme.k5", textFile(), "readme.k5\nThis is a text file, not a K7 tape image.\n"},
    };
    for (const auto& c : cases) {
        fakeHost.postedWarnings.clear();
        writeFile(pathOf(c.name), c.bytes);
        // Named anew in each round, because a refusal empties the slot.
        nameTapeInSlot(folder, c.name);
        mountTape(0);
        // rfind from position 0 returns 0 only if the warning starts with this text; more may
        // follow it.
        EXPECT_EQ(warningShown().rfind(std::string(c.sentence) + "Nothing has been loaded in its place.", 0),
                  0u)
            << c.name;
        EXPECT_FALSE(tapeImage.mounted) << c.name;
        EXPECT_EQ(tapeImage.length, 0) << c.name;
        EXPECT_TRUE(mediaSlots.tape.fileName.empty()) << c.name;
        EXPECT_EQ(mountRefusals[slotTape], MountRefusal::otherKind) << c.name;
        EXPECT_EQ(readFile(pathOf(c.name)), c.bytes) << c.name;
    }
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"notes.txt", "readme.k5", "song.k7"}))
        << "no tape made of the listing";
}

TEST_F(FileKindMount, AnEmptyTapeAndAnEmptyDiskAreBlankMedia) {
    writeFile(pathOf("blank.k7"), {});
    nameTapeInSlot(folder, "blank.k7");
    mountTape(0);
    EXPECT_TRUE(tapeImage.mounted);
    // No new.fd was written beforehand: a name without a file is a new disk, not an error.
    EXPECT_TRUE(mountDiskFile(pathOf("new.fd")));
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
}

TEST_F(FileKindMount, APictureIsNoDiskAndATextNoArchive) {
    writeFile(pathOf("photo.fd"), pngFile());
    // The drive is empty here, so the refusal returns false; compare the refused archive below,
    // which finds a disk in it.
    EXPECT_FALSE(mountDiskFile(pathOf("photo.fd")));
    EXPECT_FALSE(diskMounted());
    EXPECT_NE(warningShown().find("photo.fd\nC'est une image PNG, pas une image de disquette.\n"),
              std::string::npos);

    // A refused archive leaves the disk in the drive, as every refused archive does.
    fakeHost.postedWarnings.clear();
    writeFile(pathOf("d.fd"), Bytes(doubleDensityLength, 0xE5));
    ASSERT_TRUE(mountDiskFile(pathOf("d.fd")));
    writeFile(pathOf("notes.sap"), textFile());
    // True says that the drive holds a disk, not that the archive was taken; the refusal shows in
    // mountRefusals and the warning.
    EXPECT_TRUE(mountDiskFile(pathOf("notes.sap")));
    EXPECT_EQ(mediaSlots.disk.fileName, "d.fd");
    EXPECT_EQ(mountRefusals[slotDisk], MountRefusal::otherKind);
    EXPECT_NE(warningShown().find("notes.sap\nC'est un fichier texte, pas une archive SAP.\n"),
              std::string::npos);
    // The exact list also proves that no image was made from notes.sap.
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"d.fd", "notes.sap", "photo.fd"}));
}

// A card refused keeps the card in use, as every refused card does; a new, empty card is one.
TEST_F(FileKindMount, APictureIsNoCardAndTheCardInUseStays) {
    writeFile(pathOf("card.sd"), Bytes(4096, 0x11));
    ASSERT_TRUE(mountSdCardFile(pathOf("card.sd")));
    writeFile(pathOf("photo.sd"), pngFile());
    // Unlike the refused archive above, a refused card returns false even though the earlier card
    // stays in use.
    EXPECT_FALSE(mountSdCardFile(pathOf("photo.sd")));
    EXPECT_EQ(mediaSlots.sd.fileName, "card.sd");
    // The length counts a header on top of the file's 4096 bytes; unchanged, it shows that the
    // picture replaced nothing.
    EXPECT_EQ(sdCard.length, 4096 + sdHeaderSize);
    EXPECT_EQ(mountRefusals[slotSd], MountRefusal::otherKind);
    EXPECT_NE(warningShown().find("photo.sd\nC'est une image PNG, pas une image de carte SD.\n"),
              std::string::npos);
    EXPECT_TRUE(mountSdCardFile(pathOf("new.sd")));
    EXPECT_EQ(mediaSlots.sd.fileName, "new.sd");
}

TEST_F(FileKindMount, ARecordingIsNoCartridge) {
    writeFile(pathOf("game.rom"), wavFile());
    mediaSlots.cartridge = {folder, "game.rom"};
    mountCartridge(0);
    // The recording must not be installed as a plain ROM.
    EXPECT_NE(cartridgeType, cartridgePlain);
    EXPECT_TRUE(mediaSlots.cartridge.fileName.empty());
    EXPECT_EQ(mountRefusals[slotCartridge], MountRefusal::otherKind);
    EXPECT_NE(warningShown().find("game.rom\nC'est un fichier son WAV, pas une image de cartouche.\n"),
              std::string::npos);
}

// A snapshot's refusal says the same in its own box (and the runner's line); the machine is left alone.
TEST_F(FileKindMount, APictureIsNoSnapshotAndARecordingNoRamFile) {
    const struct {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"shot.mrx", pngFile(), "This is a PNG picture, not a snapshot file."},
        {"empty.mrx", {}, "This is an empty file, not a snapshot file."},
        {"notes.mrx", textFile(), "This is a text file, not a snapshot file."},
        {"songram", wavFile(), "This is a WAV sound file, not a RAM file."},
    };
    // A mark in RAM, checked after all four refusals: a load that wrote there before refusing
    // would change it.
    ram[0x3000] = 0x5A;
    for (const auto& c : cases) {
        writeFile(pathOf(c.name), c.bytes);
        // The name without .mrx is taken for a RAM file. A text would be accepted there, hence the
        // recording.
        const SnapshotOutcome outcome = loadSnapshot(pathOf(c.name));
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_EQ(snapshotReasonText(outcome, 1), c.reason) << c.name;
    }
    EXPECT_EQ(ram[0x3000], 0x5A);
    // The reason travels in the returned outcome for the caller to show, so nothing is posted as
    // it is for the other media.
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
}

} // namespace
