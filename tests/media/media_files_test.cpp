// Files named on the command line or dropped on the window: opened by their extension as the Load
// buttons open them, with a box for each file that cannot be, then one hard reset.

#include "machine/firmware.h"
#include "machine/firmware_files.h"
#include "machine/memory.h"
#include "media/disk.h"
#include "media/tape.h"
#include "media_fixture.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/snapshot.h"
#include "ui/media_files.h"
#include "ui/media_window.h"
#include "ui/message_table.h"
#include <sys/stat.h>

namespace {

constexpr int rowTapeOpenError = 121;
constexpr int rowTapeFolder = 341;

// Fixture for opening files by path. Each test starts with language 1, whose texts are the English
// ones that the literal captions and messages below are compared with.
class MediaFiles : public MediaTest {
  protected:
    void SetUp() override {
        // The base set-up goes first, so that the choices below are made on top of the state it
        // resets.
        MediaTest::SetUp();
        setFirmwareFolders({folder}); // no firmware file: the built-in firmware runs
        forgetGivenFirmware();
        options.language = 1;
    }
};

TEST_F(MediaFiles, KindsAreKnownByTheirExtensionWhateverItsCase) {
    const struct {
        const char* path;
        // The expected extension is in lower case even where the path is not: "/a/GAME.K7" must
        // give ".k7". Only a last extension after a non-empty name counts, so "/a/.k7",
        // "/dir.k7/tape" and "/a/game.k7.bak" give null.
        const char* extension; // null: not a kind the program opens
    } cases[] = {
        {"/a/game.k7", ".k7"},       {"/a/GAME.K7", ".k7"},    {"/a/old.k5", ".k5"},
        {"/a/prog.txt", ".txt"},     {"/a/cart.rom", ".rom"},  {"/a/cart.M5", ".m5"},
        {"/a/cart.m7", ".m7"},       {"/a/d.fd", ".fd"},       {"/a/Q.QD", ".qd"},
        {"/a/GAME.Sap", ".sap"},     {"/a/state.MRX", ".mrx"}, {"/a/notes.doc", nullptr},
        {"/a/k7", nullptr},          {"/a/.k7", nullptr},      {"/dir.k7/tape", nullptr},
        {"/a/game.k7.bak", nullptr},
    };
    for (const auto& c : cases) {
        const MediumFileKind* kind = mediumFileKind(c.path);
        if (c.extension == nullptr)
            EXPECT_EQ(kind, nullptr) << c.path;
        else
            EXPECT_TRUE(kind != nullptr && std::string(kind->extension) == c.extension) << c.path;
    }
}

TEST_F(MediaFiles, ATapeAndACartridgeMountAndTheMachineRestartsWithThem) {
    writeFile(pathOf("game.k7"), {1, 2, 3});
    writeFile(pathOf("cart.ROM"), std::vector<uint8_t>(0x4000, 0x12));
    // The result counts the files that opened, here both. One is given by its full path and the
    // other by its bare name, so both ways of finding a file are covered.
    EXPECT_EQ(openMediaFiles({pathOf("game.k7"), "cart.ROM"}), 2); // a bare name is in the start folder
    EXPECT_TRUE(fakeHost.boxes.empty());
    EXPECT_EQ(tapeImage.mounted, 1);
    EXPECT_EQ(tapeImage.length, 3);
    EXPECT_EQ(mediaSlots.tape.path(), pathOf("game.k7"));
    EXPECT_EQ(mediaSlots.cartridge.path(), pathOf("cart.ROM"));
    EXPECT_EQ(cartridgeType, 1);
    EXPECT_EQ(fakeHost.statusTexts[2], "(R) game.k7");
    EXPECT_GE(fakeHost.mediaRefreshes, 1);
    // The hard reset ran: memory holds its power-on pattern.
    EXPECT_EQ(ram[0x80], 0xFF);
}

TEST_F(MediaFiles, ASnapshotIsRestoredOnceTheMediaAreInAndTheMachineRestarted) {
    ram[0x6000] = 0x5C;
    ASSERT_TRUE(saveSnapshot(pathOf("state.mrx")).ok);
    // Cleared after the save, so that 0x5C can come back only from the snapshot.
    ram[0x6000] = 0;
    writeFile(pathOf("game.k7"), {1, 2, 3});
    // The snapshot is named first on purpose: it must still be applied last, after the tape is
    // mounted and the reset has run.
    EXPECT_EQ(openMediaFiles({"state.mrx", "game.k7"}), 2);
    EXPECT_EQ(ram[0x6000], 0x5C) << "restored after the hard reset, not wiped by it";
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(fakeHost.boxes[0].text, pathOf("state.mrx"));
    EXPECT_EQ(fakeHost.boxes[0].caption, "Snapshot loaded");
    EXPECT_EQ(mediaSlots.tape.fileName, "") << "the snapshot's own tape slot, which was empty";
}

TEST_F(MediaFiles, FilesThatCannotOpenAreToldByNameAndTheOthersStillMount) {
    writeFile(pathOf("good.k7"), {7});
    // A folder with a tape's extension passes the test on its name, so it can only be refused when
    // it is opened as a tape.
    mkdir(pathOf("folder.k7").c_str(), 0700);
    // Four names, one of which opens, give 1. The boxes come in the order of the names, which the
    // indexes below rely on.
    EXPECT_EQ(
        openMediaFiles({pathOf("missing.k7"), pathOf("notes.doc"), pathOf("folder.k7"), pathOf("good.k7")}),
        1);
    ASSERT_EQ(fakeHost.boxes.size(), 3u);
    EXPECT_EQ(fakeHost.boxes[0].text, pathOf("missing.k7") + "\n" + messageText(rowTapeOpenError, 1));
    EXPECT_EQ(fakeHost.boxes[0].caption, " VEXMIR - Warning");
    // rfind with position 0 matches only at the start, so this checks how the text begins and
    // leaves the rest, with its list of extensions, to the next check.
    EXPECT_EQ(
        fakeHost.boxes[1].text.rfind(pathOf("notes.doc") + "\nVEXMIR cannot open this kind of file.", 0), 0u);
    EXPECT_NE(fakeHost.boxes[1].text.find(".k7 .k5 .txt .rom .m5 .m7"), std::string::npos);
    EXPECT_EQ(fakeHost.boxes[2].text, pathOf("folder.k7") + "\n" + messageText(rowTapeFolder, 1));
    EXPECT_FALSE(exists(pathOf("missing.k7"))) << "a file named is never created";
    EXPECT_EQ(mediaSlots.tape.fileName, "good.k7");
    EXPECT_EQ(tapeImage.length, 1);
}

// A folder named as a medium, given to the program or to a Load button, is called a folder.
TEST_F(MediaFiles, AFolderGivenAsAnyMediumIsCalledAFolderInEachLanguage) {
    // The row is the text shown in the box when the path is opened directly; the warning is what
    // the Load command posts for the same folder. "games" has no known extension, yet must get a
    // folder message and not the one for unknown kinds.
    const struct {
        const char* name;
        int row;
        void (*load)(); // the Load command that takes the name from the chooser; null: none
        int warning;    // what that mount posts
    } cases[] = {
        {"tape.k7", 341, loadTape, 341},       {"listing.txt", 341, loadTape, 341},
        {"cart.rom", 342, loadCartridge, 342}, {"disk.fd", 343, loadDisk, 343},
        {"quick.qd", 343, loadDisk, 343},      {"game.sap", 346, loadDisk, 346},
        {"state.mrx", 344, nullptr, 0},        {"games", 340, nullptr, 0},
    };
    const char* folderWord[] = {"dossier", "folder", "cartella"};
    for (int language = 0; language < 3; ++language) {
        options.language = language;
        for (const auto& c : cases) {
            // From the second language on the folder already exists and mkdir fails; its result is
            // ignored because the folder made in the first pass serves again.
            mkdir(pathOf(c.name).c_str(), 0700);
            fakeHost.boxes.clear();
            EXPECT_EQ(openMediaFiles({pathOf(c.name)}), 0) << c.name;
            ASSERT_EQ(fakeHost.boxes.size(), 1u) << c.name;
            const std::string text = fakeHost.boxes[0].text;
            EXPECT_EQ(text, pathOf(c.name) + "\n" + messageText(c.row, language)) << c.name;
            EXPECT_NE(text.find(folderWord[language]), std::string::npos) << c.name << " " << language;
            if (!c.load) continue;
            // Emptied so that the comparison below sees only what the Load command itself posts.
            fakeHost.postedWarnings.clear();
            fakeHost.fileDialogAnswers = {pathOf(c.name)};
            c.load();
            EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{c.warning}) << c.name;
        }
    }
    // The snapshot has no Load command in the table, so its refusal is checked by the row it
    // returns.
    EXPECT_EQ(loadSnapshot(pathOf("state.mrx")).reasonRow, 344);
}

