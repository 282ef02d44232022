#include "persist/free_name.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <vector>

#include "persist/regular_file.h"

namespace {

// Far more than anyone keeps beside one file; the search ends even in a folder that answers strangely.
constexpr int mostTries = 10000;

// True when `path` is a regular file (not a link to one) that may be written and holds exactly these
// bytes. Only a file of the right size is read.
bool holdsExactly(const std::string& path, const struct stat& info, const uint8_t* bytes, size_t size) {
    if (!S_ISREG(info.st_mode) || uint64_t(info.st_size) != size || !mayWriteFile(path, info)) return false;
    std::vector<uint8_t> held;
    return readRegularFile(path, size, held) && held.size() == size &&
           (size == 0 || std::memcmp(held.data(), bytes, size) == 0);
}

// The first name that is free or, with `reuse`, holds these bytes already (`found` tells which); empty
// when none.
std::string firstFreeOrSameName(const std::string& folder, const std::string& stem,
                                const std::string& extension, bool reuse, const uint8_t* bytes, size_t size,
                                bool& found) {
    found = false;
    for (int n = 0; n < mostTries; ++n) {
        const std::string name = n == 0 ? stem + extension : stem + "-" + std::to_string(n) + extension;
        struct stat info {};
        if (lstat((folder + name).c_str(), &info) == 0) {
            if (!reuse || !holdsExactly(folder + name, info, bytes, size)) continue;
            found = true;
            return name;
        }
        // Anything but "there is nothing of that name" (a folder that cannot be searched) frees nothing.
        return errno == ENOENT ? name : std::string();
    }
    return {};
}

} // namespace

std::string firstFreeName(const std::string& folder, const std::string& stem, const std::string& extension) {
    bool found = false;
    return firstFreeOrSameName(folder, stem, extension, false, nullptr, 0, found);
}

ReplaceResult createUnderFreeName(const std::string& folder, const std::string& stem,
                                  const std::string& extension, const uint8_t* bytes, size_t size,
                                  std::string& name) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        bool found = false;
        name = firstFreeOrSameName(folder, stem, extension, true, bytes, size, found);
        if (found) return ReplaceResult::written;
        if (name.empty()) break;
        const ReplaceResult result = createNewFile(folder + name, bytes, size);
        if (result != ReplaceResult::taken) return result;
    }
    return ReplaceResult::taken;
}
