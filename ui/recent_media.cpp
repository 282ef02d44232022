/*
 * Keeps the list of recently used media, newest first, in memory and in a text file with one path
 * per line. useRecentMediaFile must come first, since without a file name nothing is remembered or
 * written. Adding or forgetting an entry reads the file again, edits that list and writes it back,
 * so changes made to the file meanwhile are kept.
 */
#include "ui/recent_media.h"

#include <algorithm>
#include <cstdio>

#include "host/host.h"
#include "persist/regular_file.h"
#include "persist/replace_file.h"
#include "persist/user_folders.h"
#include "ui/media_files.h"
#include "ui/message_table.h"

namespace {

constexpr int rowWarningCaption = 100;
constexpr int rowGone = 426;
// Ten paths of at most 4096 bytes: anything longer is not a list this program wrote.
constexpr size_t largestListFile = 64 * 1024;

std::string listFile;
std::vector<std::string> list;

// The list in the file, as far as it makes sense: absolute paths, each once, at most ten.
std::vector<std::string> readList() {
    std::vector<std::string> read;
    std::vector<uint8_t> file;
    if (listFile.empty() || !readFileStart(listFile, largestListFile, file)) return read;
    const std::string bytes(file.begin(), file.end());
    size_t start = 0;
    while (start < bytes.size() && int(read.size()) < maxRecentMedia) {
        size_t end = bytes.find('\n', start);
        // A last line without a newline still counts; start then passes the end of the text and
        // the loop stops.
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] != '/' || line.find('\0') != std::string::npos) continue;
        // The first occurrence wins, which keeps a repeated path at its most recent place.
        if (std::find(read.begin(), read.end(), line) == read.end()) read.push_back(line);
    }
    return read;
}

// Written at once; a list that cannot be written is only a convenience lost, said on standard error.
void writeList() {
    if (listFile.empty()) return;
    std::string bytes;
    for (const std::string& path : list)
        bytes += path + '\n';
    const size_t slash = listFile.rfind('/');
    // The folder keeps its final slash: "/a/b/list" asks for "/a/b/".
    if (slash != std::string::npos) makeFolders(listFile.substr(0, slash + 1));
    if (!replaceFileContents(listFile, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        std::fprintf(stderr, "vexmir: the list of recent files cannot be written to %s\n", listFile.c_str());
}

void tellGone(const std::string& path) {
    char text[4400];
    std::snprintf(text, sizeof text, msg(rowGone), path.c_str());
    host.messageBox(text, msg(rowWarningCaption), BoxButtons::ok, BoxIcon::warning);
}

void forget(const std::string& path) {
    list = readList();
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    writeList();
}

} // namespace

void useRecentMediaFile(const std::string& path) {
    listFile = path;
    list = readList();
}

const std::vector<std::string>& recentMedia() {
    return list;
}

void rememberRecentMedium(const std::string& path) {
    // A newline inside a path would split it into two entries when the file is read back.
    if (listFile.empty() || path.empty() || path[0] != '/' || path.find('\n') != std::string::npos) return;
    list = readList();
    // Removing the path before inserting it moves a known medium to the front instead of listing
    // it twice, and a full list then loses its oldest entry only for a new path.
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    list.insert(list.begin(), path);
    if (int(list.size()) > maxRecentMedia) list.resize(maxRecentMedia);
    writeList();
}

void clearRecentMedia() {
    list.clear();
    writeList();
}

bool openRecentMedium(const std::string& path, bool startProgram) {
    // Only a missing file drops its entry; any other result of the check goes on to
    // openMediaFiles, and the entry stays even if opening fails.
    if (checkRegularFile(path) == FileCheck::missing) {
        forget(path);
        tellGone(path);
        return false;
    }
    return openMediaFiles({path}, startProgram) > 0;
}
