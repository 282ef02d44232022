// The printer file.

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cpu/cpu6809.h"
#include "media/printer.h"
#include "media_fixture.h"
#include "persist/media_slots.h"
#include "tests/support/child_process.h"

namespace {

class Printer : public MediaTest {
  protected:
    // Each byte goes to the service in register B, as the emulated program passes it. The service
    // answers through the carry flag in CC: clear when the byte was printed, still set when it was
    // not.
    void print(std::initializer_list<int> bytes) {
        for (int b : bytes) {
            cpu.B = b;
            printerByteService();
        }
    }
    std::vector<uint8_t> printed() const { return readFile(pathOf(printerFileName)); }
};

TEST_F(Printer, ALineGoesToTheFileAndTheCarriageReturnClosesIt) {
    // Every flag is set beforehand, so the check below proves that carry is cleared and the other
    // flags are left alone.
    cpu.CC = 0xFF;
    print({'A', 'B'});
    EXPECT_NE(printerFile, nullptr);
    EXPECT_EQ(cpu.CC, 0xFF & ~ccC);
    print({0x0D});
    EXPECT_EQ(printerFile, nullptr);
    EXPECT_EQ(printed(), (std::vector<uint8_t>{0x41, 0x42, 0x0D}));
}

TEST_F(Printer, Byte0x10AlsoClosesTheFileAfterWritingIt) {
    print({'X', 0x10});
    EXPECT_EQ(printerFile, nullptr);
    EXPECT_EQ(printed(), (std::vector<uint8_t>{'X', 0x10}));
}

TEST_F(Printer, OutputOfEveryRunAccumulatesUntranslated) {
    writeFile(pathOf(printerFileName), {'O', 'L', 'D', 0x0D});
    print({'N', 0x0A, 0x0D});
    // No carriage return follows, so the file is still open and only the explicit close ends this
    // line.
    print({'Z'});
    closePrinterFile(); // shut-down
    EXPECT_EQ(printed(), (std::vector<uint8_t>{'O', 'L', 'D', 0x0D, 'N', 0x0A, 0x0D, 'Z'}));
}

TEST_F(Printer, AFileThatCannotBeOpenedLosesTheCharacterAndIsTriedAgain) {
    startFolder = pathOf("missing/");
    cpu.CC = ccC;
    print({'A'});
    EXPECT_EQ(printerFile, nullptr);
    EXPECT_EQ(cpu.CC, ccC);
    std::filesystem::create_directory(startFolder);
    // The first successful byte clears carry. The file holds no 'A': the lost character is not
    // kept for the retry.
    print({'B', 0x0D});
    EXPECT_EQ(readFile(startFolder + printerFileName), (std::vector<uint8_t>{'B', 0x0D}));
    EXPECT_EQ(cpu.CC, 0);
}

// Whatever is in the printer file's place decides nothing by itself: a FIFO is never waited on, a file
// marked read-only takes nothing even from root, and a line that a full disk cuts is taken back whole.
TEST_F(Printer, AFifoAReadOnlyFileOrAFullDiskLeaveThePrintedFileAsItWas) {
    // Opening a FIFO for writing blocks while nobody reads it, and nobody does here.
    ASSERT_EQ(mkfifo(pathOf(printerFileName).c_str(), 0666), 0);
    alarm(10); // a blocked open ends the test here
    cpu.CC = ccC;
    print({'A', 0x0D});
    alarm(0);
    EXPECT_EQ(cpu.CC, ccC) << "nothing printed";
    std::filesystem::remove(pathOf(printerFileName));

    writeFile(pathOf(printerFileName), {'O', 0x0D});
    chmod(pathOf(printerFileName).c_str(), 0444);
    print({'A', 0x0D});
    EXPECT_EQ(cpu.CC, ccC) << "nothing printed";
    EXPECT_EQ(printed(), (std::vector<uint8_t>{'O', 0x0D}));
    chmod(pathOf(printerFileName).c_str(), 0644);

    // The size limit and the ignored signal apply to a whole process, so they are set in a child
    // and cannot disturb later tests.
    const int status = runInChild([&] {
        // The file already holds 2 bytes, so of the 5 printed only 'L' and 'O' fit under the limit
        // of 4. The file must return to 2 bytes, not stay at 4.
        const rlimit full{4, 4};
        setrlimit(RLIMIT_FSIZE, &full);
        // By default this signal kills the process at the limit; ignored, it lets the write fail
        // with an error that the printer code can handle.
        signal(SIGXFSZ, SIG_IGN);
        print({'L', 'O', 'N', 'G', 0x0D});
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(printed(), (std::vector<uint8_t>{'O', 0x0D}));
}

} // namespace
