/*
 * Builds the program's folder names from the environment, creates folders level by level and
 * completes relative paths. A folder name comes back ending in '/', so a file name can be appended
 * directly, or empty when no base was found, which makeFolders refuses with ENOENT.
 */
#include "persist/user_folders.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace {

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The folder a base-directory variable names, else `fallback` under the home folder; with vexmir/.
std::string programFolder(const char* variable, const char* fallback) {
    const char* named = std::getenv(variable);
    if (named && named[0] == '/') return withSlash(named) + "vexmir/";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return withSlash(home) + fallback + "vexmir/";
    return {};
}

bool isFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string userDataFolder() {
    return programFolder("XDG_DATA_HOME", ".local/share/");
}

std::string userStateFolder() {
    return programFolder("XDG_STATE_HOME", ".local/state/");
}

bool makeFolders(const std::string& folder) {
    if (folder.empty()) {
        errno = ENOENT;
        return false;
    }
    // Each folder on the way, from the top; one that is there already is passed.
    for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        // For "/a/b/" the parts are "/a", "/a/b" and "/a/b/"; the search starts at 1 so that the
        // root slash makes no empty part.
        const std::string part = folder.substr(0, end);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (end == std::string::npos) break;
    }
    // mkdir also gives EEXIST for a plain file of that name, so the result is checked here.
    if (isFolder(folder)) return true;
    errno = ENOTDIR;
    return false;
}

std::string absolutePath(const std::string& path, const std::string& folder) {
    if (path.empty() || path[0] == '/') return path;
    return withSlash(folder) + path;
}
