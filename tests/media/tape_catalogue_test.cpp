// The counter and catalogue lines of the removable-media window.

#include "media/tape.h"
#include "media_fixture.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "ui/message_table.h"

namespace {

class TapeCatalogue : public MediaTest {};

TEST_F(TapeCatalogue, ListsEachFileWithItsBlockNameAndExtension) {
    K7Bytes tape;
    appendMo5File(tape, "FIRST", "BAS", mo5BasicFile, mo5BinaryMode, K7Bytes(600, 0x20));
    const size_t secondHeader = tape.size();
    appendMo5File(tape, "SECOND", "BIN", mo5MachineCodeFile, mo5BinaryMode,
                  mo5MachineCode(0x3000, {0x39}, 0x3000));
    loadImage(tape);

    // The second header's mark starts 12 bytes into its block: (start + 12 - 13) / 512.
    char counter[16];
    std::snprintf(counter, sizeof counter, "%04d : ", int(secondHeader - 1) / 512);
    ASSERT_GT(secondHeader, 525u);
    EXPECT_EQ(listTapeCatalogue(),
              (std::vector<std::string>{"0000 : FIRST   \tBAS", std::string(counter) + "SECOND  \tBIN"}));
    // A line clicked puts the tape at the start of that file's first block, from which the ROM reads it.
    EXPECT_EQ(tapeCataloguePositions(), (std::vector<int32_t>{0, int32_t(secondHeader)}));
}

TEST_F(TapeCatalogue, NameAndExtensionEndAtAZeroByteAndKeepOtherBytes) {
    // The name fills bytes 0 to 7 and the extension bytes 8 to 10, padded with blanks. The zero
    // cuts the name's padding off, while the extension keeps its last blank.
    K7Bytes header = mo5FileHeader("AB", "C", mo5DataFile, mo5TextMode);
    header[2] = 0x00; // name "AB", then nothing
    header[9] = 0xE9; // "C\xE9" in code page 1252
    K7Bytes tape;
    appendK7Block(tape, k7HeaderBlock, header);
    appendK7Block(tape, k7EndBlock, {});
    loadImage(tape);
    EXPECT_EQ(listTapeCatalogue(), std::vector<std::string>{"0000 : AB\tC\u00e9 "});
}

TEST_F(TapeCatalogue, TellsWhyThereIsNothingToList) {
    K7Bytes oneHeader;
    appendK7Block(oneHeader, k7HeaderBlock, mo5FileHeader("X", "BAS", 0, 0), 3);
    oneHeader.resize(33, 0); // a 33-byte image: the mark at 0 is the last place searched
    struct Case {
        const char* what;
        int device;
        std::string fileName;
        K7Bytes image;
        std::string expected;
    };
    const Case cases[] = {
        {"device off", 0, "t.k7", oneHeader, msg(217)},
        {"no tape", 1, "", {}, msg(218)},
        {"32 bytes", 1, "t.k7", K7Bytes(oneHeader.begin(), oneHeader.begin() + 32), msg(219)},
        {"no header", 1, "t.k7", K7Bytes(200, 0x01), msg(219)},
        {"33 bytes", 1, "t.k7", oneHeader, "0000 : X       \tBAS"},
    };
    for (const Case& c : cases) {
        loadImage(c.image);
        options.tapeDevice = c.device;
        mediaSlots.tape.fileName = c.fileName;
        EXPECT_EQ(listTapeCatalogue(), std::vector<std::string>{c.expected}) << c.what;
        // A message is no file to go to.
        EXPECT_EQ(tapeCataloguePositions().size(),
                  c.expected == msg(219) || c.device == 0 || c.fileName.empty() ? 0u : 1u)
            << c.what;
    }
}

TEST_F(TapeCatalogue, TheCounterShowsWholeBlocksWhileTheDeviceIsOn) {
    loadImage(K7Bytes(4000, 0));
    // The last byte of a 512-byte step: 1535 / 512 rounds down to 2, and one byte more gives 3.
    tapeImage.position = 1535;
    EXPECT_EQ(showTapeCounter(), std::vector<std::string>{"0002"});
    tapeImage.position = 1536;
    EXPECT_EQ(showTapeCounter(), std::vector<std::string>{"0003"});
    options.tapeDevice = 0;
    // With the device off there is no line at all, not a blank one.
    EXPECT_TRUE(showTapeCounter().empty());
}

} // namespace

// What starts a tape's program depends on the kind of its first file: the type byte of the first file
// header, wherever the header is and whatever comes before it.
TEST_F(TapeCatalogue, TheFirstFileTypeIsTheFirstHeaders) {
    K7Bytes twoFiles;
    appendMo5File(twoFiles, "DATA", "DAT", mo5DataFile, mo5BinaryMode, K7Bytes(10, 0));
    appendMo5File(twoFiles, "GAME", "BIN", mo5MachineCodeFile, mo5BinaryMode,
                  mo5MachineCode(0x3000, {0x39}, 0x3000));
    K7Bytes afterNoise(300, 0xFF); // what a recording may start with
    appendMo5File(afterNoise, "PROG", "BAS", mo5BasicFile, mo5TextMode, K7Bytes(20, 0x20));
    // A data block's mark is not a header, nor a header mark whose length is not a file header's.
    K7Bytes notHeaders;
    appendK7Block(notHeaders, k7DataBlock, K7Bytes(14, 0x02));
    appendK7Block(notHeaders, k7HeaderBlock, K7Bytes(13, 0x02));
    appendMo5File(notHeaders, "LAST", "BIN", mo5MachineCodeFile, mo5BinaryMode, {});
    K7Bytes cut;
    appendK7Block(cut, k7HeaderBlock, mo5FileHeader("CUT", "BAS", mo5BasicFile, mo5BinaryMode));
    const size_t typeAt = cut.size() - 4; // the type byte: mode, mode and checksum come after it
    cut.resize(typeAt + 1);
    const struct {
        const char* what;
        K7Bytes image;
        int type;
    } cases[] = {
        {"data first", twoFiles, mo5DataFile},
        {"after noise", afterNoise, mo5BasicFile},
        {"past blocks that are no headers", notHeaders, mo5MachineCodeFile},
        {"cut after its type", cut, mo5BasicFile},
        {"cut before its type", K7Bytes(cut.begin(), cut.end() - 1), -1},
        {"empty", {}, -1},
        {"leader only", K7Bytes(100, 0x01), -1},
    };
    for (const auto& c : cases) {
        loadImage(c.image);
        EXPECT_EQ(tapeFirstFileType(), c.type) << c.what;
    }
}
