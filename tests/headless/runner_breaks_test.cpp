// The runner's --break and --watch, with --symbols: the frames that end where one fires and say which,
// the names in the options and in the trace, and the values refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runner_fixture.h"

namespace {

// A loop that counts in B, stores it at $2000 and writes port A; ORCC keeps the interrupts out.
const std::vector<uint8_t> counter = {
    0x10, 0xCE, 0x2F, 0x00, // E000 LDS  #$2F00
    0x5C,                   // E004 INCB        LOOP
    0xF7, 0x20, 0x00,       // E005 STB  $2000
    0xF7, 0xA7, 0xC0,       // E008 STB  $A7C0
    0x20, 0xF7,             // E00B BRA  $E004
};

class RunnerBreaks : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        writeFile(pathOf("count.rom"), systemRomRunning(counter));
        writeText(pathOf("count.sym"), "LOOP = $E004\nCOUNT = $2000\nPORTA EQU $A7C0\n");
    }
    // The byte at $2000 after the run, from a --dump at its end.
    int countAfter(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--dump", "2000:2000:count.bin"});
        const RunResult r = run(arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        said = r.out;
        const std::vector<uint8_t> bytes = readFile(pathOf("count.bin"));
        return bytes.size() == 1 ? bytes[0] : -1;
    }
    std::string said;
};