TEST_F(MediaFiles, AnArchiveIsConvertedAndItsImageMountedProtectedAcrossTheRestart) {
    // An archive of 66 + 640 * 134 = 85826 bytes. The image expected from it has 640 * 128 =
    // 81920, so 6 bytes of each 134 do not reach the disk.
    std::vector<uint8_t> archive(66 + 640 * 134, 0);
    archive[0] = 2;
    const std::string signature = "SYSTEME D'ARCHIVAGE PUKALL S.A.P.";
    std::copy(signature.begin(), signature.end(), archive.begin() + 1);
    writeFile(pathOf("GAME.SAP"), archive);
    // Cleared first, so that the protection checked below must come from mounting the converted
    // image.
    diskImage.writeProtected = 0;
    EXPECT_EQ(openMediaFiles({"GAME.SAP"}), 1);
    EXPECT_TRUE(fakeHost.boxes.empty());
    EXPECT_EQ(mediaSlots.disk.path(), pathOf("game.fd"));
    // The archive's sectors are all zeros and must come out as 0xB3, so a conversion that merely
    // copied the bytes would fail here.
    EXPECT_EQ(readFile(pathOf("game.fd")), std::vector<uint8_t>(81920, 0xB3));
    EXPECT_EQ(diskImage.kind, kindSingleDensity);
    EXPECT_EQ(diskImage.writeProtected, 1);
    EXPECT_EQ(fakeHost.statusTexts[3], "(R)\u00B0  game.fd");
}

