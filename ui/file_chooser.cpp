#include "ui/file_chooser.h"

#include <string>

#include "host/host.h"
#include "input/keyboard_simulation.h"
#include "persist/media_slots.h"
#include "ui/media_files.h"

namespace {

// What the dialog proposes in its name box.
enum class Proposed { callersPath, fixedName, simulationPath, nothing };
// Where the dialog starts browsing.
enum class Folder { slotFolder, startFolder, dialogDefault };

struct KindEntry {
    const char* filter;    // "description|pattern|"
    bool allFiles;         // followed by the "All Files" pair
    const char* extension; // added to a name typed without one
    Proposed proposed;
    const char* fixedName; // for Proposed::fixedName
    Folder folder;
    MediaSlot MediaSlots::*slot; // slot whose folder it starts in and whose fileName it writes, or null
    bool mayCreate;              // a name that does not exist may be chosen
};

const char* const allFilesFilter = "All Files (*.*)|*.*|";

// The answer of the next chooser, set by loadWithChosenFile; null: the user is asked.
const std::string* presetAnswer = nullptr;

// The save commands (screenshot, snapshot) must accept a new name, so they may create too.
const KindEntry kinds[] = {
    /* 1 */ {"Memo Files (*.rom, *.m7, *m5)|*.rom;*.m7;*.m5|", true, "rom", Proposed::callersPath, nullptr,
             Folder::slotFolder, &MediaSlots::cartridge, false},
    /* 2 */
    {"K7 Files (*.k7, *.k5)|*.k7;*.k5|", true, "k7", Proposed::callersPath, nullptr, Folder::slotFolder,
     &MediaSlots::tape, true},
    /* 3 */
    {"Disk images (*.fd, *.qd, *.sap)|*.fd;*.qd;*.sap|", true, "fd", Proposed::callersPath, nullptr,
     Folder::slotFolder, &MediaSlots::disk, true},
    /* 4 */
    {"Bitmap Files (*.bmp)|*.bmp|", false, "bmp", Proposed::fixedName, "vexmir.bmp", Folder::startFolder,
     nullptr, true},
    /* 5 */
    {"Vexmir Save File (*.mrx)|*.mrx|", true, "mrx", Proposed::fixedName, "vexmir.mrx", Folder::startFolder,
     nullptr, true},
    /* 6 */
    {"Listings (*.txt)|*.txt|", true, "txt", Proposed::simulationPath, nullptr, Folder::dialogDefault,
     nullptr, true},
    /* 7 */
    {"Binary files (*.bin)|*.bin|", true, "bin", Proposed::nothing, nullptr, Folder::dialogDefault, nullptr,
     true},
    /* 8 */
    {"SD Files (*.sd)|*.sd|", true, "sd", Proposed::callersPath, nullptr, Folder::slotFolder, &MediaSlots::sd,
     true},
    /* 9 */
    {"CF Files (*.cf)|*.cf|", true, "cf", Proposed::callersPath, nullptr, Folder::slotFolder, &MediaSlots::cf,
     true},
    // Every kind of file opened by its extension (the filter is made from their list), starting where the
    // last tape came from; the file goes in no slot here, its extension chooses one when it is opened.
    /* 10 */
    {nullptr, true, "", Proposed::nothing, nullptr, Folder::slotFolder, &MediaSlots::tape, false},
    /* 11 */
    {"Symbols (*.lst, *.sym, *.txt, *.asm)|*.lst;*.sym;*.txt;*.asm|", true, "lst", Proposed::nothing, nullptr,
     Folder::dialogDefault, nullptr, false},
    /* 12 */
    {"Trace files (*.txt)|*.txt|", true, "txt", Proposed::fixedName, "vexmir-trace.txt", Folder::startFolder,
     nullptr, true},
};
constexpr int kindCount = sizeof kinds / sizeof kinds[0];

std::string proposedName(const KindEntry& entry) {
    switch (entry.proposed) {
    case Proposed::callersPath: return pathBuffer;
    case Proposed::fixedName: return entry.fixedName;
    case Proposed::simulationPath: return simulationFile;
    case Proposed::nothing: break;
    }
    return {};
}

std::string initialFolder(const KindEntry& entry) {
    switch (entry.folder) {
    case Folder::slotFolder: return (mediaSlots.*entry.slot).directory;
    case Folder::startFolder: return startFolder;
    case Folder::dialogDefault: break;
    }
    return {};
}

FileDialogRequest dialogRequest(const KindEntry& entry) {
    FileDialogRequest request;
    request.filter = entry.filter != nullptr ? entry.filter : openedFilesFilter();
    if (entry.allFiles) request.filter += allFilesFilter;
    request.defaultExtension = entry.extension;
    request.proposedName = proposedName(entry);
    request.initialFolder = initialFolder(entry);
    request.mayCreate = entry.mayCreate;
    return request;
}

std::string fileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int fileDialogConfirmations = 0;

namespace {

int choose(int kind, bool saving) {
    if (kind < 1 || kind > kindCount) return -1;
    const KindEntry& entry = kinds[kind - 1];
    std::string chosen;
    FileDialogRequest request = dialogRequest(entry);
    request.saving = saving;
    if (presetAnswer != nullptr) {
        chosen = *presetAnswer;
        presetAnswer = nullptr;
    } else if (!host.runFileDialog(request, chosen) || chosen.empty()) {
        return -1;
    } else {
        ++fileDialogConfirmations;
    }
    if (chosen.empty()) return -1;
    if (kind == chooserListing) {
        simulationFile = chosen;
        return 0;
    }
    pathBuffer = chosen;
    if (entry.slot != nullptr && kind != chooserProgram)
        (mediaSlots.*entry.slot).fileName = fileNameOf(chosen);
    return 0;
}

} // namespace

int chooseFile(int kind) {
    return choose(kind, false);
}

int chooseFileToSave(int kind) {
    return choose(kind, true);
}

std::string chooseMediumFile(int kind) {
    MediaSlot* slot = kind >= 1 && kind <= kindCount && kinds[kind - 1].slot != nullptr
                          ? &(mediaSlots.*kinds[kind - 1].slot)
                          : nullptr;
    const MediaSlot previous = slot != nullptr ? *slot : MediaSlot{};
    pathBuffer.clear();
    const bool chosen = chooseFile(kind) == 0;
    if (slot != nullptr) *slot = previous;
    return chosen ? pathBuffer : std::string();
}

void loadWithChosenFile(void (*load)(), const std::string& path) {
    presetAnswer = &path;
    load();
    presetAnswer = nullptr;
}
