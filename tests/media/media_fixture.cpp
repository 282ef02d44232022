#include "media_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "cpu/cpu6809.h"
#include "machine/traps.h"
#include "media/listing.h"
#include "media/printer.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "tests/support/flat_memory.h"
#include "ui/main_services.h"

namespace fs = std::filesystem;

void MediaTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "vexmir-media-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern + "/";
    installFlatMemory();
    installFakeHost();
    cpu = Cpu6809{};
    options = Options{};
    tapeImage = TapeImage{};
    tapeViewChanged = nullptr;
    listingBuffer.clear();
    closePrinterFile();
    mediaSlots = MediaSlots{};
    startFolder = folder;
    pathBuffer.clear();
    paused = 0;
    debuggerWindowOpen = 0;
    legacyNoticeShown = 0;
}

void MediaTest::TearDown() {
    closePrinterFile();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

void MediaTest::writeFile(const std::string& path, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

void MediaTest::writeText(const std::string& path, const std::string& text) const {
    writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> MediaTest::readFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool MediaTest::exists(const std::string& path) const {
    return fs::exists(path);
}

std::vector<std::string> MediaTest::entries(const std::string& path) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void MediaTest::loadImage(const std::vector<uint8_t>& bytes, const std::string& name) {
    tapeImage.data = bytes;
    tapeImage.data.resize(bytes.size() + 4096, 0);
    tapeImage.length = int32_t(bytes.size());
    tapeImage.position = 0;
    tapeImage.mounted = 1;
    tapeImage.modified = 0;
    tapeImage.writeProtected = 1;
    tapeImage.bitMask = 0;
    mediaSlots.tape.directory = folder;
    mediaSlots.tape.fileName = name;
}
