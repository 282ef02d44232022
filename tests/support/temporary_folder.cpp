/*
 * Gives a test a private folder for the lifetime of an object, plus whole-file and listing
 * helpers. Failures are reported through an empty path or result, or false, without a test
 * assertion.
 */
#include "temporary_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder(bool makeCurrent, const char* base) {
    std::error_code error;
    std::string pattern;
    if (base != nullptr) pattern = (fs::path(base) / "vexmir-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so on success pattern holds the real folder name.
    if (pattern.empty() || mkdtemp(pattern.data()) == nullptr) {
        pattern = (fs::temp_directory_path(error) / "vexmir-test-XXXXXX").string();
        if (error || mkdtemp(pattern.data()) == nullptr) return;
    }
    path = pattern + "/";
    if (!makeCurrent) return;
    // The old directory is recorded only once the new one is entered, so the destructor goes back
    // only when there was a move.
    const fs::path current = fs::current_path(error);
    if (!error) fs::current_path(path, error);
    if (!error) {
        previousDirectory = current.string();
        return;
    }
    fs::remove_all(path, error); // a folder that cannot be entered is no folder for the test
    path.clear();
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // Leaving comes before removing, or the process would be left in a deleted directory.
    if (!previousDirectory.empty()) fs::current_path(previousDirectory, ignored);
    if (!path.empty()) fs::remove_all(path, ignored);
}

std::vector<uint8_t> readFileBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    uint8_t chunk[65536];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    return bytes;
}

bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; it also flushes, so
    // its failure counts as a failed write.
    return std::fclose(file) == 0 && written;
}

std::vector<std::string> folderEntries(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error))
        names.push_back(entry->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
