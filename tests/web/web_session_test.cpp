// The page's machine, natively: the start, the files handed over, the user's system ROM, the downloads,
// the options. The browser's side of each is tested in a real browser (browser_test.py).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "machine/firmware_files.h"
#include "machine/memory.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/picture_file.h"
#include "persist/settings.h"
#include "persist/snapshot.h"
#include "resources/builtin_firmware.h"
#include "tests/support/fake_host.h"
#include "tests/support/folder_test.h"
#include "tests/support/k7_builder.h"
#include "tests/support/machine_state.h"
#include "ui/message_table.h"
#include "video/renderer.h"
#include "web/web_session.h"

namespace {

// A row of the message table. The expected text is fetched with msg() instead of being written
// out, so this number must change along with the table.
constexpr int rowNothingToDownload = 525;

// A machine set up anew for each test, with the user's data, the files handed over and the
// downloads under the test's own folder. The tests act as the page would: startWebSession first,
// then files handed over with hand, options set or downloads asked for. What the user would be
// told is read from fakeHost.boxes.
class WebSession : public FolderTest {
  protected:
    WebSession() : FolderTest(asCurrentDirectory) {}
    void SetUp() override {
        FolderTest::SetUp();
        enterMachineFolder(folder);
        setFirmwareFolders({}); // the usual lookup: the start folder first
        // startWebSession derives the start folder from this variable: folder + "data" becomes
        // folder + "data/vexmir/". The last argument replaces a value the environment already had.
        // It must be set before the session starts.
        setenv("XDG_DATA_HOME", (folder + "data").c_str(), 1);
        // Both end with a slash, since a file name is joined straight on, as in
        // downloads/vexmir.mrx.
        webFolders = {folder + "media/", folder + "downloads/"};
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        leaveMachineFolder();
    }

