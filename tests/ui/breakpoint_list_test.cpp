// The breakpoint list as the debugger's window edits it: the fields it takes and refuses, and the file
// of the start folder that keeps it between sessions with the symbol file in use.

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "machine/memory.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/settings.h"
#include "tests/support/fake_host.h"
#include "tests/support/folder_test.h"
#include "tests/support/machine_state.h"
#include "ui/breakpoint_file.h"
#include "ui/breakpoint_list.h"
#include "ui/debugger.h"
#include "ui/symbols.h"

namespace {

class BreakpointList : public FolderTest {
  protected:
    void SetUp() override {
        FolderTest::SetUp();
        installFakeHost();
        resetMachineState();
        installAddressDecoder();
        startFolder = folder;
        options.language = 1; // English
        symbols.symbols = symbolsOfText("LOOP = $3000\nSCORE = $2010\n");
    }
    std::string listText() const {
        const std::vector<uint8_t> bytes = readFile(pathOf(breakpointFileName));
        return {bytes.begin(), bytes.end()};
    }
    static std::string lineOf(const BreakpointTexts& texts, bool first = false) {
        Breakpoint entry;
        std::string reason;
        if (!breakpointFromTexts(texts, first, entry, reason)) return "refused: " + reason;
        return breakpointLine(entry);
    }
};

TEST_F(BreakpointList, FieldsGiveAnEntryOrSayWhatIsWrong) {
    const struct {
        BreakpointTexts texts;
        const char* line;
    } cases[] = {
        {{"3000", "", "", "", breakOnExecute}, "on x 3000"},
        {{"loop", "", "", "", breakOnExecute}, "on x 3000"},
        {{"$A7C0", "a7ff", "", "", breakOnWrite}, "on w A7C0-A7FF"},
        {{"SCORE", "SCORE", "[SCORE] > 10", "3", breakOnRead | breakOnWrite},
         "on rw 2010 hits=3 if [$2010] > $0A"},
        {{"2000", "", " A == $41 ", "0", breakOnExecute}, "on x 2000 if A == $41"},
        {{"2000", "", "", "1", 0}, "on - 2000"}, // no kind: an entry that stops nothing
        {{"LOOPS", "", "", "", breakOnExecute},
         "refused: \"LOOPS\" is no known name: load the symbols first, or give the address in hexadecimal"},
        {{"3000", "2FFF", "", "", breakOnWrite}, "refused: The end address is below the start address"},
        {{"3000", "zz", "", "", breakOnWrite},
         "refused: \"zz\" is no known name: load the symbols first, or give the address in hexadecimal"},
        {{"3000", "", "A ==", "", breakOnExecute},
         "refused: \"A ==\": expected a value such as $41, 65, 'A' or a name"},
        {{"3000", "", "", "-2", breakOnExecute},
         "refused: \"-2\": expected a value such as $41, 65, 'A' or a name"},
        {{"3000", "", "", "99999999999", breakOnExecute},
         "refused: \"99999999999\": expected a value such as $41, 65, 'A' or a name"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineOf(c.texts), c.line) << c.texts.address << " " << c.texts.condition;
    // The first entry, the At address, takes no end.
    EXPECT_EQ(lineOf({"3000", "3FFF", "", "", breakOnWrite}, true), "on w 3000");
    // What the fields show of an entry reads back as the entry.
    Breakpoint entry;
    std::string reason;
    ASSERT_TRUE(
        breakpointFromTexts({"SCORE", "2011", "[SCORE].w >= 1000", "2", breakOnWrite}, false, entry, reason));
    const BreakpointTexts shown = textsOfBreakpoint(entry);
    EXPECT_EQ(shown.address, "2010");
    EXPECT_EQ(shown.end, "2011");
    EXPECT_EQ(shown.condition, "[SCORE].w >= $03E8");
    EXPECT_EQ(shown.hits, "2");
    EXPECT_EQ(lineOf(shown), breakpointLine(entry));
}

// Every change to the user's entries is in the file at once; the first entry is not, its address is the
// At address of the settings. The next opening finds the list, its counts back to 0, and the symbols.
TEST_F(BreakpointList, TheListIsKeptInTheStartFolderBetweenSessions) {
    writeText(pathOf("game.sym"), "START = $3000\n");
    ASSERT_TRUE(loadDebuggerSymbols(pathOf("game.sym")));
    EXPECT_EQ(debugger.message, pathOf("game.sym") + ": 1 symbols");
    Breakpoint entry;
    std::string reason;
    ASSERT_TRUE(breakpointFromTexts({"START", "", "X >= $3000", "", breakOnExecute}, false, entry, reason));
    addBreakpoint(entry);
    ASSERT_TRUE(breakpointFromTexts({"A7C0", "A7FF", "", "4", breakOnWrite}, false, entry, reason));
    addBreakpoint(entry);
    setBreakpointEnabled(2, false);
    breakpoints[1].hits = 7;
    changeBreakpoint(0, breakpoints[1]); // the At address moves
    EXPECT_EQ(debugAtAddress, 0x3000);
    EXPECT_EQ(listText(), "# VEXMIR breakpoints\n"
                          "symbols " +
                              pathOf("game.sym") +
                              "\n"
                              "on x 3000 if X >= $3000\n"
                              "off w A7C0-A7FF hits=4\n");
    removeBreakpoint(0); // never the first
    removeBreakpoint(1);
    EXPECT_EQ(breakpoints.size(), 2u);
    EXPECT_EQ(listText(),
              "# VEXMIR breakpoints\nsymbols " + pathOf("game.sym") + "\noff w A7C0-A7FF hits=4\n");

    // The next session.
    symbols = SymbolTable{};
    breakpoints.assign(1, Breakpoint{});
    debugAtAddress = 0x1234;
    debuggerOpened();
    ASSERT_EQ(breakpoints.size(), 2u);
    EXPECT_EQ(breakpoints[0].first, 0x1234);
    EXPECT_EQ(breakpoints[0].kinds, 0);
    EXPECT_EQ(breakpointLine(breakpoints[1]), "off w A7C0-A7FF hits=4");
    EXPECT_EQ(breakpoints[1].hits, 0);
    EXPECT_EQ(symbolValue("START"), 0x3000);
    debuggerClosed();
}

TEST_F(BreakpointList, ABadLineIsLeftOutAndTold) {
    writeText(pathOf(breakpointFileName), "# mine\n"
                                          "on x 3000\n"
                                          "\n"
                                          "on q 3000\n"         // line 4: no such kind
                                          "on x 3000 if A = \n" // line 5: a bad condition
                                          "maybe x 3000\n"
                                          "on w 4000-3000\n" // backwards
                                          "on rw 2000-20FF hits=2 if [$2000].w != $1234\n"
                                          "on x 3000 extra\n");
    debuggerOpened();
    ASSERT_EQ(breakpoints.size(), 3u);
    EXPECT_EQ(breakpointLine(breakpoints[1]), "on x 3000");
    EXPECT_EQ(breakpointLine(breakpoints[2]), "on rw 2000-20FF hits=2 if [$2000].w != $1234");
    EXPECT_EQ(debugger.message,
              "Line 4 of " + pathOf(breakpointFileName) + " is not understood and is left out");
    debuggerClosed();
}

TEST_F(BreakpointList, AListThatCannotBeReadOrWrittenIsTold) {
    ASSERT_EQ(::mkdir(pathOf(breakpointFileName).c_str(), 0755), 0);
    debuggerOpened();
    EXPECT_EQ(breakpoints.size(), 1u);
    EXPECT_EQ(debugger.message, "The file cannot be read. " + pathOf(breakpointFileName));
    Breakpoint entry;
    entry.kinds = breakOnExecute;
    addBreakpoint(entry);
    EXPECT_EQ(debugger.message, "The file could not be written: " + pathOf(breakpointFileName));
    EXPECT_EQ(breakpoints.size(), 2u); // kept for the session
    // A symbol file that gives nothing keeps the symbols in use.
    writeText(pathOf("empty.txt"), "; nothing\n");
    EXPECT_FALSE(loadDebuggerSymbols(pathOf("empty.txt")));
    EXPECT_EQ(debugger.message, pathOf("empty.txt") + " holds no symbol: it is neither a listing of the "
                                                      "assembler nor a file of NAME = $ADDR lines");
    EXPECT_EQ(symbolValue("LOOP"), 0x3000);
    debuggerClosed();
}

} // namespace
