/*
 * These tests pin the settings file `vexmir.ini` from both sides: the bytes `writeSettings` puts
 * down, and the state `readSettings` or `loadDefaults` takes from them. Most tests build a file
 * from a 32-byte header, five paths each ended by a NUL and, at times, a tail of `name=value`
 * lines, then read it and compare. The values live in globals (`options`, `mediaSlots`, the tape
 * and disk write protection, the debugger's addresses), so a test resets or spoils them before a
 * read to prove that the result came from the file. `fakeHost` records what the user would have
 * seen, such as the about box, the title and the menu.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "machine/memory.h"
#include "media/disk.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/option_fields.h"
#include "persist/options.h"
#include "persist/settings.h"
#include "persist_fixture.h"
#include "ui/version.h"
#include "video/renderer.h"

namespace {

// A settings file with every field away from its default.
const std::vector<uint8_t> referenceHeader = {
    12,                                       // format
    1,                                        // English
    2 + 8 * 3,                                // CD90-015, model 3
    0x54,                                     // light pen, tape device, synthesizer
    0x09,       0xC4,                         // 2500 kHz
    0x07,                                     // SDVAN, SDVANT and CFVAN (the last is never read back)
    0x00,       0x96,                         // zoom width 150
    0x03,       0xE7,                         // zoom height 999
    0x06,                                     // disk protected, stop on invalid opcode; tape writable
    2 + 16 * 3,                               // keypad emulation, 640 x 400 with border
    0,                                        // reserved
    5,                                        // memory expansion bits
    4 + 16 * 0,                               // volume 4, gamma 0
    0x12,       0x34, 0xAB, 0xCD,             // At address, dump address
    0x20,       0x00, 0x3F, 0xFF,             // binary range
    0,          0,    0,    0,    0, 0, 0, 0, // reserved
};

// Appends each path followed by one NUL, so an empty path still takes a byte and keeps the later
// ones in their places. The bytes are taken by value, which leaves `referenceHeader` whole for the
// next caller.
std::vector<uint8_t> withPaths(std::vector<uint8_t> bytes, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        bytes.insert(bytes.end(), path.begin(), path.end());
        bytes.push_back(0);
    }
    return bytes;
}

// Paths have no labels in the file, only their order: tape, disk, cartridge, SD card, CF card. The
// second is a folder without a file name and the third is empty, so both special forms are in
// every reference file. With their NULs they take 42 bytes, which makes the reference file 74
// bytes long.
const std::vector<std::string> referencePaths = {"/games/x.k7", "/disks/", "", "/cards/a.sd", "/cf/b.cf"};

// The values the reference file stands for.
void setReferenceValues() {
    // These values must agree with `referenceHeader` byte for byte. The model is not set here:
    // byte 2 of the header expects 3, which is also the default.
    options.language = 1;
    options.controller = 2;
    options.joysticks = 0;
    options.lightPen = 1;
    options.mouse = 0;
    options.tapeDevice = 1;
    options.diskDrives = 0;
    options.synthesizer = 1;
    options.processorKHz = 2500;
    options.sdvanInterface = 1;
    options.sdvantInterface = 1;
    options.cfvanInterface = 1;
    options.zoomWidth = 150;
    options.zoomHeight = 999;
    tapeImage.writeProtected = 0;
    diskImage.writeProtected = 1;
    options.stopOnInvalidOpcode = 1;
    options.numericKeypad = 2;
    options.screenshotFormat = 3;
    options.memoryExpansion = 5;
    options.soundVolume = 4;
    options.gamma = 0;
    debugAtAddress = 0x1234;
    dumpAddress = 0xABCD;
    binaryRangeStart = 0x2000;
    binaryRangeEnd = 0x3FFF;
    mediaSlots.tape = {"/games/", "x.k7"};
    mediaSlots.disk = {"/disks/", ""};
    mediaSlots.cartridge = {"", ""};
    mediaSlots.sd = {"/cards/", "a.sd"};
    mediaSlots.cf = {"/cf/", "b.cf"};
}

// Walks the `optionFields` table through its pointers to members, so a field added to the table is
// compared by every test that calls this. The context tells which case of a loop failed.
void expectOptionsEqual(const Options& expected, const std::string& context) {
    for (int i = 0; i < optionFieldCount; ++i) {
        const OptionField& row = optionFields[i];
        EXPECT_EQ(options.*row.field, expected.*row.field) << row.name << " (" << context << ")";
    }
}

class SettingsTest : public PersistTest {};

// Compares with literal bytes instead of reading the file back, because a mistake made the same
// way in the writer and the reader would pass a round trip.
TEST_F(SettingsTest, WritesTheHeaderAndThePathsByteForByte) {
    setReferenceValues();
    ASSERT_TRUE(writeSettings());
    EXPECT_EQ(readFile(pathOf("vexmir.ini")), withPaths(referenceHeader, referencePaths));
    EXPECT_EQ(entries(folder), std::vector<std::string>{"vexmir.ini"}); // no temporary file left beside it
}

TEST_F(SettingsTest, ReadsBackWhatWasWritten) {
    setReferenceValues();
    ASSERT_TRUE(writeSettings());
    const Options written = options;
    // Without this reset the values set above would still be in place, and a read that did nothing
    // would pass.
    setSettingsDefaults();
    mediaSlots = MediaSlots{};

    EXPECT_TRUE(readSettings());
    Options expected = written;
    expected.cfvanInterface = 0; // never read back
    expectOptionsEqual(expected, "read back");
    EXPECT_EQ(tapeImage.writeProtected, 0);
    EXPECT_EQ(diskImage.writeProtected, 1);
    EXPECT_EQ(debugAtAddress, 0x1234);
    EXPECT_EQ(dumpAddress, 0xABCD);
    EXPECT_EQ(binaryRangeStart, 0x2000);
    EXPECT_EQ(binaryRangeEnd, 0x3FFF);
    // A path is split after its last slash: `/games/x.k7` gives `/games/` and `x.k7`, while
    // `/disks/` leaves an empty file name.
    EXPECT_EQ(mediaSlots.tape.directory, "/games/");
    EXPECT_EQ(mediaSlots.tape.fileName, "x.k7");
    EXPECT_EQ(mediaSlots.disk.directory, "/disks/");
    EXPECT_EQ(mediaSlots.disk.fileName, "");
    // An empty path is split as the chooser's empty path: the start folder with one more separator.
    EXPECT_EQ(mediaSlots.cartridge.directory, folder + "/");
    EXPECT_EQ(mediaSlots.cartridge.fileName, "");
    EXPECT_EQ(mediaSlots.sd.path(), "/cards/a.sd");
    // The CF path is read and dropped.
    EXPECT_EQ(mediaSlots.cf.path(), "");
    EXPECT_EQ(fakeHost.aboutShown, 0);
}

// One row of the damage table: `bytes` overwrite a copy of the reference header from `offset` on.
// They are copied without a bounds check, so a row must end within the 32 bytes, as the last one
// just does with 24 + 8. With a null `field` the damage must change nothing, and `expected` is not
// looked at.
struct Damage {
    const char* what;
    int offset;
    std::vector<uint8_t> bytes;
    int32_t Options::*field; // the field that must differ from the reference, or null
    int32_t expected;
};

TEST_F(SettingsTest, KeepsTheDefaultOfEachDamagedFieldAndTakesTheOthers) {
    writeFile(pathOf("vexmir.ini"), withPaths(referenceHeader, referencePaths));
    setSettingsDefaults();
    ASSERT_TRUE(readSettings());
    // The baseline is what a read of the undamaged file gives, not what `setReferenceValues` sets.
    // `cfvanInterface`, which is never read back, is therefore already 0 in it and needs no
    // correction in each row.
    const Options reference = options;

    // Several bytes hold two fields, and a bad one must not take its neighbour with it. Byte 12 as
    // 2 + 16 * 4 has a good keypad, 2, and a bad screenshot format, 4: the keypad stays 2 and the
    // format falls back to 1. In byte 15, 0x8C without bits 3 and 7 is 4, so volume 4 and gamma 0
    // are read as in the reference.
    const Damage damages[] = {
        {"language 3", 1, {3}, &Options::language, 0},
        {"byte 2 all ones", 2, {0xFF}, &Options::controller, 0},
        {"controller 7", 2, {7 + 8 * 3}, &Options::controller, 0},
        {"model 27 with a good controller", 2, {2 + 8 * 27}, nullptr, 0},
        {"50 kHz", 4, {0x00, 50}, &Options::processorKHz, 1000},
        {"10000 kHz", 4, {0x27, 0x10}, &Options::processorKHz, 1000},
        {"5000 kHz is taken", 4, {0x13, 0x88}, &Options::processorKHz, 5000},
        {"zoom width 0", 7, {0, 0}, &Options::zoomWidth, 100},
        {"zoom width 1000", 7, {0x03, 0xE8}, &Options::zoomWidth, 100},
        {"zoom height 0", 9, {0, 0}, &Options::zoomHeight, 100},
        {"screenshot format 4", 12, {2 + 16 * 4}, &Options::screenshotFormat, 1},
        {"keypad 4", 12, {4 + 16 * 3}, &Options::numericKeypad, 1},
        {"memory expansion 16", 14, {16}, &Options::memoryExpansion, 15},
        {"volume 5", 15, {5 + 16 * 0}, &Options::soundVolume, 2},
        {"gamma 5", 15, {4 + 16 * 5}, &Options::gamma, 2},
        {"bits 3 and 7 of byte 15 ignored", 15, {0x8C}, nullptr, 0},
        {"reserved byte 13", 13, {0xA5}, nullptr, 0},
        {"reserved bytes 24 to 31", 24, {1, 2, 3, 4, 5, 6, 7, 8}, nullptr, 0},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> header = referenceHeader;
        std::memcpy(header.data() + d.offset, d.bytes.data(), d.bytes.size());
        writeFile(pathOf("vexmir.ini"), withPaths(header, referencePaths));
        // Each row starts again from the defaults, so that no value read for the row before can
        // pass for this row's result.
        setSettingsDefaults();
        // A field out of range does not make the whole file fail: the read still succeeds and the
        // about box is left for files that cannot be used at all.
        EXPECT_TRUE(readSettings()) << d.what;
        Options expected = reference;
        if (d.field) expected.*d.field = d.expected;
        expectOptionsEqual(expected, d.what);
        // Two rows carry a bad model: 0xFF holds 7 + 8 * 31 and the other holds 2 + 8 * 27. The
        // model must end at 3 in both, and in the rows that leave byte 2 alone.
        EXPECT_EQ(options.model, 3) << d.what;
        EXPECT_EQ(options.family, 0) << d.what;
    }
}

TEST_F(SettingsTest, FlagBytesAreAlwaysTakenAndTheCardFlagsOfTheUnusedInterfacesAreNot) {
    std::vector<uint8_t> header = referenceHeader;
    header[3] = 0xFF;  // bits 0 and 7 mean nothing
    header[6] = 0x0C;  // only the CF interfaces
    header[11] = 0x01; // tape protected only
    writeFile(pathOf("vexmir.ini"), withPaths(header, referencePaths));
    // Both are set beforehand so that the zeros expected below show that the read clears them,
    // although their bits are set in the file.
    options.cfvanInterface = 1;
    options.cfvantInterface = 1;
    ASSERT_TRUE(readSettings());
    for (auto field : {&Options::joysticks, &Options::lightPen, &Options::mouse, &Options::tapeDevice,
                       &Options::diskDrives, &Options::synthesizer})
        EXPECT_EQ(options.*field, 1);
    EXPECT_EQ(options.sdvanInterface, 0);
    EXPECT_EQ(options.sdvantInterface, 0);
    EXPECT_EQ(options.cfvanInterface, 0);
    EXPECT_EQ(options.cfvantInterface, 0);
    EXPECT_EQ(tapeImage.writeProtected, 1);
    EXPECT_EQ(diskImage.writeProtected, 0);
    EXPECT_EQ(options.stopOnInvalidOpcode, 0);
}

TEST_F(SettingsTest, AMissingShortOrForeignFileShowsTheAboutBoxAndKeepsTheDefaults) {
    std::vector<uint8_t> foreign = withPaths(referenceHeader, referencePaths);
    foreign[0] = 11;
    // One byte less than the header, the longest file that is still too short.
    const std::vector<uint8_t> shortFile(referenceHeader.begin(), referenceHeader.begin() + 31);
    const std::vector<uint8_t> empty;
    const std::vector<uint8_t> fifo;
    struct Case {
        const char* what;
        const std::vector<uint8_t>* content; // null: no file
    } cases[] = {{"missing", nullptr},
                 {"empty", &empty},
                 {"31 bytes", &shortFile},
                 {"format 11", &foreign},
                 {"a FIFO", &fifo}};

    for (const Case& c : cases) {
        // The file of the case before must go first: `mkfifo` fails on a name that exists, and the
        // missing case needs no file at all.
        std::remove(pathOf("vexmir.ini").c_str());
        // This compares addresses, not contents. `fifo` is as empty as `empty` and serves only to
        // mark the case.
        if (c.content == &fifo)
            ASSERT_EQ(mkfifo(pathOf("vexmir.ini").c_str(), 0666), 0);
        else if (c.content)
            writeFile(pathOf("vexmir.ini"), *c.content);
        alarm(10); // a blocked open ends the test here
        // Each case expects exactly one about box, so the fake host is installed anew for each of
        // them.
        installFakeHost();
        // These values are all away from the defaults, so the checks below fail if `loadDefaults`
        // leaves any of them as it was.
        options.language = 2;
        options.soundVolume = 0;
        dumpAddress = 7;
        tapeImage.writeProtected = 0;
        mediaSlots = MediaSlots{};

        loadDefaults();
        alarm(0);
        EXPECT_EQ(fakeHost.aboutShown, 1) << c.what;
        expectOptionsEqual(Options{}, c.what);
        EXPECT_EQ(dumpAddress, 0xF000) << c.what;
        EXPECT_EQ(tapeImage.writeProtected, 1) << c.what;
        EXPECT_EQ(mediaSlots.tape.path(), "") << c.what;
    }
}

TEST_F(SettingsTest, LoadDefaultsSetsTheTitleTranslatesTheMenuAndComputesThePalette) {
    std::vector<uint8_t> header = referenceHeader;
    header[15] = 2 + 16 * 4; // gamma 4
    writeFile(pathOf("vexmir.ini"), withPaths(header, referencePaths));
    romWriteEnable = 1;
    // Cleared so that the colours compared below can only have been computed by `loadDefaults`.
    std::memset(paletteColours, 0, sizeof paletteColours);

    loadDefaults();
    EXPECT_EQ(fakeHost.windowTitle, windowTitle());
    // `rfind` with position 0 can match only at the start, so this asks whether the title begins
    // with that text.
    EXPECT_EQ(fakeHost.windowTitle.rfind(" VEXMIR ", 0), 0u);
    EXPECT_EQ(fakeHost.menuTranslations, 1);
    EXPECT_EQ(fakeHost.aboutShown, 0);
    EXPECT_EQ(romWriteEnable, 0);
    EXPECT_EQ(options.gamma, 4);
    EXPECT_EQ(options.model, 3);

    uint32_t loaded[16];
    std::memcpy(loaded, paletteColours, sizeof loaded);
    computePalette();
    EXPECT_EQ(std::memcmp(loaded, paletteColours, sizeof loaded), 0);
    // Being equal for gamma 4 proves little if the palette ignores gamma, so another gamma must
    // give other colours.
    options.gamma = 2;
    computePalette();
    EXPECT_NE(std::memcmp(loaded, paletteColours, sizeof loaded), 0)
        << "the palette must follow the gamma read";
}

TEST_F(SettingsTest, FirstStartInAnEmptyFolderLeavesASettingsFileOfDefaults) {
    loadDefaults();
    EXPECT_EQ(fakeHost.aboutShown, 1);
    ASSERT_TRUE(writeSettings());
    const std::vector<uint8_t> file = readFile(pathOf("vexmir.ini"));
    // The defaults as the file holds them: 24 is controller 0 with model 3, 0x03E8 is 1000 kHz,
    // 0x11 is keypad 1 with screenshot format 1, and 0x22 is volume 2 with gamma 2. The pair 0xF0,
    // 0 is the dump address 0xF000. A changed default must be changed here too.
    const std::vector<uint8_t> defaults = {12,   0,    24, 0x3E, 0x03, 0xE8, 0, 0,    100, 0, 100,
                                           0x03, 0x11, 0,  15,   0x22, 0,    0, 0xF0, 0,   0, 0,
                                           0,    0,    0,  0,    0,    0,    0, 0,    0,   0};
    EXPECT_EQ(file, withPaths(defaults, {"", "", "", "", ""}));
}

TEST_F(SettingsTest, PathsEndAtTheirNulTheEndOfTheFileOrTheFieldLimit) {
    // With the slash before it and `/x` after it, this makes a path of exactly `maxSlotPathLength`
    // characters, the longest that is taken.
    const std::string longest(maxSlotPathLength - 3, 'a');
    const std::string tooLong(maxSlotPathLength + 40, 'b');
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        std::string tape, disk, cartridge, sd;
    } cases[] = {
        {"the file ends after two paths", withPaths(referenceHeader, {"/t/a.k7", "/d/b.fd"}), "/t/a.k7",
         "/d/b.fd", folder + "/", folder + "/"},
        {"the last path has no NUL",
         [] {
             std::vector<uint8_t> f = withPaths(referenceHeader, {"/t/a.k7"});
             const std::string last = "/d/b.fd";
             f.insert(f.end(), last.begin(), last.end());
             return f;
         }(),
         "/t/a.k7", "/d/b.fd", folder + "/", folder + "/"},
        {"a path as long as the field allows", withPaths(referenceHeader, {"/" + longest + "/x", "/d/b.fd"}),
         "/" + longest + "/x", "/d/b.fd", folder + "/", folder + "/"},
        {"a path too long for the field is dropped, the next ones stay in place",
         withPaths(referenceHeader, {"/" + tooLong, "/d/b.fd", "/c/m.rom", "/s/c.sd", "/f/c.cf"}),
         folder + "/", "/d/b.fd", "/c/m.rom", "/s/c.sd"},
    };
    // A path that is absent or dropped ends up like an empty one, as the start folder with one
    // more separator. An overlong path must still be skipped up to its NUL, or its remainder would
    // be taken for the disk's path.
    for (const Case& c : cases) {
        writeFile(pathOf("vexmir.ini"), c.file);
        mediaSlots = MediaSlots{};
        ASSERT_TRUE(readSettings()) << c.what;
        EXPECT_EQ(mediaSlots.tape.path(), c.tape) << c.what;
        EXPECT_EQ(mediaSlots.disk.path(), c.disk) << c.what;
        EXPECT_EQ(mediaSlots.cartridge.path(), c.cartridge) << c.what;
        EXPECT_EQ(mediaSlots.sd.path(), c.sd) << c.what;
        EXPECT_EQ(mediaSlots.cf.path(), "") << c.what;
    }
}

TEST_F(SettingsTest, APathTooLongForTheFieldIsWrittenAsItsFolderAlone) {
    const std::string longName(maxSlotPathLength, 'n');
    mediaSlots.tape = {"/games/", longName + ".k7"};
    // Here the folder alone is already too long, so nothing of the path can be kept and an empty
    // one is written. Its NUL still holds the disk's place before the three other paths.
    mediaSlots.disk = {"/" + std::string(maxSlotPathLength, 'd') + "/", "x.fd"};
    ASSERT_TRUE(writeSettings());
    const std::vector<uint8_t> file = readFile(pathOf("vexmir.ini"));
    const std::vector<uint8_t> paths(file.begin() + settingsHeaderSize, file.end());
    EXPECT_EQ(paths, withPaths({}, {"/games/", "", "", "", ""}));
}

TEST_F(SettingsTest, ASettingsFileThatCannotBeCreatedIsNotWritten) {
    startFolder = folder + "missing/";
    EXPECT_FALSE(writeSettings());
    EXPECT_TRUE(entries(folder).empty());
    // The failure is told by the return value alone, and no message box is shown.
    EXPECT_TRUE(fakeHost.boxes.empty());
}

TEST_F(SettingsTest, ANewFileReplacesTheOldOneWhole) {
    writeFile(pathOf("vexmir.ini"), std::vector<uint8_t>(2000, 0x55));
    ASSERT_TRUE(writeSettings());
    // The header and five empty paths of one NUL each. Had the new bytes been laid over the old
    // file, its length would still be 2000.
    EXPECT_EQ(readFile(pathOf("vexmir.ini")).size(), size_t(settingsHeaderSize + 5));
}

// The options this program adds follow the fifth path by name, and only those away from their defaults.
std::vector<uint8_t> withExtendedLines(std::vector<uint8_t> bytes, const std::string& lines) {
    // The marker comes first, then the lines, and a single NUL closes the whole block rather than
    // each line.
    const std::string tail = extendedOptionsMarker + lines;
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    bytes.push_back(0);
    return bytes;
}

TEST_F(SettingsTest, ExtendedOptionsAwayFromTheirDefaultsFollowThePathsAndAreReadBack) {
    setReferenceValues();
    options.keyboardMode = keyboardByCharacter;
    options.keepAspectFullScreen = 0; // a default of 1 set to 0 is written too
    options.smoothScaling = 1;
    ASSERT_TRUE(writeSettings());
    // The comparison is byte for byte, so it also fixes the order in which the writer puts the
    // lines.
    EXPECT_EQ(readFile(pathOf("vexmir.ini")),
              withExtendedLines(withPaths(referenceHeader, referencePaths),
                                "keyboardMode=1\nkeepAspectFullScreen=0\nsmoothScaling=1\n"));
    const Options written = options;
    setSettingsDefaults();
    ASSERT_TRUE(readSettings());
    Options expected = written;
    expected.cfvanInterface = 0; // never read back
    expectOptionsEqual(expected, "read back");
}

TEST_F(SettingsTest, ExtendedOptionsAtTheirDefaultsLeaveTheRecordAsItIs) {
    setReferenceValues();
    options.wholePixels = 1;
    options.wholePixels = 0; // back to its default before saving
    options.keepAspectFullScreen = 1;
    ASSERT_TRUE(writeSettings());
    EXPECT_EQ(readFile(pathOf("vexmir.ini")), withPaths(referenceHeader, referencePaths));
}

// Every bad line names an option whose default is 0, apart from `zoomWidth` and the unknown name,
// so a value wrongly taken shows in the checks. 4294967297 is 2^32 + 1: cut to 32 bits it would
// become 1 and pass for a good value.
TEST_F(SettingsTest, AnExtendedLineThatIsNotAKnownOptionInRangeIsSkippedAndTheOthersAreTaken) {
    struct Case {
        const char* what;
        std::string line;
    } cases[] = {
        {"an unknown name", "turboMode=1"},
        {"a field of the record by name", "zoomWidth=300"},
        {"above the range", "keyboardMode=2"},
        {"below the range", "smoothScaling=-1"},
        {"past 32 bits", "wholePixels=4294967297"},
        {"not a number", "showPause=yes"},
        {"a number with more after it", "showPause=1 "},
        {"no value", "showPause="},
        {"no equals sign", "showPause"},
        {"blanks around the name", " showPause=1"},
    };
    for (const Case& c : cases) {
        // The bad line stands between two good ones, which shows that the reader neither stops at
        // it nor loses its place in the lines after it.
        const std::string lines = "noticesWithoutBoxes=1\n" + c.line + "\nkeepAspectWindowed=1\n";
        writeFile(pathOf("vexmir.ini"), withExtendedLines(withPaths(referenceHeader, referencePaths), lines));
        setSettingsDefaults();
        ASSERT_TRUE(readSettings()) << c.what;
        EXPECT_EQ(options.zoomWidth, 150) << c.what; // from the header, never from the lines
        EXPECT_EQ(options.noticesWithoutBoxes, 1) << c.what;
        EXPECT_EQ(options.keepAspectWindowed, 1) << c.what;
        EXPECT_EQ(options.keyboardMode, 0) << c.what;
        EXPECT_EQ(options.smoothScaling, 0) << c.what;
        EXPECT_EQ(options.wholePixels, 0) << c.what;
        EXPECT_EQ(options.showPause, 0) << c.what;
    }
}

TEST_F(SettingsTest, WhatFollowsThePathsWithoutTheMarkerIsNotRead) {
    std::vector<uint8_t> file = withPaths(referenceHeader, referencePaths);
    // This line would be taken if it came after the marker, so only the missing marker keeps it
    // from being read.
    const std::string stray = "keyboardMode=1\n";
    file.insert(file.end(), stray.begin(), stray.end());
    writeFile(pathOf("vexmir.ini"), file);
    ASSERT_TRUE(readSettings());
    EXPECT_EQ(options.keyboardMode, 0);
}

} // namespace
