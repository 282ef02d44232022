#include "machine/firmware.h"

#include <cstring>
#include <initializer_list>
#include <vector>

#include "machine/firmware_files.h"
#include "machine/memory.h"

namespace {

constexpr int cd90351Size = controllerRomPageCount * controllerRomPageSize; // four pages of 2048 bytes

struct ControllerFirmware {
    const char* fileName;
    bool fourPages; // the CD90-351: 8192 bytes, else 1984 or 2048 of which the first 1984 are used
};

// By controller option.
constexpr ControllerFirmware controllerFirmware[] = {
    {nullptr, false},       {"cq90-028.rom", false}, {"cd90-015.rom", false}, {"cd90-640.rom", false},
    {"cd90-351.rom", true}, {"kt62-470.rom", false}, {"kt62-471.rom", false},
};
constexpr int controllerModels = sizeof controllerFirmware / sizeof controllerFirmware[0];

const ControllerFirmware* modelOf(int controller) {
    if (controller <= 0 || controller >= controllerModels) return nullptr;
    return &controllerFirmware[controller];
}

std::initializer_list<int> sizesOf(const ControllerFirmware& model) {
    static constexpr std::initializer_list<int> fourPages = {cd90351Size};
    static constexpr std::initializer_list<int> onePage = {controllerRomWindowSize, controllerRomPageSize};
    return model.fourPages ? fourPages : onePage;
}

// Images given by the command line or a test, used instead of the lookup (empty: none given).
std::vector<uint8_t> givenSystemRom;
std::vector<uint8_t> givenControllerRoms[controllerModels];

// A given image of an accepted size, read from its file when it is one.
bool keepGivenImage(std::vector<uint8_t>& kept, const uint8_t* bytes, size_t size, const std::string& what,
                    std::initializer_list<int> sizes) {
    if (!checkFirmwareSize(what, size, sizes)) return false;
    kept.assign(bytes, bytes + size);
    return true;
}

bool readGivenFile(std::vector<uint8_t>& kept, const std::string& path, std::initializer_list<int> sizes) {
    std::vector<uint8_t> image(cd90351Size > systemRomSize ? cd90351Size : systemRomSize);
    size_t size = 0;
    if (readFirmwareFile(path, sizes, image.data(), image.size(), size, WhenMissing::told) !=
        FirmwareRead::read)
        return false;
    image.resize(size);
    kept = std::move(image);
    return true;
}

// A controller image as the window shows it: a one-page model's first 1984 bytes in page 0, the rest
// of the page as the empty image.
void placeControllerImage(const ControllerFirmware& model, const uint8_t* image, uint8_t* pages) {
    if (model.fourPages) {
        std::memcpy(pages, image, cd90351Size);
        return;
    }
    std::memcpy(pages, image, controllerRomWindowSize);
    std::memset(pages + controllerRomWindowSize, emptyControllerRom[0],
                controllerRomPageSize - controllerRomWindowSize);
}

} // namespace

const char* controllerRomFileName(int controller) {
    const ControllerFirmware* model = modelOf(controller);
    return model ? model->fileName : nullptr;
}

bool loadSystemRom() {
    if (!givenSystemRom.empty()) {
        std::memcpy(systemRom, givenSystemRom.data(), systemRomSize);
        return true;
    }
    // Read aside, so that a file that fails half-way leaves the image in force whole.
    static uint8_t found[systemRomSize];
    size_t size = 0;
    if (!findFirmwareFile(systemRomFileName, {systemRomSize}, found, sizeof found, size)) return false;
    std::memcpy(systemRom, found, systemRomSize);
    return true;
}

bool useSystemRomFile(const std::string& path) {
    return readGivenFile(givenSystemRom, path, {systemRomSize});
}

bool useSystemRomImage(const uint8_t* bytes, size_t size) {
    return keepGivenImage(givenSystemRom, bytes, size, systemRomFileName, {systemRomSize});
}

bool loadControllerRom(int controller, uint8_t* pages) {
    const ControllerFirmware* model = modelOf(controller);
    if (!model) return false;
    const std::vector<uint8_t>& given = givenControllerRoms[controller];
    if (!given.empty()) {
        placeControllerImage(*model, given.data(), pages);
        return true;
    }
    static uint8_t found[cd90351Size];
    size_t size = 0;
    if (!findFirmwareFile(model->fileName, sizesOf(*model), found, sizeof found, size)) return false;
    placeControllerImage(*model, found, pages);
    return true;
}

bool useControllerRomFile(int controller, const std::string& path) {
    const ControllerFirmware* model = modelOf(controller);
    if (!model) return false;
    return readGivenFile(givenControllerRoms[controller], path, sizesOf(*model));
}

bool useControllerRomImage(int controller, const uint8_t* bytes, size_t size) {
    const ControllerFirmware* model = modelOf(controller);
    if (!model) return false;
    return keepGivenImage(givenControllerRoms[controller], bytes, size, model->fileName, sizesOf(*model));
}

void forgetGivenFirmware() {
    givenSystemRom.clear();
    for (std::vector<uint8_t>& image : givenControllerRoms)
        image.clear();
}
