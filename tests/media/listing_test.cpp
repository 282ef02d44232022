// BASIC listings mounted as tapes.

#include <filesystem>
#include <sys/stat.h>

#include "media/listing.h"
#include "media/tape.h"
#include "media_fixture.h"
#include "persist/media_slots.h"
#include "tests/support/child_process.h"

namespace {

class Listing : public MediaTest {
  protected:
    // Mounts the listing `text` saved as `name`, as a hard reset would.
    void mountListing(const std::string& name, const std::string& text) {
        writeText(pathOf(name), text);
        nameTapeInSlot(folder, name);
        mountTape(0);
        ASSERT_EQ(tapeImage.mounted, 1);
    }
    K7Bytes image() const {
        return K7Bytes(tapeImage.data.begin(), tapeImage.data.begin() + tapeImage.length);
    }
    // The image a listing whose bytes (line feeds already dropped) are `content` must become.
    static K7Bytes expectedImage(const std::string& name8, const K7Bytes& content) {
        K7Bytes tape;
        appendMo5File(tape, name8, "BAS", mo5BasicFile, mo5TextMode, content);
        return tape;
    }
    static K7Bytes bytes(const std::string& text) { return K7Bytes(text.begin(), text.end()); }
};

TEST_F(Listing, WindowsLineEndsBecomeCarriageReturns) {
    mountListing("prog.txt", "10 PRINT\"HI\"\r\n20 END\r\n");
    EXPECT_EQ(image(), expectedImage("PROG TX", bytes("10 PRINT\"HI\"\r20 END\r")));
    EXPECT_EQ(mediaSlots.tape.fileName, "prog.k7");
    EXPECT_EQ(tapeImage.position, 0);
    EXPECT_EQ(tapeImage.modified, 0);
    EXPECT_EQ(tapeImage.writeProtected, 1);
    EXPECT_TRUE(listingBuffer.empty());
}

TEST_F(Listing, LineFeedsAloneJoinTheLines) {
    mountListing("prog.txt", "10 A=1\n20 B=2\n");
    EXPECT_EQ(image(), expectedImage("PROG TX", bytes("10 A=120 B=2")));
}

TEST_F(Listing, DataBlocksHold254BytesEach) {
    struct Case {
        size_t length;
        std::vector<int> dataLengthBytes; // the length byte of every data block, in order
    };
    const Case cases[] = {
        {0, {}}, {1, {0x03}}, {253, {0xFF}}, {254, {0x00}}, {255, {0x00, 0x03}}, {508, {0x00, 0x00}},
    };
    for (const Case& c : cases) {
        mountListing("p.txt", std::string(c.length, 'X'));
        const K7Bytes tape = image();
        EXPECT_EQ(tape, expectedImage("P TX", K7Bytes(c.length, 'X'))) << c.length;
        // Walk the blocks: header first, end block last, data blocks between.
        std::vector<int> seen;
        size_t at = 0;
        int lastType = -1;
        while (at + 19 <= tape.size()) {
            const int type = tape[at + 17], lengthByte = tape[at + 18];
            if (type == k7DataBlock) seen.push_back(lengthByte);
            lastType = type;
            at += 15 + 2 + 2 + size_t(lengthByte == 0 ? 254 : lengthByte - 2) + 1;
        }
        EXPECT_EQ(at, tape.size()) << c.length;
        EXPECT_EQ(lastType, k7EndBlock) << c.length;
        EXPECT_EQ(seen, c.dataLengthBytes) << c.length;
    }
}

TEST_F(Listing, TheHeaderCarriesTheNameAndItsChecksum) {
    mountListing("helloworld.txt", "10 END\r\n");
    const K7Bytes tape = image();
    // Leader, 3C 5A, type 0, length 0x10, then the 14 header bytes and the checksum.
    ASSERT_GE(tape.size(), 34u);
    EXPECT_EQ(K7Bytes(tape.begin() + 15, tape.begin() + 19), (K7Bytes{0x3C, 0x5A, 0x00, 0x10}));
    EXPECT_EQ(std::string(tape.begin() + 19, tape.begin() + 30), "HELLOWORBAS");
    EXPECT_EQ(K7Bytes(tape.begin() + 30, tape.begin() + 34), (K7Bytes{0x00, 0xFF, 0xFF, 0xC0}));
    EXPECT_EQ(listTapeCatalogue(), std::vector<std::string>{"0000 : HELLOWOR\tBAS"});
}

TEST_F(Listing, NamesAreCutAfterTheNewExtensionAndCleanedForTheMo5) {
    struct Case {
        std::string file, newName, tapeName;
    };
    const Case cases[] = {
        {"a.txt.bak", "a.k7", "A TX    "},
        {"my prog.txt", "my prog.k7", "MY PROG "},
        {"\xc3\xa9t\xc3\xa9.txt", "\xc3\xa9t\xc3\xa9.k7", "  T   TX"}, // accented letters become blanks
        {"Mixed.TXT.txt", "Mixed.k7", "MIXED TX"},
    };
    for (const Case& c : cases) {
        mountListing(c.file, "1\r\n");
        EXPECT_EQ(mediaSlots.tape.fileName, c.newName) << c.file;
        const K7Bytes tape = image();
        EXPECT_EQ(std::string(tape.begin() + 19, tape.begin() + 27), c.tapeName) << c.file;
    }
}

TEST_F(Listing, ASavedConversionGoesBesideTheListingAndLeavesItAlone) {
    const std::string text = "10 PRINT 1\r\n";
    mountListing("prog.txt", text);
    tapeImage.writeProtected = 0;
    tapeImage.position = tapeImage.length;
    storeTapeByte(0x42);
    unmountTape();
    EXPECT_EQ(readFile(pathOf("prog.txt")), bytes(text));
    K7Bytes saved = expectedImage("PROG TX", bytes("10 PRINT 1\r"));
    saved.push_back(0x42);
    EXPECT_EQ(readFile(pathOf("prog.k7")), saved);
}

// The slot always names a file that holds the converted tape: a reset or a restart finds it again,
// and a file that was there before under that name is never touched.
TEST_F(Listing, TheConvertedTapeIsWrittenAtOnceUnderTheFirstFreeName) {
    writeFile(pathOf("prog.k7"), {9, 9});
    std::filesystem::create_symlink(pathOf("nowhere"), pathOf("prog-1.k7"));
    mountListing("prog.txt", "10 END\r\n");
    const K7Bytes converted = expectedImage("PROG TX", bytes("10 END\r"));
    EXPECT_EQ(mediaSlots.tape.fileName, "prog-2.k7");
    EXPECT_EQ(readFile(pathOf("prog-2.k7")), converted);
    EXPECT_EQ(tapeImage.modified, 0);
    EXPECT_TRUE(fakeHost.postedWarnings.empty());

    mountTape(0); // as the next hard reset does
    EXPECT_EQ(image(), converted);
    tapeImage.writeProtected = 0;
    tapeImage.position = tapeImage.length;
    storeTapeByte(0x42);
    unmountTape();
    K7Bytes saved = converted;
    saved.push_back(0x42);
    EXPECT_EQ(readFile(pathOf("prog-2.k7")), saved);
    EXPECT_EQ(readFile(pathOf("prog.k7")), (K7Bytes{9, 9}));
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"prog-1.k7", "prog-2.k7", "prog.k7", "prog.txt"}));
}

