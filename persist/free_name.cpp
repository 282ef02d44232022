#include "persist/free_name.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

// Far more than anyone keeps beside one file; the search ends even in a folder that answers strangely.
constexpr int mostTries = 10000;

} // namespace

std::string firstFreeName(const std::string& folder, const std::string& stem, const std::string& extension) {
    for (int n = 0; n < mostTries; ++n) {
        const std::string name = n == 0 ? stem + extension : stem + "-" + std::to_string(n) + extension;
        struct stat info {};
        if (lstat((folder + name).c_str(), &info) == 0) continue;
        // Anything but "there is nothing of that name" (a folder that cannot be searched) frees nothing.
        return errno == ENOENT ? name : std::string();
    }
    return {};
}

ReplaceResult createUnderFreeName(const std::string& folder, const std::string& stem,
                                  const std::string& extension, const uint8_t* bytes, size_t size,
                                  std::string& name) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        name = firstFreeName(folder, stem, extension);
        if (name.empty()) break;
        const ReplaceResult result = createNewFile(folder + name, bytes, size);
        if (result != ReplaceResult::taken) return result;
    }
    return ReplaceResult::taken;
}
