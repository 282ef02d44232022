// The listing the assembler makes of the built-in firmware, loaded as symbols: the debugger shows the
// firmware's own names. Nothing here knows the firmware's addresses: they are all taken from the listing
// of the source as it stands.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cpu/cpu6809.h"
#include "cpu/disassembler.h"
#include "cpu/memory_map.h"
#include "machine/firmware.h"
#include "machine/reset.h"
#include "persist/options.h"
#include "tests/support/fake_host.h"
#include "tests/support/folder_test.h"
#include "tests/support/machine_state.h"
#include "ui/debugger.h"
#include "ui/named_lines.h"
#include "ui/symbols.h"

namespace {

const std::string sourceDir = VEXMIR_SOURCE_DIR;

class FirmwareSymbols : public FolderTest {
  protected:
    FirmwareSymbols() : FolderTest(asCurrentDirectory) {}
    void SetUp() override {
        FolderTest::SetUp();
        enterMachineFolder(folder);
    }
    void TearDown() override { leaveMachineFolder(); }
};

TEST_F(FirmwareSymbols, TheFirmwaresListingNamesItsDisassembly) {
    if (std::system("command -v npm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "npm is not installed: asm80 cannot run";
    const std::string command = sourceDir + "/scripts/assemble-firmware.sh --out " + folder +
                                "out >/dev/null 2>" + folder + "said.txt";
    const int status = std::system(command.c_str());
    const std::vector<uint8_t> saidBytes = readFile(folder + "said.txt");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "asm80 cannot be installed here: " << std::string(saidBytes.begin(), saidBytes.end());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The image of that same source, and its listing as symbols.
    const std::vector<uint8_t> image = readFile(folder + "out/firmware.bin");
    ASSERT_TRUE(useSystemRomImage(image.data(), image.size()));
    options.memoryExpansion = 0;
    hardReset();
    ASSERT_EQ(readSymbolFile(folder + "out/firmware.lst", symbols), SymbolFileRead::read);

    // The reset vector's target is a label of the listing, shown on its own line before the first
    // instruction of the PC listing.
    const int reset = (peekByte(0xFFFE) << 8) | peekByte(0xFFFF);
    const Symbol* entry = labelAt(reset);
    ASSERT_NE(entry, nullptr) << std::hex << reset;
    std::vector<std::string> lines = pcListing(reset);
    EXPECT_EQ(lines[0], "     " + entry->name + ":");
    EXPECT_EQ(lineAddress(lines, 0), reset);

    // Every call and jump of the firmware's first 4 KiB to an address that the listing names shows that
    // name as its operand, and the equates of the input/output registers name the operands that reach
    // them.
    int calls = 0, ioOperands = 0;
    for (int address = 0xC000; address < 0xD000;) {
        const DisassembledLine line = disassembleLine(address);
        const std::string named = namedText(line);
        const std::string mnemonic = line.mnemonic;
        const bool call = mnemonic == "JSR" || mnemonic == "BSR" || mnemonic == "LBSR" || mnemonic == "JMP";
        if (call && line.number == OperandNumber::address) {
            if (const Symbol* target = symbolAt(line.numberValue)) {
                EXPECT_NE(named.find(" " + target->name), std::string::npos) << named;
                ++calls;
            }
        }
        if (line.number == OperandNumber::address && line.numberValue >= 0xA7C0 &&
            line.numberValue <= 0xA7C3) {
            EXPECT_NE(named.find(addressName(line.numberValue)), std::string::npos) << named;
            ++ioOperands;
        }
        address = line.nextAddress;
        if (address < 0xC000) break;
    }
    EXPECT_GT(calls, 0);
    EXPECT_GT(ioOperands, 0);
}

} // namespace
