// The printer file.

#include <filesystem>

#include "cpu/cpu6809.h"
#include "media/printer.h"
#include "media_fixture.h"
#include "persist/media_slots.h"

namespace {

class Printer : public MediaTest {
  protected:
    // The service takes its character from register B, one for each call.
    void print(std::initializer_list<int> bytes) {
        for (int b : bytes) {
            cpu.B = b;
            printerByteService();
        }
    }
    // Reads from the temporary folder, so a test that moves startFolder has to read the file
    // itself.
    std::vector<uint8_t> printed() const { return readFile(pathOf(printerFileName)); }
};

TEST_F(Printer, ALineGoesToTheFileAndTheCarriageReturnClosesIt) {
    // With every flag set beforehand, the check below shows that success clears the carry and
    // leaves the others alone.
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
    print({'Z'});
    // Z came without a closing byte, so the file is still open and must be closed before it is
    // read back.
    closePrinterFile(); // shut-down
    EXPECT_EQ(printed(), (std::vector<uint8_t>{'O', 'L', 'D', 0x0D, 'N', 0x0A, 0x0D, 'Z'}));
}

TEST_F(Printer, AFileThatCannotBeOpenedLosesTheCharacterAndIsTriedAgain) {
    startFolder = pathOf("missing/");
    cpu.CC = ccC;
    // Carry is set beforehand: the failed call must leave it set, and the later success must clear
    // it.
    print({'A'});
    EXPECT_EQ(printerFile, nullptr);
    EXPECT_EQ(cpu.CC, ccC);
    std::filesystem::create_directory(startFolder);
    // A was dropped, not queued, so the file starts with B.
    print({'B', 0x0D});
    EXPECT_EQ(readFile(startFolder + printerFileName), (std::vector<uint8_t>{'B', 0x0D}));
    EXPECT_EQ(cpu.CC, 0);
}

} // namespace
