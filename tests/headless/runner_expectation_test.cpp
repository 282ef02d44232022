// The expectation steps: each passes on what the machine did, and fails (status 4, one line saying
// what was found) when the picture, the byte or the address it expects is off by one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persist/picture_file.h"
#include "runner_fixture.h"

namespace {

// Stores 0x2A and 0x17 at 0x2400 and 0x2401, then counts X down from 0 (65536 turns of 8 cycles:
// between 26 and 27 frames) and stays at 0xE00F.
std::vector<uint8_t> storingRom() {
    return systemRomRunning({
        0x86, 0x2A,       // E000 LDA #$2A
        0xB7, 0x24, 0x00, // E002 STA $2400
        0x86, 0x17,       // E005 LDA #$17
        0xB7, 0x24, 0x01, // E007 STA $2401
        0x8E, 0x00, 0x00, // E00A LDX #0
        0x30, 0x1F,       // E00D LEAX -1,X
        0x26, 0xFC,       // E00F BNE E00D
        0x20, 0xFE,       // E011 BRA *
    });
}

struct Expectation {
    std::vector<std::string> steps;
    int status;
    std::string said; // the line of a failure
};

class RunnerExpectation : public RunnerTest {
  protected:
    // Each case's steps after `before`, with the status and the line they must end with.
    void expectOutcomes(const std::vector<std::string>& before, const std::vector<Expectation>& cases) const {
        for (const Expectation& c : cases) {
            std::vector<std::string> arguments = before;
            arguments.insert(arguments.end(), c.steps.begin(), c.steps.end());
            const RunResult r = run(arguments);
            EXPECT_EQ(r.status, c.status) << c.steps[1] << ": " << r.err;
            if (c.status == 0) {
                EXPECT_TRUE(r.err.empty()) << r.err;
            } else {
                ASSERT_EQ(r.errLines().size(), 1u) << r.err;
                EXPECT_EQ(r.errLines()[0], "vexmir-run: " + c.said);
            }
        }
    }
    void SetUp() override {
        RunnerTest::SetUp();
        writeFile(pathOf("store.rom"), storingRom());
    }
    RgbPicture readPicture(const std::string& name) const {
        RgbPicture picture;
        std::string reason;
        EXPECT_TRUE(decodePicture(readFile(pathOf(name)), picture, reason)) << name << ": " << reason;
        return picture;
    }
    void writePicture(const std::string& name, const RgbPicture& picture) const {
        writeFile(pathOf(name),
                  name.find(".png") != std::string::npos ? encodePng(picture) : encodeBmp(picture));
    }
};

TEST_F(RunnerExpectation, ExpectMemoryFailsOnAByteOrAnAddressOffByOne) {
    expectOutcomes(
        {"--rom", "store.rom", "--frames", "1"},
        {
            {{"--expect-memory", "2400=2A17"}, 0, ""},
            {{"--expect-memory", "2401=17"}, 0, ""},
            {{"--expect-memory", "0x2400=2a"}, 0, ""},
            {{"--expect-memory", "2400=2B17"}, 4, "expect-memory 2400=2B17: the byte at 2400 is 2A, not 2B"},
            {{"--expect-memory", "2400=2A16"}, 4, "expect-memory 2400=2A16: the byte at 2401 is 17, not 16"},
            {{"--expect-memory", "2401=2A"}, 4, "expect-memory 2401=2A: the byte at 2401 is 17, not 2A"},
            {{"--expect-memory", "2402=2A"}, 4, "expect-memory 2402=2A: the byte at 2402 is 00, not 2A"},
        });
    for (const char* bad :
         {"2400", "2400=", "2400=2", "2400=2G", "10000=00", "FFFF=0000", "=00", "2400=2A 17"}) {
        const RunResult r = run({"--expect-memory", bad});
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("bad value for --expect-memory"), std::string::npos) << r.err;
    }
}