// Each mount of the same listing finds the tape it made, until the MO5 has saved onto that tape.
TEST_F(Listing, AListingMountedAgainTakesTheTapeItMadeUntilThatTapeChanges) {
    writeText(pathOf("prog.txt"), "10 PRINT 1\r\n");
    const auto choose = [&](const char* name) {
        fakeHost.fileDialogAnswers = {pathOf(name)};
        mountTape(1);
        EXPECT_EQ(tapeImage.mounted, 1);
        return mediaSlots.tape.fileName;
    };
    EXPECT_EQ(choose("prog.txt"), "prog.k7");
    EXPECT_EQ(choose("prog.txt"), "prog.k7");
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"prog.k7", "prog.txt"}));

    setTapeWriteProtected(0);
    tapeImage.position = tapeImage.length;
    storeTapeByte(0x42); // the MO5 saves after the listing
    EXPECT_EQ(choose("prog.txt"), "prog-1.k7");
    EXPECT_EQ(readFile(pathOf("prog.k7")).back(), 0x42) << "written back first, and kept";
    EXPECT_EQ(choose("prog.txt"), "prog-1.k7");
    // Another listing under the same name is another tape.
    writeText(pathOf("prog.txt"), "10 END\r\n");
    EXPECT_EQ(choose("prog.txt"), "prog-2.k7");
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"prog-1.k7", "prog-2.k7", "prog.k7", "prog.txt"}));
    EXPECT_EQ(readFile(pathOf("prog.txt")), bytes("10 END\r\n"));
}

TEST_F(Listing, AnUpperCaseListingIsConvertedToo) {
    mountListing("PROG.TXT", "10 END\r\n");
    EXPECT_EQ(image(), expectedImage("PROG TX", bytes("10 END\r")));
    EXPECT_EQ(mediaSlots.tape.fileName, "PROG.k7");
    EXPECT_EQ(readFile(pathOf("PROG.k7")), image());
}

// Where no file can be made, the converted tape stays in memory, modified, so that a later write-back
// can still save it; the user is told at once. The slot names a name that nothing has.
TEST_F(Listing, AListingInAFolderThatRefusesNewFilesIsStillMounted) {
    writeFile(pathOf("prog.k7"), {9});
    writeText(pathOf("prog.txt"), "10 END\r\n");
    nameTapeInSlot(folder, "prog.txt");
    const int status = runUnprivileged({folder, pathOf("prog.txt"), pathOf("prog.k7")}, [&] {
        if (chmod(folder.c_str(), 0555) != 0) return 10;
        mountTape(0);
        if (tapeImage.mounted != 1 || tapeImage.modified != 1) return 11;
        if (mediaSlots.tape.fileName != "prog-1.k7") return 12;
        if (fakeHost.postedWarnings != std::vector<int>{126}) return 13;
        return image() == expectedImage("PROG TX", bytes("10 END\r")) ? 0 : 14;
    });
    chmod(folder.c_str(), 0700);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"prog.k7", "prog.txt"}));
    EXPECT_EQ(readFile(pathOf("prog.k7")), (K7Bytes{9}));
}

} // namespace
