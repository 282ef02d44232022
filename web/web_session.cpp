/*
 * Runs the machine for the page: startWebSession sets up folders, settings, sound and machine
 * once, then webTick advances it, and the page's commands come between ticks. A file given by the
 * page gets a numbered folder of its own under webFolders.media, is mounted from there, and is
 * removed once no slot and no unsaved work refers to it. Work the MO5 wrote is remembered in
 * unsavedPath until prepareDownload hands the file over. Commands that may write a medium back
 * therefore call noteUnsavedWork first.
 */
#include "web/web_session.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/host.h"
#include "input/character_typing.h"
#include "input/joysticks.h"
#include "input/keyboard_simulation.h"
#include "machine/firmware.h"
#include "machine/firmware_files.h"
#include "machine/io.h"
#include "machine/reset.h"
#include "media/disk.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "persist/free_name.h"
#include "persist/media_slots.h"
#include "persist/option_fields.h"
#include "persist/options.h"
#include "persist/regular_file.h"
#include "persist/replace_file.h"
#include "persist/screenshot.h"
#include "persist/settings.h"
#include "persist/snapshot.h"
#include "persist/snapshot_commands.h"
#include "persist/user_folders.h"
#include "sound/sound.h"
#include "ui/file_chooser.h"
#include "ui/main_services.h"
#include "ui/media_files.h"
#include "ui/media_window.h"
#include "ui/message_table.h"
#include "ui/status_bar.h"
#include "video/frame_changes.h"
#include "video/renderer.h"
#include "web/web_warnings.h"

// The size presentPicture reports until setPictureArea brings the page's own.
int pictureAreaWidth = 672, pictureAreaHeight = 432;
WebFolders webFolders;

