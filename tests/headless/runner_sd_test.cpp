// The runner's --sd: the card image named on the command line, created when missing, read and written by
// an MO5 program through either interface, and written back at exit and when a signal ends the run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "runner_fixture.h"
#include "tests/support/sd_card_program.h"
#include "ui/message_table.h"

namespace {

constexpr int rowEndOfTape = 120;

// The image is eight blocks of 512 bytes. The values go 1, 6, 11 and so on, cut to a byte, and
// repeat every 256 bytes, so all the blocks start out alike.
std::vector<uint8_t> cardImage() {
    std::vector<uint8_t> image(4096);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i * 5 + 1);
    return image;
}

// The image after the program's write: its first block, complemented, as its second.
std::vector<uint8_t> writtenImage(const std::vector<uint8_t>& image) {
    std::vector<uint8_t> written = image;
    // The complement is worked out as an int, so the cast cuts it back to a byte: 0x01 becomes
    // 0xFE. The other blocks stay as copied, so comparing whole images also catches a write to the
    // wrong block.
    for (size_t i = 0; i < 512; ++i)
        written[512 + i] = uint8_t(~image[i]);
    return written;
}

class RunnerSd : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        // Each ROM drives one interface only, so a test has to turn on the option that matches the
        // ROM it names.
        writeFile(pathOf("sdvan.rom"), systemRomRunning(sdCardProgram(SdInterface::sdvan)));
        writeFile(pathOf("sdvant.rom"), systemRomRunning(sdCardProgram(SdInterface::sdvant)));
    }
};

TEST_F(RunnerSd, TheMo5ReadsAndWritesTheCardThroughEitherInterfaceAndTheFileHasItAtExit) {
    struct Case {
        const char* rom;
        const char* option;
    } cases[] = {{"sdvan.rom", "sdvanInterface=1"}, {"sdvant.rom", "sdvantInterface=1"}};
    const std::vector<uint8_t> image = cardImage();
    for (const Case& c : cases) {
        // The card is written anew for each interface, because the pass before has changed it.
        writeFile(pathOf("card.sd"), image);
        const RunResult r = run({"--rom", c.rom, "--option", c.option, "--sd", "card.sd", "--frames", "100",
                                 "--dump", "3000:31FF:block.bin"});
        EXPECT_EQ(r.status, 0) << c.option << ": " << r.err;
        EXPECT_EQ(readFile(pathOf("card.sd")), writtenImage(image)) << c.option;
        // The dump from 3000 to 31FF, both ends included, is 512 bytes. Every block of the
        // original image holds the same bytes, so the expected block can be taken from its start.
        EXPECT_EQ(readFile(pathOf("block.bin")), std::vector<uint8_t>(image.begin(), image.begin() + 512))
            << c.option << ": block 2 read into memory";
    }
}

TEST_F(RunnerSd, AMissingCardIsCreatedEmptyAndAnUnusableOneIsRefused) {
    RunResult r =
        run({"--rom", "sdvan.rom", "--option", "sdvanInterface=1", "--sd", "new.sd", "--frames", "5"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(exists(pathOf("new.sd")));
    EXPECT_EQ(readFile(pathOf("new.sd")).size(), 0u) << "an empty image has no block to write";

    std::filesystem::create_directory(pathOf("folder.sd"));
    writeFile(pathOf("large.sd"), {});
    // This makes a file of 2 GiB, one byte more than a signed 32-bit size can hold, without
    // writing its data. The 1 is widened before the shift, which would overflow an int.
    ASSERT_EQ(truncate(pathOf("large.sd").c_str(), off_t(1) << 31), 0);
    struct Case {
        const char* file;
        const char* said;
    } cases[] = {
        {"folder.sd", "cannot read the SD card file \"folder.sd\": it is a folder"},
        {"large.sd", "the SD card file \"large.sd\" is refused: too large"},
    };
    for (const Case& c : cases) {
        r = run({"--sd", c.file, "--frames", "1"});
        EXPECT_EQ(r.status, 2) << c.file;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    EXPECT_EQ(std::filesystem::file_size(pathOf("large.sd")), uintmax_t(1) << 31) << "left as it was";
}

TEST_F(RunnerSd, ASignalEndsTheRunAndTheCardIsWrittenBack) {
    const std::vector<uint8_t> image = cardImage();
    writeFile(pathOf("empty.k7"), {});
    for (const int signal : {SIGINT, SIGTERM}) {
        writeFile(pathOf("card.sd"), image);
        // At 50 frames a second, 100000 frames in real time last over half an hour, so the signal
        // is what ends the run. The launcher is given the end-of-tape text, which the empty tape
        // brings about.
        const RunResult r =
            launchRunnerAndSignal(VEXMIR_RUN, folder,
                                  {"--rom", "sdvan.rom", "--option", "sdvanInterface=1", "--sd", "card.sd",
                                   "--tape", "empty.k7", "--realtime", "--frames", "100000"},
                                  signal, messageText(rowEndOfTape, 0));
        // The status is 130 for SIGINT and 143 for SIGTERM.
        EXPECT_EQ(r.status, 128 + signal) << r.err;
        EXPECT_EQ(readFile(pathOf("card.sd")), writtenImage(image)) << signal;
    }
}

// A card only a loaded snapshot named is not written by itself: the run says so and ends with status 1.
TEST_F(RunnerSd, ACardNamedOnlyByASnapshotIsNotWrittenBack) {
    const std::vector<uint8_t> image = cardImage();
    writeFile(pathOf("card.sd"), image);
    RunResult r = run({"--rom", "sdvan.rom", "--option", "sdvanInterface=1", "--sd", "card.sd", "--frames",
                       "1", "--save-snapshot", "s.mrx"});
    ASSERT_EQ(r.status, 0) << r.err;
    // No --sd is given here, so the card comes from the snapshot alone. The reset starts the
    // program again from its beginning, so it makes its write during this run.
    r = run({"--rom", "sdvan.rom", "--option", "sdvanInterface=1", "--load-snapshot", "s.mrx", "--reset",
             "--frames", "100"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("cannot write the SD card back to \"" + pathOf("card.sd") +
                         "\": that file was named by a loaded snapshot, not given with --sd"),
              std::string::npos)
        << r.err;
    // The card still has its first contents, so neither the run that saved the snapshot nor the
    // one that loaded it changed the file.
    EXPECT_EQ(readFile(pathOf("card.sd")), image);
    // Given with --sd, it is the user's.
    r = run({"--rom", "sdvan.rom", "--option", "sdvanInterface=1", "--sd", "card.sd", "--load-snapshot",
             "s.mrx", "--reset", "--frames", "100"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(pathOf("card.sd")), writtenImage(image));
}

} // namespace