TEST_F(RunnerExpectation, WaitPcFailsWhenTheAddressIsOffByOneOrNotReachedInTime) {
    expectOutcomes({"--rom", "store.rom"},
                   {
                       {{"--wait-pc", "E011", "27", "--expect-memory", "2400=2A"}, 0, ""},
                       {{"--wait-pc", "E011", "26"}, 4, "wait-pc E011: not reached within 26 frames"},
                       {{"--wait-pc", "E012", "30"}, 4, "wait-pc E012: not reached within 30 frames"},
                       {{"--wait-pc", "E010", "30"}, 4, "wait-pc E010: not reached within 30 frames"},
                       // Already about to execute it: reached at once, even in no frame.
                       {{"--wait-pc", "E000", "0"}, 0, ""},
                       {{"--wait-pc", "E011", "27", "--wait-pc", "E011", "0"}, 0, ""},
                   });
    // The time not run is not owed: the next frames start from where the address was reached.
    const RunResult r = run({"--rom", "store.rom", "--wait-pc", "E005", "1", "--frames", "0",
                             "--expect-memory", "2401=00", "--report", "report.json"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<uint8_t> report = readFile(pathOf("report.json"));
    EXPECT_NE(std::string(report.begin(), report.end()).find("\"PC\": 57349"), std::string::npos);
    const RunResult bad = run({"--wait-pc", "E000"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--wait-pc needs the values ADDR FRAMES"), std::string::npos) << bad.err;
    for (const char* frames : {"x", "-1", "100000001"}) {
        const RunResult refused = run({"--wait-pc", "E000", frames});
        EXPECT_EQ(refused.status, 2) << frames;
        EXPECT_NE(refused.err.find("bad value for --wait-pc"), std::string::npos) << refused.err;
    }
}

TEST_F(RunnerExpectation, TheScreenIsComparedWithAReferenceInEitherFormat) {
    // The built-in firmware's start screen.
    ASSERT_EQ(run({"--frames", "30", "--screenshot", "ref.png", "--screenshot", "ref.bmp"}).status, 0);
    ASSERT_EQ(run({"--option", "screenshotFormat=0", "--frames", "30", "--screenshot", "small.png"}).status,
              0);
    const RgbPicture reference = readPicture("ref.png");
    ASSERT_EQ(reference.width, 336);
    EXPECT_EQ(reference.pixels, readPicture("ref.bmp").pixels);
    // A reference of another size than the option's is compared at its own size.
    expectOutcomes({"--frames", "30"}, {
                                           {{"--expect-screenshot", "ref.png"}, 0, ""},
                                           {{"--expect-screenshot", "ref.bmp"}, 0, ""},
                                           {{"--expect-screenshot", "small.png"}, 0, ""},
                                       });
    // One pixel changed by one in a colour, in either format.
    RgbPicture changed = reference;
    const int x = 57, y = 40;
    const uint32_t was = changed.at(x, y);
    changed.pixels[size_t(y) * 336 + x] ^= 1;
    writePicture("changed.png", changed);
    writePicture("changed.bmp", changed);
    char colours[80];
    std::snprintf(colours, sizeof colours, "(the picture has #%06X, the reference #%06X)", was, was ^ 1);
    const std::string said = std::string("1 of 72576 pixels differ, the first at x 57, y 40 ") + colours;
    expectOutcomes({"--frames", "30"},
                   {
                       {{"--expect-screenshot", "changed.png"},
                        4,
                        "expect-screenshot changed.png: " + said + "; changed.png.diff.png marks them"},
                       {{"--expect-screenshot", "changed.bmp"},
                        4,
                        "expect-screenshot changed.bmp: " + said + "; changed.bmp.diff.png marks them"},
                   });
    // The marks: that pixel in red, the others the picture's own in grey.
    const RgbPicture marks = readPicture("changed.png.diff.png");
    ASSERT_EQ(marks.pixels.size(), reference.pixels.size());
    for (int i = 0; i < int(marks.pixels.size()); ++i) {
        const uint32_t p = marks.pixels[size_t(i)];
        if (i == y * 336 + x) {
            EXPECT_EQ(p, 0xFF0000u);
        } else {
            ASSERT_EQ(p & 0xFF, p >> 16 & 0xFF) << i;
            ASSERT_EQ(p & 0xFF, p >> 8 & 0xFF) << i;
        }
    }
}

TEST_F(RunnerExpectation, AReferenceThatCannotBeUsedFailsTheRunWithStatus2) {
    writeFile(pathOf("text.png"), std::vector<uint8_t>(100, 'x'));
    std::vector<uint8_t> damaged =
        encodePng(RgbPicture{336, 216, std::vector<uint32_t>(336 * 216, 0x123456)});
    damaged.resize(damaged.size() / 2);
    writeFile(pathOf("damaged.png"), damaged);
    writeFile(pathOf("odd.png"), encodePng(RgbPicture{100, 100, std::vector<uint32_t>(100 * 100, 0)}));
    const struct {
        const char* reference;
        const char* said;
    } cases[] = {
        {"missing.png", "cannot read the reference picture \"missing.png\": no such file"},
        {"text.png", "cannot read the reference picture \"text.png\": neither a PNG nor a bitmap"},
        {"damaged.png", "cannot read the reference picture \"damaged.png\": a damaged PNG"},
        {"odd.png", "the reference picture \"odd.png\" is 100 x 100, the size of no screenshot"},
    };
    for (const auto& c : cases) {
        const RunResult r = run({"--frames", "1", "--expect-screenshot", c.reference});
        EXPECT_EQ(r.status, 2) << c.reference;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

TEST_F(RunnerExpectation, ScreenshotsNamedPngArePngsOfTheSamePicture) {
    ASSERT_EQ(run({"--frames", "30", "--screenshot", "shot.bmp", "--screenshot", "shot.PNG", "--screenshot",
                   "shot.png.bmp"})
                  .status,
              0);
    const std::vector<uint8_t> png = readFile(pathOf("shot.PNG"));
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_EQ(readFile(pathOf("shot.png.bmp"))[0], 'B');
    EXPECT_EQ(readPicture("shot.PNG").pixels, readPicture("shot.bmp").pixels);
}

} // namespace