TEST_F(RunnerBreaks, TheNextFramesEndWhereABreakOrAWatchFires) {
    // An execution break with a condition: LOOP about to run with B at 5, after five stores.
    EXPECT_EQ(countAfter({"--rom", "count.rom", "--break", "E004:B == 5", "--frames", "10"}), 5);
    EXPECT_EQ(said, "break 1 at E004: --break E004:B == 5\n");
    // Of two, the one that fires first; it is told by its place among the two.
    EXPECT_EQ(countAfter({"--rom", "count.rom", "--break", "E004:B == 9", "--watch", "2000:w:[$2000] == 3",
                          "--frames", "10"}),
              3);
    EXPECT_EQ(said, "break 2 at E005: --watch 2000:w:[$2000] == 3\n");
    // A watch on an I/O register that the program writes.
    EXPECT_EQ(countAfter({"--rom", "count.rom", "--watch", "A7C0-A7FF:rw", "--frames", "10"}), 1);
    EXPECT_EQ(said, "break 1 at E008: --watch A7C0-A7FF:rw\n");
    // The breaks are for the next --frames only; the time not run is not owed to the next one.
    const RunResult r = run({"--rom", "count.rom", "--watch", "A7C0:w", "--frames", "1", "--frames", "0",
                             "--break", "1234", "--frames", "1", "--dump", "2000:2000:count.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "break 1 at E008: --watch A7C0:w\nbreak: none fired\n");
    EXPECT_GT(readFile(pathOf("count.bin")).at(0), 1); // the last frame ran whole
}

// The report says, for each --frames that had breaks, whether one fired, which and where.
TEST_F(RunnerBreaks, TheReportSaysWhichBreakFired) {
    const RunResult r = run({"--rom", "count.rom", "--break", "1234", "--watch", "A7C0:w", "--frames", "5",
                             "--break", "1234", "--frames", "1", "--report", "report.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json json = report("report.json");
    ASSERT_TRUE(json.is_object()) << "not JSON";
    const nlohmann::json& steps = json["steps"];
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[2]["step"], "frames");
    EXPECT_EQ(steps[2]["result"], (nlohmann::json{{"breakFired", true},
                                                  {"break", 2},
                                                  {"breakAddress", 0xE008},
                                                  {"breakOption", "--watch A7C0:w"}}));
    EXPECT_EQ(steps[4]["result"], (nlohmann::json{{"breakFired", false}}));
}

TEST_F(RunnerBreaks, SymbolsNameTheAddressesOfTheOptionsAndTheTrace) {
    EXPECT_EQ(countAfter({"--break", "LOOP:[COUNT] == 2", "--symbols", "count.sym", "--rom", "count.rom",
                          "--frames", "10"}),
              2);
    EXPECT_EQ(said, "break 1 at E004: --break LOOP:[COUNT] == 2\n");
    EXPECT_EQ(countAfter({"--symbols", "count.sym", "--rom", "count.rom", "--watch", "porta:w", "--until-pc",
                          "loop", "--frames", "10"}),
              0);
    EXPECT_EQ(said, "until-pc E004: reached\nbreak: none fired\n");
    // In a script the names may follow its symbols line; a condition with blanks is quoted.
    writeText(pathOf("steps.txt"), "symbols count.sym\nbreak 'LOOP:[COUNT] == 3'\nframes 10\n");
    EXPECT_EQ(countAfter({"--rom", "count.rom", "--script", "steps.txt"}), 3);
    EXPECT_EQ(said, "break 1 at E004: --break LOOP:[COUNT] == 3\n");
    const RunResult r = run({"--symbols", "count.sym", "--rom", "count.rom", "--trace", "t.txt", "--until-pc",
                             "E00B", "--frames", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<uint8_t> trace = readFile(pathOf("t.txt"));
    EXPECT_EQ(
        std::string(trace.begin(), trace.end()),
        "E000 10CE2F00   LDS    #$2F00              4    A=00 B=00 X=0000 Y=0000 U=0000 S=2F00 DP=00 CC=10\n"
        "E004 5C         INCB                       2    A=00 B=01 X=0000 Y=0000 U=0000 S=2F00 DP=00 CC=10\n"
        "E005 F72000     STB    COUNT               5    A=00 B=01 X=0000 Y=0000 U=0000 S=2F00 DP=00 CC=10\n"
        "E008 F7A7C0     STB    PORTA               5    A=00 B=01 X=0000 Y=0000 U=0000 S=2F00 DP=00 "
        "CC=10\n");
}

TEST_F(RunnerBreaks, BadValuesAreRefusedBeforeTheRun) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--break", "E00G"},
         "bad value for --break: \"E00G\" (an address in hexadecimal or a symbol's name, then :CONDITION if "
         "wanted)"},
        {{"--break", "E004:Q == 1"},
         "bad value for --break: \"E004:Q == 1\" (\"Q\": expected a register (A, B, D, X, Y, U, S, PC, DP, "
         "CC) or "
         "memory such as [$2000])"},
        {{"--break", "LOOP"},
         "bad value for --break: \"LOOP\" (an address in hexadecimal or a symbol's name, then :CONDITION if "
         "wanted)"},
        {{"--watch", "2000"},
         "bad value for --watch: \"2000\" (ADDR or FIRST-LAST in hexadecimal or by name, then :r, :w or :rw, "
         "then "
         ":CONDITION if wanted)"},
        {{"--watch", "2000-1000:w"},
         "bad value for --watch: \"2000-1000:w\" (ADDR or FIRST-LAST in hexadecimal or by name, then :r, :w "
         "or :rw, "
         "then :CONDITION if wanted)"},
        // An address with blanks around it is refused, as every address and number of the options.
        {{"--break", " E004"},
         "bad value for --break: \" E004\" (an address in hexadecimal or a symbol's name, then :CONDITION if "
         "wanted)"},
        {{"--watch", "2000 -2001:w"},
         "bad value for --watch: \"2000 -2001:w\" (ADDR or FIRST-LAST in hexadecimal or by name, then :r, :w "
         "or :rw, then :CONDITION if wanted)"},
        {{"--watch", "2000:x"},
         "bad value for --watch: \"2000:x\" (the kind of access is r, w or rw, not \"x\")"},
        {{"--watch", "2000:rw:A == $100"},
         "bad value for --watch: \"2000:rw:A == $100\" (\"$100\" does not fit in A)"},
        {{"--symbols", "missing.sym"}, "cannot read the symbol file \"missing.sym\""},
        {{"--symbols", "count.rom"},
         "no symbol in \"count.rom\": it is neither a listing of the assembler nor NAME = $ADDR lines"},
        {{"--symbols", "count.sym", "--symbols", "count.sym"}, "--symbols may be given only once"},
    };
    for (const auto& c : cases) {
        const RunResult r = run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, std::string("vexmir-run: ") + c.message + "\n");
    }
}

} // namespace
