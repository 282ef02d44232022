/*
 * Runs chooseFile and chooseFileToSave against a fake host that records each file dialog request
 * and takes its answers from a queue. A test that queues no answer, or an empty one, sees a
 * cancelled dialog and gets -1. A test that queues a path first gets 0 and then checks which of
 * pathBuffer, simulationFile and the media slots received it. All of these are globals, so the
 * fixture sets them up again before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "../support/fake_host.h"
#include "../support/machine_state.h"
#include "input/keyboard_simulation.h"
#include "persist/media_slots.h"
#include "ui/file_chooser.h"

namespace {

// A filter is a run of label|pattern| pairs, so this pair can be appended to another filter that
// already ends with a bar.
const std::string allFiles = "All Files (*.*)|*.*|";

class FileChooser : public ::testing::Test {
  protected:
    void SetUp() override {
        installFakeHost();
        resetMachineState();
        // The five slot folders and startFolder all differ, so a kind that takes its folder from
        // the wrong place fails the comparison instead of matching by luck.
        mediaSlots.cartridge.directory = "/carts/";
        mediaSlots.tape.directory = "/tapes/";
        mediaSlots.disk.directory = "/disks/";
        mediaSlots.sd.directory = "/cards/sd/";
        mediaSlots.cf.directory = "/cards/cf/";
        startFolder = "/home/user/";
    }

    // Returns the one request that chooseFile records for this kind. The answer queue must be
    // empty, because a path left in it would confirm the dialog and fail the -1 check.
    FileDialogRequest askOnce(int kind) {
        EXPECT_EQ(chooseFile(kind), -1); // no answer queued: the dialog is cancelled
        EXPECT_EQ(fakeHost.fileDialogs.size(), 1u);
        // EXPECT does not stop the helper, so element 0 is read only if a request was recorded;
        // otherwise the caller gets a default one.
        const FileDialogRequest request =
            fakeHost.fileDialogs.empty() ? FileDialogRequest{} : fakeHost.fileDialogs[0];
        // Emptied so that the next call can again expect exactly one request.
        fakeHost.fileDialogs.clear();
        return request;
    }
};

} // namespace

TEST_F(FileChooser, EachKindAsksWithItsFilterExtensionFolderAndCreation) {
    // An empty folder means that the request names no starting folder. Only the cartridge and
    // symbols rows expect mayCreate to be false.
    const struct {
        int kind;
        std::string filter, extension, folder;
        bool mayCreate;
    } kinds[] = {
        {chooserCartridge, "Memo Files (*.rom, *.m7, *m5)|*.rom;*.m7;*.m5|" + allFiles, "rom", "/carts/",
         false},
        {chooserTape, "K7 Files (*.k7, *.k5)|*.k7;*.k5|" + allFiles, "k7", "/tapes/", true},
        {chooserDisk, "Disk images (*.fd, *.qd, *.sap)|*.fd;*.qd;*.sap|" + allFiles, "fd", "/disks/", true},
        {chooserScreenshot, "Bitmap Files (*.bmp)|*.bmp|", "bmp", "/home/user/", true},
        {chooserSnapshot, "Vexmir Save File (*.mrx)|*.mrx|" + allFiles, "mrx", "/home/user/", true},
        {chooserListing, "Listings (*.txt)|*.txt|" + allFiles, "txt", "", true},
        {chooserMemoryFile, "Binary files (*.bin)|*.bin|" + allFiles, "bin", "", true},
        {chooserSdCard, "SD Files (*.sd)|*.sd|" + allFiles, "sd", "/cards/sd/", true},
        {chooserCfCard, "CF Files (*.cf)|*.cf|" + allFiles, "cf", "/cards/cf/", true},
        {chooserSymbols, "Symbols (*.lst, *.sym, *.txt, *.asm)|*.lst;*.sym;*.txt;*.asm|" + allFiles, "lst",
         "", false},
        {chooserTrace, "Trace files (*.txt)|*.txt|" + allFiles, "txt", "/home/user/", true},
    };
    for (const auto& k : kinds) {
        // The dialog is cancelled each time, so only the request matters and no row leaves a path
        // behind for the next one.
        const FileDialogRequest request = askOnce(k.kind);
        EXPECT_EQ(request.filter, k.filter) << "kind " << k.kind;
        EXPECT_EQ(request.defaultExtension, k.extension) << "kind " << k.kind;
        EXPECT_EQ(request.initialFolder, k.folder) << "kind " << k.kind;
        EXPECT_EQ(request.mayCreate, k.mayCreate) << "kind " << k.kind;
    }
}

// Load and run: every kind of file the program opens by its extension, from where the last tape came.
TEST_F(FileChooser, TheProgramKindOffersEveryFileKindOpened) {
    const FileDialogRequest request = askOnce(chooserProgram);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test of the prefix.
    EXPECT_EQ(request.filter.rfind("MO5 programs (*.k7, *.k5, *.txt, *.rom, ", 0), 0u) << request.filter;
    // The bar or semicolon in front ties each match to the pattern list, since the label separates
    // its names with commas. "|*.k7;" also requires *.k7 to be the first pattern.
    for (const char* pattern : {"|*.k7;", ";*.m7;", ";*.fd;", ";*.sap;", ";*.mrx"})
        EXPECT_NE(request.filter.find(pattern), std::string::npos) << pattern;
    EXPECT_EQ(request.filter.substr(request.filter.size() - allFiles.size()), allFiles);
    EXPECT_EQ(request.initialFolder, "/tapes/");
    EXPECT_FALSE(request.mayCreate);
    EXPECT_EQ(request.proposedName, "");
}

TEST_F(FileChooser, AFileToSaveIsAskedForWithASaveDialog) {
    // Neither call has an answer, so both return -1, yet each leaves its request: index 0 is the
    // save and index 1 the open.
    EXPECT_EQ(chooseFileToSave(chooserSnapshot), -1);
    EXPECT_EQ(chooseFile(chooserSnapshot), -1);
    ASSERT_EQ(fakeHost.fileDialogs.size(), 2u);
    EXPECT_TRUE(fakeHost.fileDialogs[0].saving);
    EXPECT_FALSE(fakeHost.fileDialogs[1].saving);
    EXPECT_EQ(fakeHost.fileDialogs[0].proposedName, "vexmir.mrx"); // otherwise as the kind asks
    fakeHost.fileDialogAnswers.push_back("/shots/new.bmp");
    EXPECT_EQ(chooseFileToSave(chooserScreenshot), 0);
    EXPECT_EQ(pathBuffer, "/shots/new.bmp");
    EXPECT_EQ(chooseFileToSave(0), -1);
}

TEST_F(FileChooser, ProposedNames) {
    // Both strings serve as input here. askOnce cancels every dialog, so they are still in place
    // for the later lines, and the memory file must propose nothing although pathBuffer is set.
    pathBuffer = "/tapes/left.k7";
    simulationFile = "/texts/prog.txt";
    EXPECT_EQ(askOnce(chooserTape).proposedName, "/tapes/left.k7"); // what the caller left
    EXPECT_EQ(askOnce(chooserScreenshot).proposedName, "vexmir.bmp");
    EXPECT_EQ(askOnce(chooserSnapshot).proposedName, "vexmir.mrx");
    EXPECT_EQ(askOnce(chooserListing).proposedName, "/texts/prog.txt");
    EXPECT_EQ(askOnce(chooserMemoryFile).proposedName, "");
}

TEST_F(FileChooser, ConfirmedMediumGoesToPathBufferAndTheSlotsFileName) {
    const struct {
        int kind;
        // A pointer to member lets one loop reach a different slot for each row: with
        // &MediaSlots::tape, mediaSlots.*m.slot is mediaSlots.tape. The parentheses used below are
        // needed because .fileName binds tighter than .* does.
        MediaSlot MediaSlots::*slot;
    } media[] = {{chooserCartridge, &MediaSlots::cartridge},
                 {chooserTape, &MediaSlots::tape},
                 {chooserDisk, &MediaSlots::disk},
                 {chooserSdCard, &MediaSlots::sd},
                 {chooserCfCard, &MediaSlots::cf}};
    for (const auto& m : media) {
        const std::string folder = (mediaSlots.*m.slot).directory;
        // The kind in the name makes each path different, so a pathBuffer left by the previous
        // round cannot pass. The name keeps its blank and loses only the folder: "/games/demo
        // 1.img" gives "demo 1.img".
        fakeHost.fileDialogAnswers.push_back("/games/demo " + std::to_string(m.kind) + ".img");
        EXPECT_EQ(chooseFile(m.kind), 0);
        EXPECT_EQ(pathBuffer, "/games/demo " + std::to_string(m.kind) + ".img");
        EXPECT_EQ((mediaSlots.*m.slot).fileName, "demo " + std::to_string(m.kind) + ".img");
        EXPECT_EQ((mediaSlots.*m.slot).directory, folder); // split later by the mount
    }
}

TEST_F(FileChooser, SaveKindsAndMemoryFileWriteOnlyPathBuffer) {
    for (int kind : {chooserScreenshot, chooserSnapshot, chooserMemoryFile, chooserProgram}) {
        // Copied before the call, so that the slot names can be compared with what they were.
        const MediaSlots before = mediaSlots;
        fakeHost.fileDialogAnswers.push_back("/shots/k" + std::to_string(kind));
        EXPECT_EQ(chooseFile(kind), 0);
        EXPECT_EQ(pathBuffer, "/shots/k" + std::to_string(kind));
        EXPECT_EQ(mediaSlots.tape.fileName, before.tape.fileName);
        EXPECT_EQ(mediaSlots.cartridge.fileName, before.cartridge.fileName);
    }
    // Checked once after the loop, since a write by one of the four kinds would still show here.
    EXPECT_EQ(simulationFile, "");
}

TEST_F(FileChooser, ListingGoesToTheSimulationFileOnly) {
    // Set beforehand so that an unwanted write would show.
    pathBuffer = "/kept";
    fakeHost.fileDialogAnswers.push_back("/texts/new.txt");
    EXPECT_EQ(chooseFile(chooserListing), 0);
    EXPECT_EQ(simulationFile, "/texts/new.txt");
    EXPECT_EQ(pathBuffer, "/kept");
}

TEST_F(FileChooser, CancelChangesNothing) {
    // Each target gets a value first, because an empty string would look the same whether it was
    // left alone or cleared.
    pathBuffer = "/kept";
    mediaSlots.tape.fileName = "old.k7";
    simulationFile = "/texts/old.txt";
    for (int kind = 1; kind <= 10; ++kind) {
        fakeHost.fileDialogAnswers.push_back(""); // the user cancels
        EXPECT_EQ(chooseFile(kind), -1) << kind;
    }
    EXPECT_EQ(pathBuffer, "/kept");
    EXPECT_EQ(mediaSlots.tape.fileName, "old.k7");
    EXPECT_EQ(mediaSlots.tape.directory, "/tapes/");
    EXPECT_EQ(simulationFile, "/texts/old.txt");
}

TEST_F(FileChooser, UnknownKindsOpenNoDialog) {
    for (int kind : {0, 13, -1, 255})
        EXPECT_EQ(chooseFile(kind), -1) << kind;
    // A cancel returns -1 as well, so only the empty request log proves that no dialog was opened.
    EXPECT_TRUE(fakeHost.fileDialogs.empty());
}
