/*
 * Opens files given by path by running the same Load commands as the removable-media window, each
 * chosen from a table by the file's extension. All the paths are checked first and the unusable
 * ones reported; then the media are mounted, the machine is reset once, and the snapshots are
 * restored on top. What was opened is gathered on the way, so that the right program can be
 * started at the end. A separate pair of functions empties the media slots for one session and
 * fills those still empty again before the settings are saved; the first must have run for the
 * second to do anything.
 */
#include "ui/media_files.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "host/host.h"
#include "machine/reset.h"
#include "persist/media_slots.h"
#include "persist/regular_file.h"
#include "persist/snapshot_commands.h"
#include "ui/autostart.h"
#include "ui/file_chooser.h"
#include "ui/media_window.h"
#include "ui/message_table.h"
#include "ui/recent_media.h"

namespace {

// Row numbers of the message table, tied to the position of the rows there. Each kind has one row
// for a file that cannot be read and one for a folder bearing its extension.
constexpr int rowWarningCaption = 100;
constexpr int rowUnknownKind = 270;
constexpr int rowTapeOpenError = 121, rowCartridgeOpenError = 114, rowDiskOpenError = 117,
              rowSdOpenError = 128;
constexpr int rowSnapshotUnreadable = 304;
constexpr int rowFolder = 340, rowTapeFolder = 341, rowCartridgeFolder = 342, rowDiskFolder = 343;
constexpr int rowSnapshotFolder = 344, rowArchiveFolder = 346, rowSdFolder = 407;

// One line per kind of file; the kinds of other media add theirs here.
const MediumFileKind kinds[] = {
    {".k7", loadTape, rowTapeOpenError, rowTapeFolder, true, &MediaSlots::tape},
    {".k5", loadTape, rowTapeOpenError, rowTapeFolder, true, &MediaSlots::tape},
    // A BASIC listing, turned into a tape as it mounts.
    {".txt", loadTape, rowTapeOpenError, rowTapeFolder, true, &MediaSlots::tape},
    {".rom", loadCartridge, rowCartridgeOpenError, rowCartridgeFolder, true, &MediaSlots::cartridge},
    {".m5", loadCartridge, rowCartridgeOpenError, rowCartridgeFolder, true, &MediaSlots::cartridge},
    {".m7", loadCartridge, rowCartridgeOpenError, rowCartridgeFolder, true, &MediaSlots::cartridge},
    {".fd", loadDisk, rowDiskOpenError, rowDiskFolder, true, &MediaSlots::disk},
    {".qd", loadDisk, rowDiskOpenError, rowDiskFolder, true, &MediaSlots::disk},
    // An archive, converted to a new .fd as it mounts.
    {".sap", loadDisk, rowDiskOpenError, rowArchiveFolder, true, &MediaSlots::disk},
    {".sd", loadSdCard, rowSdOpenError, rowSdFolder, true, &MediaSlots::sd},
    // A whole machine, after the others.
    {".mrx", loadSnapshotFrom, rowSnapshotUnreadable, rowSnapshotFolder, false},
};

// Checked without opening it, so that a name of a pipe or a device never blocks the program.
bool readableRegularFile(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file passes, while a dangling link or a
    // missing file fails here and gets the kind's open error.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), R_OK) == 0;
}

void tell(const std::string& text) {
    host.messageBox(text, msg(rowWarningCaption), BoxButtons::ok, BoxIcon::warning);
}

// Row 270 takes two strings, the path and then the list of extensions, so every translation must
// keep both %s in that order. A path too long for the 1024 bytes cuts the end of the message,
// which is the list.
void tellUnknownKind(const std::string& path) {
    char text[1024];
    std::snprintf(text, sizeof text, msg(rowUnknownKind), path.c_str(), openedExtensions().c_str());
    tell(text);
}

// The slots as the settings named them, while --no-media keeps them aside.
MediaSlots settingsMedia;
// Stays false in a session without --no-media, which makes bringSettingsMediaBack do nothing, so
// that the blank settingsMedia is not copied over the real slots.
bool settingsMediaAside = false;

// Members rather than slots, so that one loop can address the same slot in mediaSlots and in
// settingsMedia. The cf slot is among them although no line of the kinds table fills it: its
// setting has to be set aside too.
constexpr MediaSlot MediaSlots::*allSlots[] = {&MediaSlots::cartridge, &MediaSlots::tape, &MediaSlots::disk,
                                               &MediaSlots::sd, &MediaSlots::cf};

} // namespace

// The first matching line of the table wins. The pointer leads into that constant table, so it
// stays valid for the whole run and the caller frees nothing.
const MediumFileKind* mediumFileKind(const std::string& path) {
    for (const MediumFileKind& kind : kinds)
        if (fileNameHasExtension(path, kind.extension)) return &kind;
    return nullptr;
}

// Follows the order of the table, so a kind added there appears in the messages and in the
// dialog's filter without a change here.
std::string openedExtensions() {
    std::string list;
    for (const MediumFileKind& kind : kinds) {
        if (!list.empty()) list += ' ';
        list += kind.extension;
    }
    return list;
}