namespace {

constexpr int rowWarningCaption = 100;
constexpr int rowNothingToDownload = 525;
constexpr int systemRomSize = 16384;
int givenFolders = 0; // the folders made in the media folder this visit

// The media the MO5 writes, by PageMedium.
struct WrittenMedium {
    // A pointer to member serves twice: it finds the slot in mediaSlots, and givenFileKind
    // compares it with the slot of a file's kind.
    MediaSlot MediaSlots::*slot;
    bool (*mounted)();
    bool (*modified)();
    bool (*writeBack)();
};
// A row's index is the medium's number and also its index in unsavedPath, so the order of the rows
// must stay that of PageMedium.
const WrittenMedium writtenMedia[] = {
    {&MediaSlots::tape, [] { return tapeImage.mounted != 0; }, [] { return tapeImage.modified != 0; },
     writeBackTape},
    {&MediaSlots::disk, diskMounted, [] { return diskImage.modified != 0; }, writeBackDisk},
    {&MediaSlots::sd, sdCardMounted, [] { return sdCard.modified != 0; }, writeBackSdCard},
};
constexpr int writtenMediaCount = int(std::size(writtenMedia));

// What the MO5 wrote on each since it was mounted or downloaded: the path of the file it went to, while
// that is still to be downloaded.
std::string unsavedPath[writtenMediaCount];

// Every number past the table gives the cartridge, and a negative one would read before the table:
// callers check the range first.
MediaSlot& slotOfMedium(int medium) {
    return medium < writtenMediaCount ? mediaSlots.*writtenMedia[medium].slot : mediaSlots.cartridge;
}

// The write-backs (at a hard reset, before another medium) clear `modified`, but in the browser's memory
// the work is not safe until downloaded: it is noted here first, at every tick and before each command.
void noteUnsavedWork() {
    for (int medium = 0; medium < writtenMediaCount; ++medium) {
        const WrittenMedium& written = writtenMedia[medium];
        // A path is only set here, never cleared, so it outlives the write-back that clears
        // `modified`; downloadMedium clears it.
        if (written.mounted() && written.modified()) unsavedPath[medium] = slotOfMedium(medium).path();
    }
}

// A folder for each file lets two files of the same name keep it. A number already taken (EEXIST)
// moves on to the next; any other failure gives an empty text, which ends the loop instead of
// trying for ever.
std::string newGivenFolder() {
    for (;;) {
        const std::string folder = webFolders.media + std::to_string(++givenFolders) + "/";
        if (mkdir(folder.c_str(), 0700) == 0) return folder;
        if (errno != EEXIST) return {};
    }
}

bool heldBySlot(const std::string& path) {
    // The paths are compared as texts, so a file counts as held only under the spelling it was
    // mounted with.
    const MediaSlot* slots[] = {&mediaSlots.tape, &mediaSlots.disk, &mediaSlots.cartridge, &mediaSlots.sd,
                                &mediaSlots.cf};
    for (const MediaSlot* slot : slots)
        if (!slot->fileName.empty() && slot->path() == path) return true;
    return false;
}

// The files of the media folder that no slot holds are gone from the page: their memory is given back.
void removeUnheldGivenFiles() {
    DIR* media = opendir(webFolders.media.c_str());
    if (media == nullptr) return;
    while (const dirent* entry = readdir(media)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string folder = webFolders.media + name + "/";
        DIR* files = opendir(folder.c_str());
        if (files == nullptr) continue;
        bool empty = true;
        while (const dirent* file = readdir(files)) {
            const std::string fileName = file->d_name;
            if (fileName == "." || fileName == "..") continue;
            const std::string path = folder + fileName;
            // The order of the tests matters: a held or unsaved file stops the condition before
            // std::remove is reached. With media folder 3 holding the mounted tape and 2 an old
            // one, the file in 2 goes and then its folder, while 3 stays whole.
            if (heldBySlot(path) || std::count(std::begin(unsavedPath), std::end(unsavedPath), path) > 0 ||
                std::remove(path.c_str()) != 0)
                empty = false;
        }
        closedir(files);
        if (empty) rmdir(folder.c_str());
    }
    closedir(media);
}

void tellNothingToDownload() {
    host.messageBox(msg(rowNothingToDownload), msg(rowWarningCaption), BoxButtons::ok, BoxIcon::information);
}

// The medium written back to its file, which the download then takes.
std::string downloadMedium(int medium) {
    const WrittenMedium& written = writtenMedia[medium];
    if (!written.mounted()) {
        tellNothingToDownload();
        return {};
    }
    if (!written.writeBack()) return {}; // the write-back told why
    // Cleared only after the write-back succeeded: after a failure the work still counts as
    // unsaved and its file is still spared.
    unsavedPath[medium].clear();
    return slotOfMedium(medium).path();
}

std::string downloadSnapshot() {
    const std::string path = webFolders.downloads + "vexmir.mrx";
    const SnapshotOutcome outcome = saveSnapshot(path);
    if (outcome.ok) return path;
    host.messageBox(snapshotFailureText(path, outcome), msg(rowWarningCaption), BoxButtons::ok,
                    BoxIcon::error);
    return {};
}

std::string downloadScreenshot() {
    const std::string path = webFolders.downloads + "vexmir.png";
    return saveScreenshot(path) ? path : std::string();
}

// Joined without a separator, so startFolder has to end in a slash.
std::string startFolderFile(const char* name) {
    return startFolder + name;
}

} // namespace

// vexmir_start sets XDG_DATA_HOME and installs the host record before this call.
void startWebSession() {
    // As the desktop's --home: the user's data folder is where the program starts.
    const std::string home = userDataFolder();
    if (!home.empty() && makeFolders(home)) chdir(home.c_str());
    makeFolders(webFolders.media);
    makeFolders(webFolders.downloads);
    // After the chdir, so that the folder recorded is the data folder, where the system ROM is
    // kept.
    recordStartFolder();
    forgetShownFrame();
    setPointer(-1, -1);
    setMouseButtons(3); // both buttons up
    powerOn = 1;
    setPause(0);
    warningBusy = 0;
    loadDefaults();
    findLastSnapshot();
    openSound();
    initJoysticks();
    hardReset();
    // The settings are there from the first visit on: the About box of a first start shows once.
    writeSettings();
}

