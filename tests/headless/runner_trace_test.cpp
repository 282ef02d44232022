// The runner's trace and its stop at an address: a short program followed instruction by instruction,
// the interrupt entries among them, and the frames that end early.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runner_fixture.h"

namespace {

// LDS #$2F00; BSR to LDA #$5A, RTS; STA $2100; BRA *.
const std::vector<uint8_t> callAndStore = {
    0x10, 0xCE, 0x2F, 0x00, // E000 LDS #$2F00
    0x8D, 0x05,             // E004 BSR $E00B
    0xB7, 0x21, 0x00,       // E006 STA $2100
    0x20, 0xFE,             // E009 BRA $E009
    0x86, 0x5A,             // E00B LDA #$5A
    0x39,                   // E00D RTS
};

std::vector<std::string> linesOf(const std::vector<uint8_t>& bytes) {
    std::istringstream text(std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// A trace line: the disassembled instruction, then from column 48 the registers after it.
std::string traced(std::string instruction, const char* registers) {
    instruction.resize(48, ' ');
    return instruction + registers;
}

class RunnerTrace : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        writeFile(pathOf("call.rom"), systemRomRunning(callAndStore));
    }
};

TEST_F(RunnerTrace, EachInstructionIsTracedWithTheRegistersAfterItUntilTheAddress) {
    const RunResult r = run({"--rom", "call.rom", "--trace", "t.txt", "--until-pc", "E009", "--frames", "1",
                             "--trace-off", "--frames", "1", "--dump", "2100:2100:d.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "until-pc E009: reached\n");
    const std::vector<std::string> expected = {
        traced("E000 10CE2F00   LDS    #$2F00              4",
               "A=00 B=00 X=0000 Y=0000 U=0000 S=2F00 DP=00 CC=10"),
        traced("E004 8D05       BSR    $E00B               7",
               "A=00 B=00 X=0000 Y=0000 U=0000 S=2EFE DP=00 CC=10"),
        traced("E00B 865A       LDA    #$5A                2",
               "A=5A B=00 X=0000 Y=0000 U=0000 S=2EFE DP=00 CC=10"),
        traced("E00D 39         RTS                        5",
               "A=5A B=00 X=0000 Y=0000 U=0000 S=2F00 DP=00 CC=10"),
        traced("E006 B72100     STA    $2100               5",
               "A=5A B=00 X=0000 Y=0000 U=0000 S=2F00 DP=00 CC=10"),
    };
    EXPECT_EQ(linesOf(readFile(pathOf("t.txt"))), expected);
    EXPECT_EQ(readFile(pathOf("d.bin")), std::vector<uint8_t>{0x5A});
}

// With IRQ unmasked the frame interrupt is taken at the end of the frame: the trace shows its entry
// where an instruction would be, and the handler's first instruction after it.
TEST_F(RunnerTrace, AnInterruptEntryIsTracedAsSuch) {
    std::vector<uint8_t> rom = systemRomRunning({
        0x10, 0xCE, 0x2F, 0x00, // E000 LDS #$2F00
        0x1C, 0xEF,             // E004 ANDCC #$EF
        0x20, 0xFE,             // E006 BRA $E006
    });
    rom[0x3FF8] = 0xE1; // IRQ vector: 0xE100, a NOP
    rom[0x3FF9] = 0x00;
    writeFile(pathOf("irq.rom"), rom);
    const RunResult r = run({"--rom", "irq.rom", "--trace", "t.txt", "--frames", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = linesOf(readFile(pathOf("t.txt")));
    size_t entry = 0;
    while (entry < lines.size() && lines[entry].find("IRQ") == std::string::npos)
        ++entry;
    ASSERT_LT(entry + 1, lines.size()) << "no interrupt entry in " << lines.size() << " lines";
    EXPECT_EQ(lines[entry],
              traced("E006            IRQ", "A=00 B=00 X=0000 Y=0000 U=0000 S=2EF4 DP=00 CC=90"));
    EXPECT_EQ(lines[entry + 1].substr(0, 19), "E100 12         NOP");
    // Every other line is the loop.
    for (size_t i = 3; i < entry; ++i)
        ASSERT_EQ(lines[i].substr(0, 19), "E006 20FE       BRA") << i;
}

TEST_F(RunnerTrace, AnAddressNeverReachedLetsTheFramesRunWhole) {
    const RunResult r = run({"--rom", "call.rom", "--until-pc", "1234", "--frames", "2", "--bench",
                             "--until-pc", "E009", "--frames", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The loop at E009 is reached again after the whole two frames: its branch leaves PC on it.
    EXPECT_EQ(r.out.substr(0, r.out.find("emulated")),
              "until-pc 1234: not reached\nuntil-pc E009: reached\n");
}

} // namespace
