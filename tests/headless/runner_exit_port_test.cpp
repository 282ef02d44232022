// The exit port: the program's store there ends the run with the value as its status, after the
// media and the recording are written; only an address the MO5 uses for nothing is taken.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "runner_fixture.h"

namespace {

// Runs for a while (X counted down from 0x4000: about 6 frames), then stores `value` at 0xA900 and
// stays there.
std::vector<uint8_t> reportingRom(uint8_t value) {
    return systemRomRunning({
        0x8E, 0x40, 0x00, // E000 LDX #$4000
        0x30, 0x1F,       // E003 LEAX -1,X
        0x26, 0xFC,       // E005 BNE E003
        0x86, value,      // E007 LDA #value
        0xB7, 0xA9, 0x00, // E009 STA $A900
        0x20, 0xFE,       // E00C BRA *
    });
}

TEST_F(RunnerTest, AStoreToTheExitPortEndsTheRunWithTheValueAfterWritingWhatItMade) {
    writeFile(pathOf("five.rom"), reportingRom(5));
    const RunResult r = run({"--rom", "five.rom", "--exit-port", "A900", "--audio", "sound.wav", "--report",
                             "report.json", "--frames", "50", "--dump", "2000:2000:after.bin"});
    EXPECT_EQ(r.status, 5) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_FALSE(exists(pathOf("after.bin"))); // the steps after it do not run
    // The recording was written, and holds the time up to the store (within its scan line).
    const size_t wavBytes = readFile(pathOf("sound.wav")).size();
    EXPECT_GT(wavBytes, 44u + 5 * 441);
    EXPECT_LT(wavBytes, 44u + 8 * 441);
    const nlohmann::json json = report("report.json");
    ASSERT_TRUE(json.is_object()) << "not JSON";
    EXPECT_EQ(json["status"], 5);
    EXPECT_EQ(json["reason"], "the program stored its status at the exit port");
    EXPECT_EQ(json["exitPort"], 0xA900);
    EXPECT_EQ(json["exitPortValue"], 5);
    EXPECT_EQ(json["steps"][1]["outcome"], "interrupted"); // --frames, after --audio
    EXPECT_EQ(json["steps"][2]["outcome"], "not run");
    EXPECT_EQ(json["registers"]["PC"], 0xE00C);

    // Zero says the program passed; a port one address off hears nothing.
    writeFile(pathOf("zero.rom"), reportingRom(0));
    EXPECT_EQ(
        run({"--rom", "zero.rom", "--exit-port", "A900", "--frames", "50", "--dump", "0:0:d.bin"}).status, 0);
    EXPECT_FALSE(exists(pathOf("d.bin")));
    // Steps that end before the program's store: it has not reported, and has not passed.
    const RunResult elsewhere =
        run({"--rom", "five.rom", "--exit-port", "A901", "--frames", "50", "--dump", "0:0:d.bin"});
    EXPECT_EQ(elsewhere.status, 4) << elsewhere.err;
    EXPECT_EQ(elsewhere.err,
              "vexmir-run: the steps ended before the program stored anything at the exit port A901\n");
    EXPECT_TRUE(exists(pathOf("d.bin")));
    // Without --exit-port a store there is nothing.
    EXPECT_EQ(run({"--rom", "five.rom", "--frames", "50"}).status, 0);
}

TEST_F(RunnerTest, TheExitPortMustBeAnAddressTheMO5UsesForNothing) {
    // Taken: the run goes on, and ends without the program's report.
    for (const char* free : {"A900", "afff", "0xAB00"}) {
        const RunResult r = run({"--exit-port", free});
        EXPECT_EQ(r.status, 4) << free;
        EXPECT_NE(r.err.find("the steps ended before the program stored anything"), std::string::npos)
            << r.err;
    }
    const struct {
        const char* address;
        const char* use;
    } used[] = {
        {"1FFF", "the video memory"},
        {"2000", "the memory"},
        {"A7BF", "the disk controller's ROM"},
        {"A7C0", "the input/output registers"},
        {"A8FF", "the input/output registers"},
        {"B000", "the cartridge"},
        {"FFFF", "the cartridge and the system ROM"},
    };
    for (const auto& c : used) {
        const RunResult r = run({"--exit-port", c.address});
        EXPECT_EQ(r.status, 2) << c.address;
        EXPECT_NE(r.err.find(std::string("--exit-port ") + c.address + ": the MO5 has " + c.use +
                             " there; choose an address from A900 to AFFF"),
                  std::string::npos)
            << r.err;
    }
    const RunResult twice = run({"--exit-port", "A900", "--exit-port", "A901"});
    EXPECT_EQ(twice.status, 2);
    EXPECT_NE(twice.err.find("--exit-port may be given only once"), std::string::npos) << twice.err;
    EXPECT_EQ(run({"--exit-port", "10000"}).status, 2);
}

} // namespace