// Joysticks and typing are brought up to date before the machine runs, and unsaved work is noted
// after it, so that what the MO5 wrote in this tick is known at its end.
void webTick() {
    pollJoysticks();
    advanceTyping(emulatedCycles);
    if (simulationState == 1) runSimulationBatch();
    // Not an else: when the batch brings simulationState to 0, the normal step follows in the same
    // tick. Any state but 0 and 1 runs neither.
    if (simulationState == 0) emulationStep();
    noteUnsavedWork();
    showQueuedWarnings();
}

void restartMachine() {
    noteUnsavedWork();
    hardReset();
}

// Keeps the last part of a path, whichever slash it uses: "games\a.k7" gives "a.k7", while
// "games/" and ".." give "file". The result can't lead out of the folder it is joined to.
std::string safeFileName(const std::string& givenName) {
    std::string name = givenName;
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    // The cast keeps UTF-8 names whole: where char is signed, the bytes from 0x80 up are negative
    // and would pass for control characters. Dropping line feeds also matters to
    // vexmir_open_files, which splits its paths at them.
    std::erase_if(name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (name.empty() || name == "." || name == "..") return "file";
    return name;
}

// Makes the folder only; the file itself is still to be written at the path returned. An empty
// text means the folder could not be made.
std::string placeForGivenFile(const std::string& givenName) {
    const std::string folder = newGivenFolder();
    return folder.empty() ? std::string() : folder + safeFileName(givenName);
}

// Files placed together should be opened in one call: one placed but not yet opened is held by no
// slot, and the removal at the end would take it.
int openGivenFiles(const std::vector<std::string>& paths, bool startProgram) {
    noteUnsavedWork();
    const int opened = openMediaFiles(paths, startProgram);
    // The removal spares the files named in unsavedPath, so the notes have to be current before
    // it.
    noteUnsavedWork();
    removeUnheldGivenFiles();
    return opened;
}

// Gives the medium's number, 4 for a known kind that goes in no slot, and -1 for an unknown kind
// or a slot that is not among the page's media.
int givenFileKind(const std::string& name) {
    const MediumFileKind* kind = mediumFileKind(name);
    if (kind == nullptr) return -1;
    if (kind->slot == nullptr) return 4;
    for (int medium = 0; medium < writtenMediaCount; ++medium)
        if (kind->slot == writtenMedia[medium].slot) return medium;
    return kind->slot == &MediaSlots::cartridge ? pageCartridge : -1;
}

bool installSystemRom(const std::string& path, const std::string& givenName) {
    int64_t size = 0;
    std::vector<uint8_t> image;
    const bool readable = checkRegularFile(path, size) == FileCheck::regular;
    if (readable && !checkFirmwareSize(givenName, size_t(size), {systemRomSize})) return false;
    // The size is checked again on the bytes read, since only a whole image of 16384 bytes may
    // replace the ROM kept.
    if (!readable || !readRegularFile(path, systemRomSize, image) || image.size() != systemRomSize) {
        host.messageBox(givenName, msg(rowWarningCaption), BoxButtons::ok, BoxIcon::error);
        return false;
    }
    // Kept under a fixed name whatever the given one, which is how forgetSystemRom and
    // systemRomKept find it. A failure up to here leaves the machine running without a reset.
    const std::string kept = startFolderFile(systemRomFileName);
    if (!replaceFileContents(kept, image.data(), image.size())) {
        host.messageBox(kept, msg(rowWarningCaption), BoxButtons::ok, BoxIcon::error);
        return false;
    }
    noteUnsavedWork();
    hardReset();
    return true;
}

bool forgetSystemRom() {
    // A ROM already absent (ENOENT) counts as forgotten, and the machine is still reset.
    if (std::remove(startFolderFile(systemRomFileName).c_str()) != 0 && errno != ENOENT) return false;
    noteUnsavedWork();
    hardReset();
    return true;
}

bool systemRomKept() {
    struct stat info;
    return stat(startFolderFile(systemRomFileName).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Gives the path of the file to download, or an empty text when there is none.
std::string prepareDownload(DownloadKind kind) {
    noteUnsavedWork();
    switch (kind) {
    case DownloadKind::tape: return downloadMedium(pageTape);
    case DownloadKind::disk: return downloadMedium(pageDisk);
    case DownloadKind::sdCard: return downloadMedium(pageSdCard);
    case DownloadKind::snapshot: return downloadSnapshot();
    case DownloadKind::screenshot: return downloadScreenshot();
    }
    return {};
}

bool unsavedMedium(int medium) {
    noteUnsavedWork();
    // The range is tested before unsavedPath is indexed; a number outside it is simply not
    // unsaved.
    return medium >= 0 && medium < writtenMediaCount && !unsavedPath[medium].empty();
}

bool unsavedMedia() {
    for (int medium = 0; medium < writtenMediaCount; ++medium)
        if (unsavedMedium(medium)) return true;
    return false;
}

bool mountNewTape() {
    const std::string folder = newGivenFolder();
    if (folder.empty()) return false;
    const std::string path = folder + firstFreeName(folder, "tape", ".k7");
    if (!createFileIfMissing(path)) return false;
    // Before the load, because the tape now mounted may be written back and lose its `modified`
    // mark.
    noteUnsavedWork();
    loadWithChosenFile(loadTape, path);
    // Success is read from the slot: `mounted` alone would also be true with the former tape still
    // in place.
    if (!tapeImage.mounted || mediaSlots.tape.path() != path) return false;
    setTapeWriteProtected(0);
    removeUnheldGivenFiles();
    return true;
}

// Only the tape and the disk have this switch; other numbers change nothing, and mediumWritable
// answers false for them.
void setMediumWritable(int medium, bool writable) {
    noteUnsavedWork();
    if (medium == pageTape) setTapeWriteProtected(writable ? 0 : 1);
    if (medium == pageDisk) setDiskWriteProtected(writable ? 0 : 1);
}

bool mediumWritable(int medium) {
    if (medium == pageTape) return tapeImage.mounted && !tapeImage.writeProtected;
    if (medium == pageDisk) return diskMounted() && !diskImage.writeProtected;
    return false;
}

std::string mediumName(int medium) {
    if (medium < 0 || medium > pageCartridge) return {};
    return slotOfMedium(medium).fileName;
}

bool setWebOption(const std::string& name, int value) {
    const OptionField* row = findOptionField(name);
    // An unknown name or a value out of range is refused before anything changes, so the settings
    // are not written either.
    if (row == nullptr || !optionInRange(*row, value)) return false;
    options.*row->field = value;
    // Two options have results worked out ahead, the palette and the translated texts, which must
    // be made again to show the new value.
    if (row->field == &Options::gamma) computePalette();
    if (row->field == &Options::language) {
        host.translateMenu();
        updateStatusBar();
    }
    writeSettings();
    return true;
}

int webOption(const std::string& name) {
    const OptionField* row = findOptionField(name);
    return row == nullptr ? -1 : options.*row->field;
}

void movePointer(int x, int y) {
    setPointer(x, y);
}

void pressPointer(bool down) {
    // As a click on the desktop's picture: it wakes a paused machine; only the left button is the pen's.
    if (down) setPause(0);
    // A clear bit is a button down: from 3, both up, a press gives 2 and the release 3 again. The
    // other bits are left alone.
    setMouseButtons(down ? (mouseButtons & ~1) : (mouseButtons | 1));
}

void setPictureArea(int width, int height) {
    // Each side is taken on its own, and zero or less keeps the last one: 0 by 300 changes only
    // the height.
    if (width > 0) pictureAreaWidth = width;
    if (height > 0) pictureAreaHeight = height;
}
