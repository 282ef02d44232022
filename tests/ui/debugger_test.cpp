// The debugger's own rules, on the MO5 address decoder: the fields it reads, listings that wrap at the end
// of memory and stay within their bytes, looking that changes nothing, the page switches of every
// cartridge, and the text a copy gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/watch.h"
#include "persist/settings.h"
#include "tests/support/fake_host.h"
#include "tests/support/machine_state.h"
#include "ui/debugger.h"

namespace {

class Debugger : public ::testing::Test {
  protected:
    void SetUp() override {
        installFakeHost();
        resetMachineState();
        installAddressDecoder();
    }
    // Bytes anywhere in the address space, ROM included.
    static void place(int address, const std::vector<int>& bytes) {
        romWriteEnable = 1;
        for (int b : bytes)
            writeByte(address++, b);
        romWriteEnable = 0;
    }
    static PageSwitchTexts switchesAsShown() { return pageSwitchTexts(); }
};

TEST_F(Debugger, FieldsAreReadUpToTheirFirstCharacterThatIsNoDigit) {
    const struct {
        const char* text;
        int hex, decimal;
    } cases[] = {
        {"", 0, 0},          {"zz", 0, 0},       {"1g", 1, 1},
        {"ffFF", 0xFFFF, 0}, {"0A7c", 0xA7C, 0}, {" 12", 0, 0},
        {"7", 7, 7},         {"19", 0x19, 19},   {"123456789", 0x456789, 456789},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hexFieldValue(c.text), c.hex) << c.text;
        EXPECT_EQ(decimalFieldValue(c.text), c.decimal) << c.text;
    }
    // Registers take their own width of what is read.
    RegisterTexts texts = registerTexts();
    texts[fieldPC] = "12345";
    texts[fieldA] = "1ff";
    texts[fieldCC] = "x";
    storeRegisterTexts(texts);
    EXPECT_EQ(cpu.PC, 0x2345);
    EXPECT_EQ(cpu.A, 0xFF);
    EXPECT_EQ(cpu.CC, 0);
    EXPECT_EQ(registerTexts()[fieldPC], "2345");
    EXPECT_EQ(registerTexts()[fieldA], "ff");
}

// A call at the end of memory returns to 0x0000; the listings go round, and the Address lists end at
// 0xFFFF, with it, however close to it they start.
TEST_F(Debugger, ListingsWrapAtTheEndOfMemoryAndTheAddressListsStopThere) {
    place(0xFFFD, {0xBD, 0x12, 0x34}); // JSR $1234
    const std::vector<std::string> lines = pcListing(0xFFFD);
    ASSERT_EQ(lines.size(), size_t(pcListingLines));
    EXPECT_EQ(debugger.stepOverAddress, 0x0000);
    EXPECT_EQ(lines[1].substr(0, 5), "0000 ");
    for (const std::string& line : lines)
        EXPECT_EQ(line[4], ' ') << line;

    place(0x3000, {0x12});
    pcListing(0x3000);
    EXPECT_EQ(debugger.stepOverAddress, -1);

    struct Case {
        int from;
        size_t dumpLines;
        const char* lastDump;
    } cases[] = {{0xF000, 256, "FFF0"}, {0xFFF8, 1, "FFF8"}, {0xFFFF, 1, "FFFF"}, {0x0000, 256, "0FF0"}};
    for (const Case& c : cases) {
        dumpAddress = c.from;
        const RefreshTexts texts = refreshTexts(switchesAsShown());
        ASSERT_EQ(texts.dump.size(), c.dumpLines) << std::hex << c.from;
        EXPECT_EQ(texts.dump.back().substr(0, 4), c.lastDump);
        ASSERT_FALSE(texts.disassembly.empty());
        int covered = 0;
        for (const std::string& line : texts.disassembly) {
            const int at = std::stoi(line.substr(0, 4), nullptr, 16);
            EXPECT_EQ((at - c.from) & 0xFFFF, covered) << line;
            EXPECT_LT(covered, listedBytes);
            covered += int(line.find(' ', 5) - 5) / 2; // the instruction's bytes
        }
        EXPECT_TRUE(c.from + covered > 0xFFFF || covered >= listedBytes) << std::hex << c.from;
    }
    // A dump line at the very end shows the bytes that follow it round the address space.
    place(0xFFF8, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 0x7F});
    dumpAddress = 0xFFF8;
    EXPECT_EQ(refreshTexts(switchesAsShown()).dump[0],
              "FFF8\t41\t42\t43\t44\t45\t46\t47\t48\t61\t62\t63\t64\t65\t66\t67\t7f  ABCDEFGHabcdefg\x7f");
}