// Builds both lists in one pass; the separator is left out while a list is still empty, so neither
// starts with one. After .k7 and .k5 they are "*.k7, *.k5" for the eye and "*.k7;*.k5" for the
// matching.
std::string openedFilesFilter() {
    std::string shown, patterns;
    for (const MediumFileKind& kind : kinds) {
        // The std::string around the separator is needed: two plain C strings cannot be joined
        // with +.
        shown += std::string(shown.empty() ? "" : ", ") + "*" + kind.extension;
        patterns += std::string(patterns.empty() ? "" : ";") + "*" + kind.extension;
    }
    return "MO5 programs (" + shown + ")|" + patterns + "|";
}

void loadAndRun() {
    // A nonzero answer from the chooser opens nothing. The path is copied out of pathBuffer into
    // the list before any Load command runs.
    if (chooseFile(chooserProgram) == 0) openMediaFiles({pathBuffer}, true);
}

// Works in passes: check every path, load the kinds that need a hard reset, reset once, load the
// snapshots, then start the program. Given a.mrx, b.k7 and c.fd in that order, it mounts b.k7 and
// c.fd, resets, and only then restores a.mrx.
int openMediaFiles(const std::vector<std::string>& paths, bool startProgram) {
    struct Opening {
        std::string path;
        const MediumFileKind* kind;
    };
    // Holds only the files that passed the checks. A file refused here has its box shown before
    // the first medium changes, and the files after it are still examined.
    std::vector<Opening> openings;
    for (const std::string& given : paths) {
        // An empty name is passed over without a box and is not counted; resolved against the
        // start folder it could be taken for that folder itself.
        if (given.empty()) continue;
        const std::string path = pathFromStartFolder(given);
        const MediumFileKind* kind = mediumFileKind(path);
        // Tested before the kind, so that a folder is called a folder whatever its name: one named
        // games.k7 gets the tape's folder row 341, one named games gets the general row 340.
        if (namesFolder(path)) {
            tell(path + "\n" + msg(kind ? kind->folderRow : rowFolder));
        } else if (kind == nullptr) {
            tellUnknownKind(path);
        } else if (!readableRegularFile(path)) {
            tell(path + "\n" + msg(kind->openErrorRow));
        } else {
            openings.push_back({path, kind});
        }
    }
    OpenedMedia opened;
    // Loads one file and notes what it brought. The notes pile up in opened over both passes, and
    // startProgramOf decides from them.
    const auto open = [&opened](const Opening& opening) {
        loadWithChosenFile(opening.kind->load, opening.path);
        MediaSlot MediaSlots::*slot = opening.kind->slot;
        // A whole machine state has no slot to read a name back from, so the path it was opened by
        // goes to the recent files.
        if (slot == nullptr) {
            opened.snapshot = true;
            rememberRecentMedium(opening.path);
            return;
        }
        // At most one of the three becomes true for a file, and none for an SD card. With |= a
        // later file does not wipe what an earlier one set: a tape followed by a disk leaves both
        // true.
        opened.tape |= slot == &MediaSlots::tape;
        opened.disk |= slot == &MediaSlots::disk;
        opened.cartridge |= slot == &MediaSlots::cartridge;
        // The slot is read after the load, because the mounted file may not be the one named: a
        // .txt or .sap is converted to another file first. A slot left empty adds nothing to the
        // list.
        if (!(mediaSlots.*slot).fileName.empty()) rememberRecentMedium((mediaSlots.*slot).path());
    };
    bool restart = false;
    for (const Opening& opening : openings) {
        if (!opening.kind->hardReset) continue;
        open(opening);
        restart = true;
    }
    // One reset serves all the media together, and it must come before the snapshots: after them
    // it would throw away the machine state they had just restored. With snapshots alone there is
    // no reset.
    if (restart) hardReset();
    for (const Opening& opening : openings)
        if (!opening.kind->hardReset) open(opening);
    refreshMediaWindow();
    // With no file left after the checks there is nothing to start, even when the caller asked for
    // it.
    if (startProgram && !openings.empty()) startProgramOf(opened);
    return int(openings.size());
}

// Has to run after the settings are read and before the media are mounted. It is meant to be
// called once: the copy is taken before the names are cleared, and a second call would copy the
// cleared slots over it.
void setSettingsMediaAside() {
    settingsMedia = mediaSlots;
    settingsMediaAside = true;
    for (MediaSlot MediaSlots::*slot : allSlots)
        (mediaSlots.*slot).fileName.clear();
}

// Copies a slot back whole, folder included, where its file name is empty. A tape mounted during
// the session therefore stays named, while a slot the user emptied gets the settings' medium
// again. The flag stays set, and calling twice gives the same result as calling once.
void bringSettingsMediaBack() {
    if (!settingsMediaAside) return;
    for (MediaSlot MediaSlots::*slot : allSlots)
        if ((mediaSlots.*slot).fileName.empty()) mediaSlots.*slot = settingsMedia.*slot;
}
