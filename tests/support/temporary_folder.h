#pragma once
// A fresh folder of a test's own under the system temporary folder, removed with all it holds when the
// record goes; on request the current directory meanwhile, so that files opened by bare name never meet
// another test's. Tests run in parallel: no two of them ever share a folder.

#include <cstdint>
#include <string>
#include <vector>

constexpr bool asCurrentDirectory = true;

struct TemporaryFolder {
    // Under `base` when it is given and can hold a folder, else under the system temporary folder.
    explicit TemporaryFolder(bool makeCurrent = false, const char* base = nullptr);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string path;              // ends with '/'; empty when no folder could be made (or entered)
    std::string previousDirectory; // to go back to at the end; empty when the folder was not entered
};

// The bytes of a whole file; empty when it cannot be read.
std::vector<uint8_t> readFileBytes(const std::string& path);
// Writes a whole file; false when it cannot be written completely.
bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// The names of the entries of a folder, sorted; empty when it cannot be read.
std::vector<std::string> folderEntries(const std::string& path);
