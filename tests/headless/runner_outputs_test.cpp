// The files the runner writes besides the media (the trace, the recording, the dumps, the screenshots,
// the printer file) meet the checks every file meets: a name that is not a regular file is refused
// without waiting on it (a folder is said to be one), a file marked read-only is left alone (by root
// too), and a file that cannot be written whole leaves the old one as it was.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <dirent.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "runner_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// How each output is named on the command line, with a run that writes it.
struct Output {
    const char* kind;
    std::vector<std::string> arguments; // "OUT" stands for the file
};
const Output outputs[] = {
    {"trace", {"--trace", "OUT", "--frames", "2"}},
    {"audio", {"--audio", "OUT", "--frames", "50"}},
    {"dump", {"--dump", "0:FFFF:OUT"}},
    {"screenshot", {"--screenshot", "OUT"}},
};

std::vector<std::string> naming(const Output& output, const std::string& file) {
    std::vector<std::string> arguments = output.arguments;
    for (std::string& argument : arguments) {
        if (argument == "OUT") argument = file;
        if (argument == "0:FFFF:OUT") argument = "0:FFFF:" + file;
    }
    return arguments;
}

class RunnerOutputs : public RunnerTest {
  protected:
    static uint32_t le32(const Bytes& bytes, size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    }
};

TEST_F(RunnerOutputs, AFifoOrAFileMarkedReadOnlyIsRefusedAtOnceAndLeftAlone) {
    ASSERT_EQ(mkfifo(pathOf("pipe").c_str(), 0666), 0);
    ASSERT_EQ(mkdir(pathOf("folder").c_str(), 0755), 0);
    writeFile(pathOf("kept"), {'O', 'L', 'D'});
    chmod(pathOf("kept").c_str(), 0444);
    alarm(60); // a runner blocked on the FIFO ends the test here
    for (const Output& output : outputs) {
        const struct {
            const char* file;
            const char* why;
        } cases[] = {
            {"pipe", "not a regular file"}, {"folder", "it is a folder"}, {"kept", "marked read-only"}};
        for (const auto& c : cases) {
            const RunResult r = run(naming(output, c.file));
            EXPECT_EQ(r.status, 2) << output.kind << " " << c.file;
            ASSERT_FALSE(r.errLines().empty()) << output.kind;
            // The screenshot's own box names the file, in the machine's language.
            const bool screenshot = output.kind == std::string("screenshot");
            const std::string said =
                screenshot ? std::string(c.file)
                           : std::string("cannot write the ") + output.kind + " file \"" + c.file + "\": ";
            EXPECT_NE(r.errLines().back().find(said), std::string::npos) << r.err;
            if (!screenshot) {
                EXPECT_NE(r.errLines().back().find(c.why), std::string::npos) << r.err;
            }
        }
    }
    alarm(0);
    EXPECT_EQ(readFile(pathOf("kept")), (Bytes{'O', 'L', 'D'}));
}

// The file-size limit stands for a full disk: the new trace, recording or dump does not fit, and the old
// file of that name stays whole.
TEST_F(RunnerOutputs, AnOutputThatDoesNotFitLeavesTheOldFileWhole) {
    LaunchOptions fullDisk;
    fullDisk.fileSizeLimit = 16384;
    for (const Output& output : outputs) {
        if (output.kind == std::string("screenshot")) continue; // written through the same routine as a dump
        writeFile(pathOf("old"), {'O', 'L', 'D'});
        const RunResult r = launchRunnerWith(VEXMIR_RUN, folder, naming(output, "old"), fullDisk);
        EXPECT_EQ(r.status, 2) << output.kind << ": " << r.err;
        ASSERT_FALSE(r.errLines().empty()) << output.kind;
        EXPECT_NE(r.errLines().back().find(std::string("cannot write the ") + output.kind + " file \"old\""),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(readFile(pathOf("old")), (Bytes{'O', 'L', 'D'})) << output.kind;
        EXPECT_EQ(entries(folder), (std::vector<std::string>{"home", "old"})) << output.kind;
    }
}

// The printer file of the start folder: a FIFO there never holds the machine, and a file marked
// read-only keeps what it had.
TEST_F(RunnerOutputs, ThePrinterFileIsCheckedAsTheOthersAre) {
    const std::vector<std::string> printing = {"--frames",       "100",      "--type",
                                               "PRINT HELLO\\n", "--frames", "5"};
    ASSERT_EQ(mkfifo(pathOf("vexmir-printer.txt").c_str(), 0666), 0);
    alarm(60);
    RunResult r = run(printing);
    alarm(0);
    EXPECT_EQ(r.status, 0) << r.err;
    std::filesystem::remove(pathOf("vexmir-printer.txt"));
    writeFile(pathOf("vexmir-printer.txt"), {'O', 'L', 'D', 0x0D});
    chmod(pathOf("vexmir-printer.txt").c_str(), 0444);
    r = run(printing);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(pathOf("vexmir-printer.txt")), (Bytes{'O', 'L', 'D', 0x0D}));
    // Writable, it takes the line.
    chmod(pathOf("vexmir-printer.txt").c_str(), 0644);
    r = run(printing);
    EXPECT_EQ(r.status, 0) << r.err;
    const Bytes printed = readFile(pathOf("vexmir-printer.txt"));
    EXPECT_EQ(std::string(printed.begin(), printed.end()).rfind("OLD\rHELLO", 0), 0u);
}

// The size of the largest file the process has open and that has no name yet (the recording made so
// far); 0 when there is none.
uint64_t unnamedFileSize(pid_t pid) {
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd/";
    DIR* folder = opendir(fds.c_str());
    if (folder == nullptr) return 0;
    uint64_t size = 0;
    while (const dirent* entry = readdir(folder)) {
        char target[4096];
        const ssize_t length = readlink((fds + entry->d_name).c_str(), target, sizeof target - 1);
        if (length <= 0) continue;
        target[length] = '\0';
        struct stat info {};
        // An unnamed file shows as "/folder/#inode (deleted)".
        if (std::string(target).find("(deleted)") != std::string::npos &&
            stat((fds + entry->d_name).c_str(), &info) == 0)
            size = std::max(size, uint64_t(info.st_size));
    }
    closedir(folder);
    return size;
}

// A long recording is not kept in memory: its samples reach the (still unnamed) file as they are made,
// and the file has its name and its finished header once the run ends.
TEST_F(RunnerOutputs, TheRecordingGoesToItsFileAsItIsMade) {
    bool grew = false;
    LaunchOptions how;
    how.watch = [&](pid_t runner) {
        // A megabyte of samples is 48 emulated seconds: moments of the host's time.
        for (int tries = 0; tries < 3000 && !grew; ++tries) {
            grew = unnamedFileSize(runner) > (1u << 20);
            if (!grew) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    how.signal = SIGTERM;
    const RunResult r =
        launchRunnerWith(VEXMIR_RUN, folder, {"--audio", "a.wav", "--frames", "100000000"}, how);
    EXPECT_TRUE(grew) << "no growing file while recording";
    EXPECT_EQ(r.status, 128 + SIGTERM) << r.err;
    const Bytes wav = readFile(pathOf("a.wav"));
    ASSERT_GE(wav.size(), 44u + (1u << 20));
    const uint32_t samples = le32(wav, 40);
    EXPECT_EQ(le32(wav, 4), 36 + samples + (samples & 1));
    EXPECT_EQ(wav.size(), 44 + samples + (samples & 1));
}

} // namespace
