// Symbols: the files they are read from (plain NAME = $ADDR lines, the assembler's listing with and
// without its table), how addresses are named and typed, and the names in the debugger's lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "machine/memory.h"
#include "persist/settings.h"
#include "tests/support/fake_host.h"
#include "tests/support/folder_test.h"
#include "tests/support/machine_state.h"
#include "ui/debugger.h"
#include "ui/named_lines.h"
#include "ui/symbols.h"
#include "ui/trace_line.h"

namespace {

class Symbols : public FolderTest {
  protected:
    void SetUp() override {
        FolderTest::SetUp();
        installFakeHost();
        resetMachineState();
        installAddressDecoder();
    }
    static void place(int address, const std::vector<int>& bytes) {
        for (int b : bytes)
            writeByte(address++, b);
    }
    static std::vector<std::string> names(const std::vector<Symbol>& found) {
        std::vector<std::string> list;
        for (const Symbol& s : found)
            list.push_back(s.name + "=" + std::to_string(s.value) + (s.label ? "L" : "E"));
        return list;
    }
};

// A listing as the assembler writes it: the body (address, bytes, source), a blank line, then the table.
const char* const smallListing =
    "0000                             ; a comment\n"
    "0000                PORTA:    EQU   $A7C0   ; port A\n"
    "0000                ROWS:     EQU   25\n"
    "0000                LIMIT:    EQU   START+2\n"
    "3000                          .ORG   $3000\n"
    "3000                START:       \n"
    "3000   86 05                  LDA   #ROWS\n"
    "3002   B7 A7 C0     LOOP:     STA   PORTA   ; the label on the line of its instruction\n"
    "3005   20 FB                  BRA   loop\n"
    "3007   48 49        TEXT:     FCC   \"HI\"\n"
    "\n"
    "PORTA:              A7C0 DEFINED AT LINE 2\n"
    "                    > USED AT LINE 7\n"
    "ROWS:               0019 DEFINED AT LINE 3\n"
    "LIMIT:              3002 DEFINED AT LINE 4\n"
    "START:              3000 DEFINED AT LINE 6\n"
    "LOOP:               3002 DEFINED AT LINE 8\n"
    "TEXT:               3007 DEFINED AT LINE 10\n";

TEST_F(Symbols, ListingsGiveTheirTableWithLabelsToldFromEquates) {
    // By value; at one value the label first.
    EXPECT_EQ(names(symbolsOfText(smallListing)),
              (std::vector<std::string>{"ROWS=25E", "START=12288L", "LOOP=12290L", "LIMIT=12290E",
                                        "TEXT=12295L", "PORTA=42944E"}));
    // Without its table, a listing gives the labels of its lines and the equates of a plain number.
    std::string body = smallListing;
    body.resize(body.find("\n\n") + 1);
    EXPECT_EQ(names(symbolsOfText(body)), (std::vector<std::string>{"ROWS=25E", "START=12288L", "LOOP=12290L",
                                                                    "TEXT=12295L", "PORTA=42944E"}));
}

TEST_F(Symbols, PlainFilesTakeEveryNameForAnAddress) {
    const char* const text = "; the game's addresses\n"
                             "* a comment too\n"
                             "START = $3000\n"
                             "score equ 0x2010\n"
                             "LIVES: EQU 8209   ; decimal\n"
                             "SPRITE=$4000\n"
                             "TABLE .EQU 4100H\n"
                             "START = $5000\n" // a name given twice: the first stands
                             "BAD = $12345\n"  // out of range: left out
                             "   LDA #1\n"     // source lines: left out
                             "9LIVES = $10\n"; // not a name
    EXPECT_EQ(names(symbolsOfText(text)),
              (std::vector<std::string>{"score=8208L", "LIVES=8209L", "START=12288L", "SPRITE=16384L",
                                        "TABLE=16640L"}));
}

TEST_F(Symbols, AFileWithoutSymbolsLeavesTheLoadedOnesAlone) {
    symbols.symbols = symbolsOfText("KEPT = $1234\n");
    writeText(pathOf("none.txt"), "nothing here\n");
    EXPECT_EQ(readSymbolFile(pathOf("none.txt"), symbols), SymbolFileRead::noSymbol);
    EXPECT_EQ(readSymbolFile(pathOf("missing.lst"), symbols), SymbolFileRead::unreadable);
    EXPECT_EQ(readSymbolFile(folder, symbols), SymbolFileRead::unreadable); // a folder
    EXPECT_EQ(symbolValue("kept"), 0x1234);
    writeText(pathOf("game.lst"), smallListing);
    EXPECT_EQ(readSymbolFile(pathOf("game.lst"), symbols), SymbolFileRead::read);
    EXPECT_EQ(symbols.path, pathOf("game.lst"));
    EXPECT_EQ(symbolValue("kept"), -1);
    EXPECT_EQ(symbolValue("loop"), 0x3002);
}

TEST_F(Symbols, AddressesAreNamedByLabelsAndTypedByName) {
    symbols.symbols = symbolsOfText(smallListing);
    const struct {
        int address;
        const char* name;
    } named[] = {
        {0x3002, "LOOP"}, // the label before the equate of the same value
        {0x3004, "LOOP+$2"}, {0x3101, "TEXT+$FA"}, {0x3107, ""}, // a label reaches 255 bytes on
        {0xA7C0, "PORTA"},   {0xA7C3, "PORTA+$3"}, {0xA7C4, ""}, // an equate 3: a variable's bytes
        {0x0019, "ROWS"},    {0x001A, "ROWS+$1"},  {0x2FFF, ""},
    };
    for (const auto& n : named)
        EXPECT_EQ(addressName(n.address), n.name) << std::hex << n.address;

    const struct {
        const char* text;
        bool ok;
        int address; // of the strict reading
        int field;   // as a field reads it
    } typed[] = {
        {"loop", true, 0x3002, 0x3002}, {" START ", true, 0x3000, 0x3000},
        {"3000", true, 0x3000, 0x3000}, {"$a7c0", true, 0xA7C0, 0xA7C0},
        {"0xBEEF", true, 0xBEEF, 0x0},  {"$", false, 0, 0},
        {"12345", false, 0, 0x12345},   {"LOOPS", false, 0, 0},
        {"3000x", false, 0, 0x3000},    {"", false, 0, 0},
    };
    for (const auto& t : typed) {
        int address = -1;
        EXPECT_EQ(parseTypedAddress(t.text, address), t.ok) << t.text;
        if (t.ok) {
            EXPECT_EQ(address, t.address) << t.text;
        }
        EXPECT_EQ(fieldAddress(t.text), t.field) << t.text;
    }
}

// Operands by name: an extended address, a relative target, a direct one in the page of DP, a label's
// value loaded as an immediate; the label's own line before its instruction in the PC listing; the names
// within a dump line; the registers that point at names.
TEST_F(Symbols, TheDebuggersLinesShowTheNames) {
    symbols.symbols = symbolsOfText("START = $3000\nSHOW = $3020\nPORTA = $A7C0\nCOUNT = $2010\n"
                                    "LOOP = $3006\n");
    place(0x3000, {0x8E, 0x30, 0x20, // LDX #SHOW
                   0xB7, 0xA7, 0xC0, // STA PORTA
                   0x26, 0xFB,       // LOOP: BNE $3003 (START+$3)
                   0x96, 0x10,       // LDA <COUNT with DP = $20
                   0xBD, 0x30, 0x20, // JSR SHOW
                   0x86, 0x30});     // LDA #$30: an 8-bit value is never a name
    cpu.DP = 0x20;
    const std::vector<std::string> lines = pcListing(0x3000);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "     START:");
    EXPECT_EQ(lines[1], "3000 8E3020     LDX    #SHOW               3");
    EXPECT_EQ(lines[2], "3003 B7A7C0     STA    PORTA               5");
    EXPECT_EQ(lines[3], "     LOOP:");
    EXPECT_EQ(lines[4], "3006 26FB       BNE    START+$3            3"); // within the label's reach
    EXPECT_EQ(lines[5], "3008 9610       LDA    /COUNT              4");
    EXPECT_EQ(lines[6], "300A BD3020     JSR    SHOW                8");
    EXPECT_EQ(lines[7], "300D 8630       LDA    #$30                2");
    EXPECT_EQ(lineAddress(lines, 0), 0x3000); // a label's line stands for its instruction
    EXPECT_EQ(lineAddress(lines, 3), 0x3006);
    EXPECT_EQ(pcListing(0x3000).size(), size_t(pcListingLines) + 2); // the 20 instructions and two labels

