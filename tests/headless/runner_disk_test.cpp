// The runner's disk options: a program formats, reads and writes the disk named on the command line
// through the patched routines of a controller ROM; the format question is answered OK on standard error.

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "runner_fixture.h"
#include "tests/support/file_locks.h"
#include "tests/support/sap_builder.h"
#include "ui/message_table.h"

namespace {

// Formats unit 0 through the routine at 0xA32C, reads track 0 sector 1 to 0x3000 through 0xA202 (CC
// kept at 0x2100), stores 0x5A at 0x3000 and writes the sector back through 0xA17D (CC at 0x2101).
std::vector<uint8_t> diskProgramRom() {
    const std::vector<uint8_t> code = {
        0x10, 0xCE, 0x9F, 0x00, // LDS  #$9F00
        0x7F, 0x20, 0x49,       // CLR  $2049   unit 0
        0x7F, 0x20, 0x4A,       // CLR  $204A
        0x7F, 0x20, 0x4B,       // CLR  $204B   track 0
        0x86, 0x01,             // LDA  #1
        0xB7, 0x20, 0x4C,       // STA  $204C   sector 1
        0x8E, 0x30, 0x00,       // LDX  #$3000
        0xBF, 0x20, 0x4F,       // STX  $204F
        0xBD, 0xA3, 0x2C,       // JSR  $A32C   format
        0xBD, 0xA2, 0x02,       // JSR  $A202   read sector
        0x1F, 0xA8,             // TFR  CC,A
        0xB7, 0x21, 0x00,       // STA  $2100
        0x86, 0x5A,             // LDA  #$5A
        0xB7, 0x30, 0x00,       // STA  $3000
        0xBD, 0xA1, 0x7D,       // JSR  $A17D   write sector
        0x1F, 0xA8,             // TFR  CC,A
        0xB7, 0x21, 0x01,       // STA  $2101
        0x20, 0xFE,             // BRA  *
    };
    return systemRomRunning(code);
}

class RunnerDisk : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        writeFile(pathOf("disk.rom"), diskProgramRom());
        std::vector<uint8_t> controller(1984, 0x12);
        controller[1] = 0x4B; // 40-track units
        writeFile(pathOf("ctl.rom"), controller);
    }
    RunResult runWithDisk(const std::string& option, const std::string& file) const {
        return run({"--rom", "disk.rom", "--controller", "3", "--controller-rom", "ctl.rom", option, file,
                    "--frames", "1", "--dump", "2100:2101:cc.bin", "--dump", "3000:3001:sector.bin"});
    }
    static bool saidOnce(const RunResult& r, const std::string& text) {
        int count = 0;
        for (const std::string& line : r.errLines())
            count += line.find(text) != std::string::npos;
        return count == 1;
    }
};

TEST_F(RunnerDisk, AWritableDiskIsCreatedFormattedAndWrittenBackAtExit) {
    const RunResult r = runWithDisk("--disk-writable", "new.fd");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(saidOnce(r, std::string(messageText(130, 0)) + " -> OK")) << r.err;
    const std::vector<uint8_t> cc = readFile(pathOf("cc.bin"));
    ASSERT_EQ(cc.size(), 2u);
    EXPECT_EQ(cc[0] & 1, 0) << "read";
    EXPECT_EQ(cc[1] & 1, 0) << "write";
    EXPECT_EQ(readFile(pathOf("sector.bin")), (std::vector<uint8_t>{0x5A, 0xE5}));
    const std::vector<uint8_t> disk = readFile(pathOf("new.fd"));
    ASSERT_EQ(disk.size(), 163840u) << "one unit of 40 tracks";
    EXPECT_EQ(disk[0], 0x5A);
    EXPECT_EQ(disk[1], 0xE5);
    EXPECT_EQ(disk[20 * 16 * 256], 0xFF);
}

TEST_F(RunnerDisk, AProtectedDiskIsReadButNeverChanged) {
    std::vector<uint8_t> image(163840, 0x21);
    writeFile(pathOf("d.fd"), image);
    const RunResult r = runWithDisk("--disk", "d.fd");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find(messageText(130, 0)), std::string::npos) << "no question for a protected disk";
    const std::vector<uint8_t> cc = readFile(pathOf("cc.bin"));
    ASSERT_EQ(cc.size(), 2u);
    EXPECT_EQ(cc[0] & 1, 0) << "read";
    EXPECT_EQ(cc[1] & 1, 1) << "write refused";
    EXPECT_EQ(readFile(pathOf("sector.bin")), (std::vector<uint8_t>{0x5A, 0x21}));
    EXPECT_EQ(readFile(pathOf("d.fd")), image);
}

