// --autostart: the program of the media mounted starts as the desktop starts that of a file it opens,
// end to end on the built-in firmware, and with the command an MO5 ROM needs on a ROM of the tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "runner_fixture.h"
#include "tests/support/k7_builder.h"

namespace {

// A tape whose machine-code program stores 0x5A at 0x4000, then waits.
K7Bytes storingProgram() {
    K7Bytes tape;
    appendMo5File(tape, "POKE", "BIN", mo5MachineCodeFile, mo5BinaryMode,
                  mo5MachineCode(0x3000, {0x86, 0x5A, 0xB7, 0x40, 0x00, 0x20, 0xFE}, 0x3000));
    return tape;
}

// A system ROM standing for the MO5's: its keyboard routine waits at 0xF1FD and stores each character
// it gets from 0x2100 on.
std::vector<uint8_t> keyStoringRom() {
    std::vector<uint8_t> rom = systemRomRunning({0x10, 0xCE, 0x9F, 0x00, 0x8E, 0x21, 0x00, 0x7E, 0xF1, 0xFD});
    const std::vector<uint8_t> wait = {0x20, 0xFE};                    // BRA *
    const std::vector<uint8_t> store = {0xE7, 0x80, 0x7E, 0xF1, 0xFD}; // STB ,X+ JMP $F1FD
    std::copy(wait.begin(), wait.end(), rom.begin() + 0x31FD);
    std::copy(store.begin(), store.end(), rom.begin() + 0x3299);
    return rom;
}

class RunnerAutostart : public RunnerTest {};

} // namespace

TEST_F(RunnerAutostart, AMachineCodeTapeRunsOnTheBuiltInFirmware) {
    writeFile(pathOf("game.k7"), storingProgram());
    const RunResult r =
        run({"--tape", "game.k7", "--autostart", "--frames", "50", "--dump", "4000:4000:d.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "autostart: typing LOAD\\n\n");
    EXPECT_EQ(readFile(pathOf("d.bin")), std::vector<uint8_t>{0x5A});
    // Without the step the tape only waits in the recorder.
    ASSERT_EQ(run({"--tape", "game.k7", "--frames", "50", "--dump", "4000:4000:d.bin"}).status, 0);
    EXPECT_NE(readFile(pathOf("d.bin")), std::vector<uint8_t>{0x5A});
}

TEST_F(RunnerAutostart, TheMo5RomGetsTheCommandOfTheFirstFilesKind) {
    writeFile(pathOf("mo5.rom"), keyStoringRom());
    K7Bytes basic;
    appendMo5File(basic, "PROG", "BAS", mo5BasicFile, mo5BinaryMode, K7Bytes(20, 0x20));
    writeFile(pathOf("basic.k7"), basic);
    const RunResult r =
        run({"--tape", "basic.k7", "--autostart", "--frames", "1", "--dump", "2100:2106:d.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "autostart: typing RUN\"\"\\n\n");
    const std::vector<uint8_t> typed = readFile(pathOf("d.bin"));
    EXPECT_EQ(std::string(typed.begin(), typed.end() - 1), "RUN\"\"\r");
    EXPECT_NE(typed.back(), ' '); // nothing after the command
}

TEST_F(RunnerAutostart, NothingIsTypedForACartridgeOrADataTapeAndACartridgeInTheWayIsTold) {
    K7Bytes data;
    appendMo5File(data, "NUMBERS", "DAT", mo5DataFile, mo5BinaryMode, K7Bytes(10, 0));
    writeFile(pathOf("data.k7"), data);
    writeFile(pathOf("game.k7"), storingProgram());
    writeFile(pathOf("cart.rom"), std::vector<uint8_t>(4096, 0x12));
    const struct {
        std::vector<std::string> media;
        const char* told; // a line of standard error, or null for none
    } cases[] = {
        {{}, nullptr},
        {{"--tape", "data.k7"}, nullptr},
        {{"--cartridge", "cart.rom"}, nullptr},
        {{"--cartridge", "cart.rom", "--tape", "game.k7"}, "a cartridge is plugged in"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.media;
        arguments.insert(arguments.end(), {"--option", "language=1", "--autostart", "--frames", "1"});
        const RunResult r = run(arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "autostart: nothing to type\n") << arguments[0];
        EXPECT_EQ(r.err.find(c.told ? c.told : "\n") != std::string::npos, c.told != nullptr) << r.err;
    }
}

TEST_F(RunnerAutostart, VersionIsTheBuildDate) {
    const RunResult r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(std::regex_match(r.out, std::regex("vexmir-run [0-9]{4}\\.[0-9]{2}\\.[0-9]{2}\n"))) << r.out;
    EXPECT_TRUE(r.err.empty());
}