// The register dump, the listings and Refresh read through the peek: the frame interrupt stays pending
// although 0xA7C1 is shown, the cartridge bank stays although 0xBFFC..0xBFFF are, and the watch is not hit.
TEST_F(Debugger, LookingChangesNothing) {
    cartridgeType = cartridgeBankedByReads;
    cartridgeBank = 1;
    writeByte(0xA7C3, 0x04); // the keyboard port's data register, whose read acknowledges
    cpu.interruptRequests = irqRequest;
    watchRange(0xBFF0, 0xBFFF);
    hardwareRegisterLines();
    pcListing(0xBFF0);
    dumpAddress = 0xBFF0;
    refreshTexts(switchesAsShown());
    dumpLine(0xBFF0);
    EXPECT_EQ(cpu.interruptRequests, irqRequest);
    EXPECT_EQ(cartridgeBank, 1);
    EXPECT_EQ(watchedRange(0).lastAccess, accessNone);
}

// Banks 0..7 of the 128 KiB image, 0..3 of the others; applied for the time of a Refresh only.
TEST_F(Debugger, PageSwitchesFollowTheCartridgeAndComeBackAfterRefresh) {
    for (int bank = 0; bank < cartridgeBankCount; ++bank)
        cartridgeImage[bank * cartridgeBankSize] = uint8_t(0xB0 + bank);
    const struct {
        int type, bank;
        const char* shown;
        const char* asked;
        int value; // the byte at 0xB000 with the asked bank
    } cases[] = {
        {cartridgeLargeImage, 6, "6", "7", 0xB7},
        {cartridgeBankedByReads, 2, "2", "7", 0xB3},
        {cartridgePlain, 0, "0", "3", 0xB0},
    };
    for (const auto& c : cases) {
        cartridgeType = c.type;
        cartridgeBank = c.bank;
        PageSwitchTexts switches = pageSwitchTexts();
        EXPECT_EQ(switches[4], c.shown);
        switches[4] = c.asked;
        switches[3] = "1";
        dumpAddress = 0xB000;
        const RefreshTexts texts = refreshTexts(switches);
        EXPECT_EQ(hexFieldValue(texts.value), c.value) << c.type;
        EXPECT_EQ(texts.switches[3], "1");
        EXPECT_EQ(cartridgeBank, c.bank);
        EXPECT_EQ(planeSelect, 0);
    }
    cartridgeType = cartridgeNone;
    EXPECT_EQ(pageSwitchTexts()[4], "");
    EXPECT_EQ(pageSwitchTexts()[5], ""); // no controller with pages
}

TEST_F(Debugger, ACopyLosesTheRightColumnOnlyWhenAsked) {
    const std::string disassembly = "3000 8D0E       BSR    $3010               7";
    const std::string dump =
        "2000\t01\t02\t03\t04\t05\t06\t07\t08\t09\t0a\t0b\t0c\t0d\t0e\t0f\t10  ................";
    EXPECT_EQ(clipboardTextOf({disassembly, dump}, true),
              disassembly + "\r\n" +
                  "2000 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10  ................\r\n");
    EXPECT_EQ(clipboardTextOf({disassembly, dump}, false),
              disassembly.substr(0, 42) + "\r\n" +
                  "2000 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 \r\n");
    // The text stays within the block the clipboard is given.
    const std::vector<std::string> many(4000, dump);
    const std::string text = clipboardTextOf(many, true);
    EXPECT_LE(text.size(), 249996u + 2);
    EXPECT_GT(text.size(), 249996u - 2 * 72);
    EXPECT_EQ(text.size() % 72, 0u);
}

} // namespace