// A listing, whatever the case of its name, becomes a tape beside it, which the restart mounts.
TEST_F(MediaFiles, AListingBecomesATapeThatStaysMountedAcrossTheRestart) {
    writeText(pathOf("PROG.TXT"), "10 PRINT \"HELLO\"\r\n");
    EXPECT_EQ(openMediaFiles({"PROG.TXT"}), 1);
    EXPECT_TRUE(fakeHost.boxes.empty());
    EXPECT_EQ(mediaSlots.tape.fileName.substr(mediaSlots.tape.fileName.size() - 3), ".k7");
    EXPECT_EQ(tapeImage.mounted, 1);
    // The listing has 18 bytes, 17 without its line feed, so a length above 20 shows that tape
    // blocks were built around the text.
    EXPECT_GT(tapeImage.length, 20);
    // Equal sizes show that the tape was already written to its file, not just held in memory.
    EXPECT_EQ(readFile(mediaSlots.tape.path()).size(), size_t(tapeImage.length));
    EXPECT_EQ(readFile(pathOf("PROG.TXT")).size(), 18u) << "the listing itself is left as it was";
}

// The tape in the recorder holds a recording: it goes back into its own file, never into the new one.
TEST_F(MediaFiles, TheTapeReplacedIsWrittenBackUnderItsOwnName) {
    writeFile(pathOf("old.k7"), {1});
    writeFile(pathOf("new.k7"), {9, 9});
    // The recorder holds four bytes while old.k7 holds one on the disk, so reading the file
    // afterwards tells whether the write-back took place.
    loadImage({1, 2, 3, 4}, "old.k7");
    tapeImage.modified = 1;
    openMediaFiles({pathOf("new.k7")});
    EXPECT_EQ(readFile(pathOf("old.k7")), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(readFile(pathOf("new.k7")), (std::vector<uint8_t>{9, 9}));
    EXPECT_EQ(mediaSlots.tape.fileName, "new.k7");
}

TEST_F(MediaFiles, NoMediaIgnoresTheSettingsMediaForOneSessionOnly) {
    mediaSlots.tape = {folder, "settings.k7"};
    mediaSlots.cartridge = {folder, "settings.rom"};
    setSettingsMediaAside();
    EXPECT_EQ(mediaSlots.tape.fileName, "");
    EXPECT_EQ(mediaSlots.cartridge.fileName, "");
    EXPECT_EQ(mediaSlots.tape.directory, folder) << "the chooser still starts in the tape's folder";

    // Only the tape slot is filled during the session. Bringing the settings back must therefore
    // keep this tape and restore the cartridge, whose slot stayed empty.
    mediaSlots.tape = {"/elsewhere/", "chosen.k7"}; // mounted during the session
    bringSettingsMediaBack();
    EXPECT_EQ(mediaSlots.tape.path(), "/elsewhere/chosen.k7");
    EXPECT_EQ(mediaSlots.cartridge.path(), folder + "settings.rom");
}

} // namespace
