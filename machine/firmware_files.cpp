/*
 * Finds the user's firmware files, checks their sizes, reads them into the caller's buffers and
 * tells the user in French, English or Italian when one can't be used. A search walks the folder
 * list in order and hands each candidate path to the single-file reader, whose result decides
 * whether the walk goes on. Messages end in one function that remembers the exact texts already
 * shown, so a repeated problem goes to the status bar instead of a box. The remembered texts and
 * the folders set by the tests are the state kept here between calls.
 */
#include "machine/firmware_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "host/host.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/regular_file.h"
#include "persist/user_folders.h"
#include "ui/message_table.h"
#include "ui/status_bar.h"

namespace {

constexpr int rowWarningCaption = 100;
// The text at this row is used as a pattern: it must take the folder and the system's error text,
// both as strings, in that order.
constexpr int rowFolderNotSearched = 465;

std::vector<std::string> chosenFolders; // set by the tests; empty: the usual folders

// Texts of the boxes, French, English, Italian.
struct Translations {
    const char* text[languageCount];
};
// Continues the numbering of the public FirmwareText, so that one index serves both enums. The
// entries of texts must stay in this order, and a text added to FirmwareText must move textMissing
// along.
enum LocalText : int {
    textMissing = textControllerRomEmpty + 1,
    textWrongSize,
    textUnreadable,
    textNotAFile,
    textOr
};
constexpr Translations texts[] = {
    /* textControllerRomEmpty */
    {{"Le contrôleur de disquettes montre une ROM vide.", "The disk controller shows an empty ROM.",
      "Il controller dei dischi mostra una ROM vuota."}},
    /* textMissing */
    {{"Aucun fichier %s utilisable n'a été trouvé.\nIl a été cherché dans :\n%s",
      "No usable file %s was found.\nIt was looked for in:\n%s",
      "Nessun file %s utilizzabile è stato trovato.\nÈ stato cercato in:\n%s"}},
    /* textWrongSize */
    {{"Le fichier %s a %s octets ; il devrait en avoir %s.\nIl n'est pas utilisé.",
      "The file %s has %s bytes; it should have %s.\nIt is not used.",
      "Il file %s ha %s byte; dovrebbe averne %s.\nNon viene usato."}},
    /* textUnreadable */
    {{"Le fichier %s ne peut pas être lu (%s).\nIl n'est pas utilisé.",
      "The file %s cannot be read (%s).\nIt is not used.",
      "Il file %s non può essere letto (%s).\nNon viene usato."}},
    /* textNotAFile */
    {{"%s n'est pas un fichier.\nIl n'est pas utilisé.", "%s is not a file.\nIt is not used.",
      "%s non è un file.\nNon viene usato."}},
    /* textOr */
    {{" ou ", " or ", " o "}},
};

const char* localText(int text) {
    // A language outside the table falls back to column 0, French, rather than reading past the
    // row.
    const int language = options.language >= 0 && options.language < languageCount ? options.language : 0;
    return texts[text].text[language];
}

// Formats in two passes: the first only measures, the second writes into a string of that length.
// A failed or empty measurement gives an empty string.
std::string format(const char* pattern, ...) {
    va_list args, copy;
    va_start(args, pattern);
    // The measuring pass uses up its argument list, so it gets a copy and the original stays fresh
    // for the second pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string text(length > 0 ? size_t(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, pattern, args);
    va_end(args);
    return text;
}

// What the boxes of this session have said. The lookup runs at every hard reset: a file that is still
// missing or still of the wrong size is said again on the status bar only.
std::vector<std::string> toldInBoxes;

void tellUser(const std::string& text) {
    // The whole text is compared, so the same file with another wrong size, or the same problem in
    // another language, gets a box again.
    if (std::find(toldInBoxes.begin(), toldInBoxes.end(), text) != toldInBoxes.end()) {
        // Only the first line goes to the status bar; a text without a line break is passed whole,
        // since find then gives npos.
        addStatusNotice(text.substr(0, text.find('\n')));
        return;
    }
    toldInBoxes.push_back(text);
    host.messageBox(text, msg(rowWarningCaption), BoxButtons::ok, BoxIcon::warning);
}

} // namespace

void forgetFirmwareBoxes() {
    toldInBoxes.clear();
}

