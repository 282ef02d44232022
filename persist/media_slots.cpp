#include "persist/media_slots.h"

#include <cctype>
#include <climits>
#include <unistd.h>

MediaSlots mediaSlots;
std::string startFolder;
std::string pathBuffer;

namespace {

MediaSlot* slotByNumber(int slot) {
    switch (slot) {
    case slotTape: return &mediaSlots.tape;
    case slotDisk: return &mediaSlots.disk;
    case slotCartridge: return &mediaSlots.cartridge;
    case slotSd: return &mediaSlots.sd;
    default: return nullptr;
    }
}

} // namespace

std::string pathFromStartFolder(const std::string& name) {
    return !name.empty() && name[0] == '/' ? name : startFolder + name;
}

std::string lowerCaseFileName(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1); // the whole path when it has no folder
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

bool fileNameHasExtension(const std::string& path, const std::string& extension) {
    const std::string name = lowerCaseFileName(path);
    return name.size() > extension.size() &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

void storeSlotPath(int slot) {
    MediaSlot* target = slotByNumber(slot);
    if (target == nullptr) return;
    size_t split = pathBuffer.rfind('/');
    if (split == std::string::npos) {
        // No folder in the path: the slot points at the start folder and holds no file. The extra
        // separator is kept as the file format has always had it; the host ignores doubled separators.
        pathBuffer = startFolder + '/';
        split = pathBuffer.size() - 1;
    }
    target->directory = pathBuffer.substr(0, split + 1);
    target->fileName = pathBuffer.substr(split + 1);
}

bool recordStartFolder() {
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr) return false;
    startFolder = folder;
    if (startFolder.empty() || startFolder.back() != '/') startFolder += '/';
    return true;
}
