#include "persist_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "machine/memory.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/settings.h"

namespace fs = std::filesystem;

void PersistTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "vexmir-persist-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern + "/";
    installFakeHost();
    options = Options{};
    tapeImage = TapeImage{};
    mediaSlots = MediaSlots{};
    startFolder = folder;
    pathBuffer.clear();
    debugAtAddress = 0;
    dumpAddress = 0xF000;
    binaryRangeStart = 0;
    binaryRangeEnd = 0;
    diskWriteProtected = 1;
    romWriteEnable = 0;
}

void PersistTest::TearDown() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

void PersistTest::writeFile(const std::string& path, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

std::vector<uint8_t> PersistTest::readFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool PersistTest::exists(const std::string& path) const {
    return fs::exists(path);
}

std::vector<std::string> PersistTest::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