    // A file handed over by the page: written at its place, then opened.
    std::string hand(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The place is asked for anew at each call, so the same name given twice yields two paths.
        // The file has to be written before openGivenFiles is told of it.
        const std::string place = placeForGivenFile(name);
        writeFile(place, bytes);
        openGivenFiles({place}, false);
        return place;
    }
    // A tape of one machine-code file, whose single byte 0x39 is the 6809's RTS. The name goes
    // into the tape, so tapes of different names differ in their bytes.
    static K7Bytes smallTape(const std::string& name) {
        K7Bytes tape;
        appendMo5File(tape, name, "BIN", mo5MachineCodeFile, mo5BinaryMode,
                      mo5MachineCode(0x3000, {0x39}, 0x3000));
        return tape;
    }
};

// What follows the last slash or backslash is kept, less its control characters: "tab\t\x7F.k7"
// loses two and becomes "tab.k7". When that leaves nothing, as with "dir/", or one of the folder
// names "." and "..", the name is "file". A leading dot and accented letters stay.
TEST_F(WebSession, GivenNamesKeepNoFolderNoControlCharacterAndNeverAParent) {
    const struct {
        const char* given;
        const char* kept;
    } cases[] = {
        {"game.k7", "game.k7"},
        {"Jeu Été.K7", "Jeu Été.K7"},
        {"a/b/game.k7", "game.k7"},
        {"C:\\x\\g.fd", "g.fd"},
        {"../../etc/passwd", "passwd"},
        {"..", "file"},
        {".", "file"},
        {"", "file"},
        {"dir/", "file"},
        {"line\nfeed.k7", "linefeed.k7"},
        {"tab\t\x7F.k7", "tab.k7"},
        {".hidden.k7", ".hidden.k7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(safeFileName(c.given), c.kept) << '"' << c.given << '"';
}

// The extension decides, in capitals or not, so "mo5" without a dot has no kind and gives -1. The
// 4 is the snapshot's kind, the same .mrx that prepareDownload makes.
TEST_F(WebSession, KindsOfTheFilesHandedOver) {
    const struct {
        const char* name;
        int kind;
    } cases[] = {{"a.k7", pageTape},
                 {"A.K5", pageTape},
                 {"l.txt", pageTape},
                 {"d.fd", pageDisk},
                 {"d.QD", pageDisk},
                 {"d.sap", pageDisk},
                 {"card.SD", pageSdCard},
                 {"c.rom", pageCartridge},
                 {"c.m5", pageCartridge},
                 {"c.m7", pageCartridge},
                 {"s.mrx", 4},
                 {"mo5", -1},
                 {"x.doc", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(givenFileKind(c.name), c.kind) << c.name;
}

TEST_F(WebSession, TheStartFolderIsTheUsersDataFolderWithItsSettingsFromTheFirstVisitOn) {
    startWebSession();
    EXPECT_EQ(startFolder, folder + "data/vexmir/");
    EXPECT_TRUE(exists(startFolder + settingsFileName));
    // The second start finds the settings file the first one left, so the count stays at 1 below.
    EXPECT_EQ(fakeHost.aboutShown, 1); // a first visit
    startWebSession();
    EXPECT_EQ(fakeHost.aboutShown, 1);
}

TEST_F(WebSession, TheMediaOfTheLastVisitAreNotLookedFor) {
    startWebSession();
    const std::string tape = hand("game.k7", smallTape("GAME"));
    const std::string cartridge = hand("game.rom", std::vector<uint8_t>(0x4000, 0x39));
    ASSERT_EQ(tapeImage.mounted, 1);
    ASSERT_TRUE(setWebOption("gamma", 3)); // the settings name the media too now
    // The next visit: a new machine, the files of the browser's memory gone, the settings kept.
    std::remove(tape.c_str());
    std::remove(cartridge.c_str());
    enterMachineFolder(folder);
    setFirmwareFolders({});
    startWebSession();
    EXPECT_EQ(tapeImage.mounted, 0);
    EXPECT_EQ(mediaSlots.cartridge.fileName, "");
    // The gamma kept shows that the settings were read, so the empty slots above are not just the
    // result of lost settings.
    EXPECT_EQ(options.gamma, 3);
    // A start that looked for the removed files would have had something to tell. The text after
    // << is evaluated only when the check fails, and then boxes[0] exists.
    EXPECT_TRUE(fakeHost.boxes.empty()) << fakeHost.boxes[0].text;
}

TEST_F(WebSession, EachFileHandedOverHasAFolderAndOnesNoSlotHoldsAreRemoved) {
    startWebSession();
    const std::string first = hand("game.k7", smallTape("ONE"));
    EXPECT_EQ(mediaSlots.tape.path(), first);
    // The same name while the first tape is still in the slot: a path of its own keeps the new
    // file from overwriting the mounted one. The first is removed once the slot has gone over to
    // the second, though the name shown is the same.
    const std::string second = hand("game.k7", smallTape("TWO"));
    EXPECT_NE(first, second);
    EXPECT_EQ(mediaSlots.tape.path(), second);
    EXPECT_EQ(mediaSlots.tape.fileName, "game.k7");
    EXPECT_FALSE(exists(first));
    EXPECT_TRUE(exists(second));
    // A file of no kind is told about, and goes.
    const std::string unknown = hand("notes.doc", {1, 2, 3});
    EXPECT_FALSE(fakeHost.boxes.empty());
    EXPECT_FALSE(exists(unknown));
    // A file that cannot be opened leaves the slots as they were.
    EXPECT_EQ(mediaSlots.tape.path(), second);
}

TEST_F(WebSession, TheUsersSystemRomIsKeptAndForgotten) {
    startWebSession();
    // Files of other sizes are refused, said to be so under the name the user knows.
    for (const size_t size : {size_t(0), size_t(1000), size_t(16385), size_t(65536)}) {
        fakeHost.boxes.clear();
        // The sizes surround the 16384 bytes accepted further down: empty, too short, one byte too
        // long, and four times the size, which a check for a multiple would let through.
        writeFile(pathOf("given.rom"), std::vector<uint8_t>(size, 0x12));
        EXPECT_FALSE(installSystemRom(pathOf("given.rom"), "their.rom")) << size;
        ASSERT_EQ(fakeHost.boxes.size(), 1u) << size;
        // The path is a place in the browser's memory that the user never saw, so the box must use
        // the second argument, along with the size found.
        EXPECT_NE(fakeHost.boxes[0].text.find("their.rom"), std::string::npos) << fakeHost.boxes[0].text;
        EXPECT_NE(fakeHost.boxes[0].text.find(std::to_string(size)), std::string::npos)
            << fakeHost.boxes[0].text;
        EXPECT_FALSE(systemRomKept());
    }
    fakeHost.boxes.clear();
    EXPECT_FALSE(installSystemRom(pathOf("none.rom"), "none.rom")); // a file that went away
    EXPECT_EQ(fakeHost.boxes.size(), 1u);

    writeFile(pathOf("mine.rom"), std::vector<uint8_t>(16384, 0x12));
    EXPECT_TRUE(installSystemRom(pathOf("mine.rom"), "mo5.rom"));
    EXPECT_TRUE(systemRomKept());
    EXPECT_EQ(readFile(startFolder + "mo5.rom"), std::vector<uint8_t>(16384, 0x12));
    // More than 16000 of the 16384 bytes is enough, which leaves room for a few hundred that
    // differ between the file and the ROM in memory.
    EXPECT_GT(std::count(systemRom, systemRom + systemRomSize, 0x12), 16000); // the machine runs it

    EXPECT_TRUE(forgetSystemRom());
    EXPECT_FALSE(systemRomKept());
    // Forgetting the ROM also puts the built-in firmware back in the running machine; its first
    // 256 bytes are enough to tell it from a ROM filled with 0x12.
    EXPECT_TRUE(std::equal(systemRom, systemRom + 0x100, builtinFirmwareImage));
}

TEST_F(WebSession, NothingToDownloadIsSaid) {
    startWebSession();
    fakeHost.boxes.clear();
    // An empty path means there is nothing to download, and each refusal brings its own box, hence
    // three. Snapshots and screenshots are not tried here, as they are made on request.
    EXPECT_EQ(prepareDownload(DownloadKind::tape), "");
    EXPECT_EQ(prepareDownload(DownloadKind::disk), "");
    EXPECT_EQ(prepareDownload(DownloadKind::sdCard), "");
    ASSERT_EQ(fakeHost.boxes.size(), 3u);
    EXPECT_EQ(fakeHost.boxes[0].text, msg(rowNothingToDownload));
}

TEST_F(WebSession, WhatTheMo5SavedIsToBeDownloadedEvenAfterAHardResetWroteItBack) {
    startWebSession();
    ASSERT_TRUE(mountNewTape());
    EXPECT_EQ(mediaSlots.tape.fileName, "tape.k7");
    // The 0 is the tape's kind. A new tape can be written on but has nothing to lose until the MO5
    // stores a byte.
    EXPECT_TRUE(mediumWritable(0));
    EXPECT_FALSE(unsavedMedium(0));
    for (const int byte : {0x01, 0x3C, 0x5A})
        ASSERT_TRUE(storeTapeByte(byte));
    EXPECT_TRUE(unsavedMedium(0));
    EXPECT_TRUE(unsavedMedia());
    restartMachine(); // writes the tape back to the browser's memory: not safe yet
    // The write-back clears the tape's own flag, so unsavedMedium cannot go by that flag alone:
    // until a download, the bytes exist only in the browser's memory.
    EXPECT_EQ(tapeImage.modified, 0);
    EXPECT_TRUE(unsavedMedium(0));
    const std::string path = prepareDownload(DownloadKind::tape);
    EXPECT_EQ(path, mediaSlots.tape.path());
    EXPECT_EQ(readFile(path), (std::vector<uint8_t>{0x01, 0x3C, 0x5A}));
    // Preparing the download is what clears the mark.
    EXPECT_FALSE(unsavedMedium(0));
}

TEST_F(WebSession, AnSdCardTheMo5WroteOnIsDownloadedWithWhatItWrote) {
    startWebSession();
    hand("card.sd", std::vector<uint8_t>(2048, 0));
    ASSERT_TRUE(sdCardMounted());
    EXPECT_FALSE(unsavedMedium(pageSdCard));
    // In memory the card's image comes after a header that the file does not have: byte 5 of the
    // file is at sdHeaderSize + 5, and the file downloaded is again 2048 bytes long.
    sdCard.data[sdHeaderSize + 5] = 0xA5; // as a block write stores it
    // The byte was stored behind the card's back, so the flag must be set by hand for the change
    // to count as unsaved.
    sdCard.modified = 1;
    EXPECT_TRUE(unsavedMedia());
    const std::string path = prepareDownload(DownloadKind::sdCard);
    EXPECT_EQ(path, mediaSlots.sd.path());
    const std::vector<uint8_t> image = readFile(path);
    ASSERT_EQ(image.size(), 2048u);
    EXPECT_EQ(image[5], 0xA5);
    EXPECT_FALSE(unsavedMedium(pageSdCard));
}

TEST_F(WebSession, ASnapshotAndAScreenshotAreMadeForTheirDownload) {
    startWebSession();
    const std::string snapshot = prepareDownload(DownloadKind::snapshot);
    EXPECT_EQ(snapshot, folder + "downloads/vexmir.mrx");
    const std::vector<uint8_t> bytes = readFile(snapshot);
    EXPECT_TRUE(checkSnapshot(bytes.data(), bytes.size()).ok);

    // The format is read when the screenshot is made, and 3 gives the .png expected below.
    options.screenshotFormat = 3;
    const std::string screenshot = prepareDownload(DownloadKind::screenshot);
    EXPECT_EQ(screenshot, folder + "downloads/vexmir.png");
    RgbPicture picture;
    std::string reason;
    // Decoding the file proves it is a whole picture and not just a file of the right name.
    ASSERT_TRUE(decodePicture(readFile(screenshot), picture, reason)) << reason;
    EXPECT_EQ(picture.width, 672);
    EXPECT_EQ(picture.height, 432);
}

TEST_F(WebSession, OptionsAreTakenInTheirRangeAndKept) {
    startWebSession();
    const uint32_t colourBefore = paletteColours[8];
    EXPECT_FALSE(setWebOption("noSuchOption", 1));
    EXPECT_FALSE(setWebOption("gamma", 5));
    // A value out of range is refused, not brought to the nearest limit: after 5, gamma is still
    // 2.
    EXPECT_EQ(webOption("gamma"), 2);
    EXPECT_TRUE(setWebOption("gamma", 4));
    EXPECT_NE(paletteColours[8], colourBefore); // the picture's colours follow
    EXPECT_TRUE(setWebOption("zoomWidth", 200));
    EXPECT_EQ(webOption("noSuchOption"), -1);
    // The options in memory go back to their defaults, so the 4 and the 200 checked below can only
    // come from the settings file.
    options = Options{};
    ASSERT_EQ(readSettingsFile(startFolder + settingsFileName), SettingsRead::read);
    EXPECT_EQ(options.gamma, 4);
    EXPECT_EQ(options.zoomWidth, 200);
}

} // namespace