    place(0x2010, {0x07});
    EXPECT_EQ(dumpLine(0x2010).substr(dumpLine(0x2010).size() - 7), "  COUNT");
    EXPECT_EQ(dumpLineNames(0xA7B8), "+8:PORTA");
    cpu.PC = 0x3006;
    cpu.X = 0x3021;
    cpu.Y = 0x2010;
    cpu.U = 0x9000;
    EXPECT_EQ(registerNames(), "PC=LOOP  X=SHOW+$1  Y=COUNT");
}

// A name that makes the operand longer than its column pushes the cycles on by a space; the trace's
// registers likewise.
TEST_F(Symbols, LongNamesPushTheColumnsOn) {
    symbols.symbols = symbolsOfText("A_VERY_LONG_NAME_OF_A_ROUTINE = $3100\n");
    place(0x3000, {0xBD, 0x31, 0x00});
    EXPECT_EQ(namedDisassembly(0x3000).text, "3000 BD3100     JSR    A_VERY_LONG_NAME_OF_A_ROUTINE 8");
    cpu.PC = 0x3000;
    std::string line = traceLineBeforeStep();
    appendRegisters(line);
    EXPECT_EQ(line.substr(0, 59), "3000 BD3100     JSR    A_VERY_LONG_NAME_OF_A_ROUTINE 8 A=00");
    symbols = SymbolTable{};
    EXPECT_EQ(namedDisassembly(0x3000).text, "3000 BD3100     JSR    $3100               8");
}

} // namespace
