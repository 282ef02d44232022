#include "firmware_fixture.h"

#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

uint32_t le32(const std::vector<uint8_t>& f, size_t at) {
    return uint32_t(f[at]) | uint32_t(f[at + 1]) << 8 | uint32_t(f[at + 2]) << 16 | uint32_t(f[at + 3]) << 24;
}

std::vector<std::string> pressAndRelease(const std::string& key) {
    return {"--press", key, "--frames", "2", "--release", key, "--frames", "2"};
}

} // namespace

std::vector<uint32_t> cellPixels(const Picture& picture, int column, int row) {
    std::vector<uint32_t> cell;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            cell.push_back(picture.at(8 + column * 8 + x, 8 + row * 8 + y));
    return cell;
}

void FirmwareRunTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "vexmir-firmware-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern + "/";
    fs::create_directories(folder + "home");
}

void FirmwareRunTest::TearDown() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

int FirmwareRunTest::run(const std::vector<std::string>& arguments) {
    const std::string program = VEXMIR_RUN;
    std::vector<std::string> texts = {program};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& t : texts)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = {"HOME=" + folder + "home",
                                            "XDG_DATA_HOME=" + folder + "home/data", "PATH=/usr/bin:/bin"};
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string errPath = folder + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const std::vector<uint8_t> err = readBytes(errPath);
    said.assign(err.begin(), err.end());
    fs::remove(errPath);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void FirmwareRunTest::writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(pathOf(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
}

Picture readPicture(const std::string& path) {
    const std::vector<uint8_t> file = readBytes(path);
    Picture picture;
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || file[28] != 32) return picture;
    const size_t offset = le32(file, 10);
    const int width = int(le32(file, 18));
    const int height = int(int32_t(le32(file, 22)));
    const int rows = height < 0 ? -height : height;
    if (width <= 0 || file.size() < offset + size_t(width) * size_t(rows) * 4) return picture;
    picture.width = width;
    picture.height = rows;
    for (int y = 0; y < rows; ++y) {
        const int stored = height < 0 ? y : rows - 1 - y; // bottom-up unless the height is negative
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(le32(file, offset + (size_t(stored) * size_t(width) + size_t(x)) * 4) &
                                     0xFFFFFF);
    }
    return picture;
}

std::vector<std::string> typing(const std::string& text) {
    std::vector<std::string> steps;
    for (const char c : text) {
        std::vector<std::string> key;
        if (c == '\n') {
            key = pressAndRelease("ENTREE");
        } else if (c == ' ') {
            key = pressAndRelease("ESPACE");
        } else if (std::islower(static_cast<unsigned char>(c))) {
            const std::string letter(1, char(std::toupper(static_cast<unsigned char>(c))));
            key = {"--press",   "MAJUSCULE", "--press",   letter,      "--frames", "2",
                   "--release", letter,      "--release", "MAJUSCULE", "--frames", "2"};
        } else {
            key = pressAndRelease(std::string(1, c));
        }
        steps.insert(steps.end(), key.begin(), key.end());
    }
    return steps;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