namespace {

// "16384", "1984 or 2048".
std::string sizesText(std::initializer_list<int> sizes) {
    std::string text;
    for (const int size : sizes) {
        if (!text.empty()) text += localText(textOr);
        text += std::to_string(size);
    }
    return text;
}

bool acceptedSize(size_t size, std::initializer_list<int> sizes) {
    return std::any_of(sizes.begin(), sizes.end(), [size](int s) { return size == size_t(s); });
}

// An empty folder stays empty: adding the slash would turn it into the root folder.
std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// $XDG_DATA_HOME/vexmir/roms/, or ~/.local/share/vexmir/roms/; empty when neither can be told.
std::string userRomFolder() {
    const std::string data = userDataFolder();
    return data.empty() ? data : data + "roms/";
}

// roms/ in the folder of the running program.
std::string besideExecutableFolder() {
    char path[4096];
    // readlink writes no terminating null, so one byte is held back for it.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    path[n] = '\0';
    std::string folder(path);
    const size_t slash = folder.rfind('/');
    if (slash == std::string::npos) return {};
    return folder.substr(0, slash + 1) + "roms/";
}

} // namespace

std::string firmwareText(FirmwareText text) {
    return localText(text);
}

std::vector<std::string> firmwareFolders() {
    if (!chosenFolders.empty()) return chosenFolders;
    std::vector<std::string> folders;
    for (const std::string& folder : {withSlash(startFolder), userRomFolder(), besideExecutableFolder()}) {
        // An empty entry is a folder that could not be told. A repeated one would have its files
        // tried twice and be listed twice in the missing-file message.
        if (folder.empty() || std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
        folders.push_back(folder);
    }
    return folders;
}

void setFirmwareFolders(const std::vector<std::string>& folders) {
    chosenFolders.clear();
    for (const std::string& folder : folders)
        chosenFolders.push_back(withSlash(folder));
}

bool checkFirmwareSize(const std::string& what, size_t size, std::initializer_list<int> sizes) {
    if (acceptedSize(size, sizes)) return true;
    // For example, 100 bytes where 1984 and 2048 are accepted reads "has 100 bytes; it should have
    // 1984 or 2048".
    tellUser(format(localText(textWrongSize), what.c_str(), std::to_string(size).c_str(),
                    sizesText(sizes).c_str()));
    return false;
}

FirmwareRead readFirmwareFile(const std::string& path, std::initializer_list<int> sizes, uint8_t* image,
                              size_t capacity, size_t& size, WhenMissing whenMissing) {
    int64_t fileSize = 0;
    const int fd = openRegularFile(path, fileSize);
    if (fd < 0) {
        const FileCheck why = checkOfOpenError(errno);
        if (why == FileCheck::notRegular) {
            tellUser(format(localText(textNotAFile), path.c_str()));
            return FirmwareRead::unusable;
        }
        const bool absent = why == FileCheck::missing;
        if (absent && whenMissing == WhenMissing::silent) return FirmwareRead::missing;
        const int error = errno;
        // A folder that may not be searched hides whatever it holds: the folder is what to mend.
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        // EACCES can come from the file or from its folder; X_OK on a folder asks for the right to
        // search it. A path without a slash gives an empty folder, because npos + 1 wraps to 0,
        // and is reported as an unreadable file.
        if (error == EACCES && !folder.empty() && access(folder.c_str(), X_OK) != 0)
            tellUser(format(msg(rowFolderNotSearched), folder.c_str(), std::strerror(error)));
        else
            tellUser(format(localText(textUnreadable), path.c_str(), std::strerror(error)));
        return absent ? FirmwareRead::missing : FirmwareRead::unusable;
    }
    FirmwareRead result = FirmwareRead::unusable;
    if (checkFirmwareSize(path, size_t(fileSize), sizes) && size_t(fileSize) <= capacity) {
        // Cleared so that a read ending early without a system error leaves 0 here, which is then
        // reported as EIO instead of some older error.
        errno = 0;
        if (readExactly(fd, image, size_t(fileSize))) {
            size = size_t(fileSize);
            result = FirmwareRead::read;
        } else {
            // Shrunk while being read, or a read error: not the file it claimed to be.
            tellUser(format(localText(textUnreadable), path.c_str(), std::strerror(errno ? errno : EIO)));
        }
    }
    close(fd);
    return result;
}

bool findFirmwareFile(const char* name, std::initializer_list<int> sizes, uint8_t* image, size_t capacity,
                      size_t& size) {
    for (const std::string& folder : firmwareFolders()) {
        // An unusable file does not end the search: a good copy in a later folder is still taken.
        if (readFirmwareFile(folder + name, sizes, image, capacity, size, WhenMissing::silent) ==
            FirmwareRead::read)
            return true;
    }
    return false;
}

void reportMissingFirmware(const char* name, const std::string& consequence) {
    std::string places;
    for (const std::string& folder : firmwareFolders())
        places += "    " + folder + "\n";
    // The consequence is joined on after formatting, so a percent sign in it is harmless, and it
    // starts on its own line because each listed folder ends with a line break.
    tellUser(format(localText(textMissing), name, places.c_str()) + consequence);
}