// Another program writes the disk (here the test, holding the file's lock as such a program does): the
// runner says so, the disk stays protected and the file as it was.
TEST_F(RunnerDisk, ADiskAnotherProgramWritesIsMountedProtectedAndSaysSo) {
    const std::vector<uint8_t> image(163840, 0x21);
    writeFile(pathOf("d.fd"), image);
    const int other = lockAsAnotherProgram(pathOf("d.fd"));
    ASSERT_GE(other, 0);
    const RunResult r = runWithDisk("--disk-writable", "d.fd");
    close(other);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string inUse = messageText(461, 0);
    inUse.replace(inUse.find('\n'), 1, " / ");
    EXPECT_TRUE(saidOnce(r, inUse)) << r.err;
    const std::vector<uint8_t> cc = readFile(pathOf("cc.bin"));
    ASSERT_EQ(cc.size(), 2u);
    EXPECT_EQ(cc[1] & 1, 1) << "write refused";
    EXPECT_EQ(readFile(pathOf("d.fd")), image);
}

// An archive in a folder that takes no new file (here a full one: the file-size limit) is refused
// for what it is: its folder cannot be written, not the archive.
TEST_F(RunnerDisk, AnArchiveWhoseFolderCannotBeWrittenIsRefusedForItsFolder) {
    writeFile(pathOf("game.sap"), sapArchive(2));
    LaunchOptions fullDisk;
    fullDisk.fileSizeLimit = 4096;
    const RunResult r = launchRunnerWith(VEXMIR_RUN, folder, {"--disk", "game.sap"}, fullDisk);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(saidOnce(r, "the disk file \"game.sap\" is refused: the folder cannot be written")) << r.err;
    EXPECT_EQ(r.err.find("not an archive"), std::string::npos) << r.err;
    EXPECT_FALSE(exists(pathOf("game.fd")));
}

// Each refusal says why, as for the other media; a FIFO is refused without waiting for a writer.
TEST_F(RunnerDisk, ADiskThatCannotBeMountedStopsTheRunAndSaysWhy) {
    writeFile(pathOf("bad.sap"), {1, 2, 3});
    writeFile(pathOf("empty.sap"), {});
    ASSERT_EQ(mkdir(pathOf("dir.fd").c_str(), 0700), 0);
    writeFile(pathOf("d.fd"), std::vector<uint8_t>(256, 0xE5));
    ASSERT_EQ(mkfifo(pathOf("pipe.fd").c_str(), 0666), 0);
    std::string longName;
    while (longName.size() < 300)
        longName += "./";
    longName += "d.fd"; // names d.fd, in more characters than the settings keep
    struct Case {
        const char* option;
        std::string file, said;
    } cases[] = {
        {"--disk", "missing.fd", "cannot read the disk file \"missing.fd\": no such file"},
        {"--disk", "pipe.fd", "cannot read the disk file \"pipe.fd\": not a regular file"},
        {"--disk-writable", "pipe.fd", "the disk file \"pipe.fd\" is refused: not a regular file"},
        {"--disk-writable", "missing/new.fd", "the disk file \"missing/new.fd\" is refused: no such file"},
        {"--disk", "bad.sap",
         "the disk file \"bad.sap\" is refused: not an archive that can be converted to a disk image"},
        {"--disk", "empty.sap", "the disk file \"empty.sap\" is refused: empty"},
        {"--disk", "dir.fd", "cannot read the disk file \"dir.fd\": it is a folder"},
        {"--disk-writable", "dir.fd", "the disk file \"dir.fd\" is refused: it is a folder"},
        {"--disk", longName,
         "the disk file \"" + longName + "\" is refused: its path is longer than the 259 characters"},
    };
    for (const Case& c : cases) {
        const RunResult r = run({c.option, c.file});
        EXPECT_EQ(r.status, 2) << c.file;
        EXPECT_TRUE(saidOnce(r, c.said)) << r.err;
    }
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"bad.sap", "ctl.rom", "d.fd", "dir.fd", "disk.rom",
                                                         "empty.sap", "home", "pipe.fd"}));
}

} // namespace
