/*
 * Runs the command-line runner with real arguments and judges it from outside, by its exit status,
 * its two output streams and the files it leaves in the test's folder. A run's arguments act as
 * steps in the order given, which several tests use by placing a dump or a recording between
 * frames, while the options and the settings file configure the whole run. Small ROMs built in
 * memory give the emulated machine known work, so that a dumped byte or a status proves what ran.
 * Status 0 is success, 2 a refusal or a file that cannot be used, and 3 a machine stopped on an
 * invalid opcode.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "persist/options.h"
#include "persist/settings.h"
#include "runner_fixture.h"

namespace {

// Puts four bytes together, lowest first: 40 01 00 00 gives 0x140, or 320. Each byte is widened
// before its shift so that the top one cannot reach the sign bit of an int. Nothing checks the
// range, so the caller must first assert that the file holds at + 4 bytes.
uint32_t le32(const std::vector<uint8_t>& f, size_t at) {
    return uint32_t(f[at]) | uint32_t(f[at + 1]) << 8 | uint32_t(f[at + 2]) << 16 | uint32_t(f[at + 3]) << 24;
}

// The statuses of the README's table of the runner's exit statuses ("0", ..., "128+N"), blanks dropped.
std::set<std::string> readmeStatuses() {
    const std::vector<uint8_t> bytes = readFileBytes(std::string(VEXMIR_SOURCE_DIR) + "/README.md");
    std::istringstream readme(std::string(bytes.begin(), bytes.end()));
    std::set<std::string> statuses;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        // The heading row only switches the reading on; it then goes through the steps below like
        // any other row and is dropped by its text.
        if (line.rfind("| Status |", 0) == 0) inTable = true;
        if (!inTable) continue;
        // The first line that is not a row ends the table, so tables further down the README add
        // nothing.
        if (line.empty() || line[0] != '|') break;
        // Takes the text between the first two bars. In "| 128+N | ..." the second bar is at 8, so
        // six characters from index 2 give "128+N " and the blank goes next.
        std::string status = line.substr(2, line.find('|', 1) - 2);
        status.erase(std::remove(status.begin(), status.end(), ' '), status.end());
        if (status != "Status" && line.rfind("|---", 0) != 0) statuses.insert(status);
    }
    return statuses;
}

// The rule for each case is status 2, exactly one line on the error stream and nothing on the
// output. Dump and until-pc addresses are hexadecimal, so 10000 is one past the highest 16-bit
// address, and 2000:1000 ends before it starts. The test creates none of the files its cases name,
// so the complaint about a second --tape has to come instead of one about an absent a.k7.
TEST_F(RunnerTest, BadCommandLinesStopWithStatus2AndOneLine) {
    struct Case {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "abc"}, "bad value for --frames"},
        {{"--frames", "-1"}, "bad value for --frames"},
        {{"--frames", "12x"}, "bad value for --frames"},
        {{"--option", "joysticks=2"}, "bad value for --option joysticks"},
        {{"--option", "processorKHz=99"}, "bad value for --option processorKHz"},
        {{"--option", "nosuch=1"}, "unknown option field \"nosuch\""},
        {{"--option", "joysticks"}, "NAME=VALUE"},
        {{"--press", "NOKEY"}, "bad value for --press"},
        {{"--release", "0x3F"}, "bad value for --release"},
        {{"--dump", "2000:1000:d.bin"}, "bad value for --dump"},
        {{"--dump", "0:10000:d.bin"}, "bad value for --dump"},
        {{"--dump", "0:10"}, "bad value for --dump"},
        {{"--dump", "0:10:"}, "bad value for --dump"},
        {{"--controller", "7"}, "bad value for --controller"},
        {{"--audio", "a.wav", "--audio", "b.wav"}, "--audio may be given only once"},
        {{"--settings", "missing.ini"}, "cannot read the settings file"},
        {{"--controller-rom", "x.rom"}, "--controller-rom needs a disk controller"},
        {{"--frames", "1", "--screenshot"}, "--screenshot needs a value"},
        {{"--tape", "a.k7", "--tape", "b.k7"}, "--tape may be given only once"},
        {{"--tape", "a.k7", "--tape-writable", "b.k7"}, "--tape-writable and --tape set the same thing"},
        {{"--rom", "a.rom", "--frames", "1", "--rom", "b.rom"}, "--rom may be given only once"},
        {{"--option", "joysticks=0", "--option", "joysticks=1"}, "--option joysticks may be given only once"},
        {{"--realtime", "--realtime"}, "--realtime may be given only once"},
        {{"--tape-position", "x"}, "bad value for --tape-position"},
        {{"--until-pc", "10000"}, "bad value for --until-pc"},
        {{"--until-pc", "PC"}, "bad value for --until-pc"},
        // Digits and nothing else: no blank, no sign, no time too short to be told from none.
        {{"--press", "0x 5"}, "bad value for --press"},
        {{"--press", "0x+5"}, "bad value for --press"},
        {{"--frames", " 5"}, "bad value for --frames"},
        {{"--frames", "\t5"}, "bad value for --frames"},
        {{"--frames", "+5"}, "bad value for --frames"},
        {{"--frames", "0x"}, "bad value for --frames"},
        {{"--tape-position", "0x-1"}, "bad value for --tape-position"},
        {{"--option", "joysticks=+1"}, "bad value for --option joysticks"},
        {{"--controller", "\n3"}, "bad value for --controller"},
        {{"--rewind", "0.00001"}, "bad value for --rewind"},
        {{"--rewind", "0"}, "bad value for --rewind"},
        {{"--rewind", "3600.1"}, "bad value for --rewind"},
    };
    for (const Case& c : cases) {
        const RunResult r = run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments[0];
        // Many cases share their first argument, so the error text is printed too, to tell which
        // one failed.
        ASSERT_EQ(r.errLines().size(), 1u) << c.arguments[0] << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(RunnerTest, AForeignSettingsFileIsRefused) {
    // Forty letters "A": the file can be read but is no settings file, which must give another
    // message than the missing.ini case above.
    writeFile(pathOf("foreign.ini"), std::vector<uint8_t>(40, 0x41));
    const RunResult r = run({"--settings", "foreign.ini"});
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find("not a settings file"), std::string::npos) << r.err;
}

// The folder "missing" is never created here, so opening the output fails. Other lines may come
// before the complaint, so only the last line is required to name the file.
TEST_F(RunnerTest, OutputsThatCannotBeWrittenStopWithStatus2AndSayWhich) {
    struct Case {
        std::vector<std::string> arguments;
        const char* file;
    } cases[] = {
        {{"--screenshot", "missing/shot.bmp"}, "missing/shot.bmp"},
        {{"--dump", "0:F:missing/d.bin"}, "missing/d.bin"},
        {{"--audio", "missing/a.wav", "--frames", "1"}, "missing/a.wav"},
        {{"--trace", "missing/t.txt", "--frames", "1"}, "missing/t.txt"},
    };
    for (const Case& c : cases) {
        const RunResult r = run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.file;
        const std::vector<std::string> lines = r.errLines();
        ASSERT_FALSE(lines.empty()) << c.file;
        EXPECT_NE(lines.back().find(c.file), std::string::npos) << r.err;
        // Exactly one line may name the file: a failure reported both where it happens and again
        // by the runner would count 2.
        int naming = 0;
        for (const std::string& line : lines)
            naming += line.find(c.file) != std::string::npos;
        EXPECT_EQ(naming, 1) << r.err;
    }
}

TEST_F(RunnerTest, DumpWritesTheBytesReadFromStartToEnd) {
    // Straight after the hard reset, before any step of the processor: the power-on pattern.
    const RunResult r = run(
        {"--dump", "0000:00FF:plane.bin", "--dump", "0x2070:208F:user.bin", "--dump", "2000:2000:one.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The end address is included, so 0000:00FF is 256 bytes: 128 of 00, then 128 of FF.
    std::vector<uint8_t> plane(256, 0x00);
    std::fill(plane.begin() + 128, plane.end(), 0xFF);
    EXPECT_EQ(readFile(pathOf("plane.bin")), plane);
    // 0x2070 to 0x208F straddles a change of the same pattern at 0x2080: 16 bytes of 00, then 16
    // of FF. This range is also the one written with a 0x prefix.
    std::vector<uint8_t> user(32, 0x00);
    std::fill(user.begin() + 16, user.end(), 0xFF);
    EXPECT_EQ(readFile(pathOf("user.bin")), user);
    EXPECT_EQ(readFile(pathOf("one.bin")), std::vector<uint8_t>{0x00});
}

TEST_F(RunnerTest, ScreenshotsHaveTheSizeOfTheConfiguredFormat) {
    // Each size is a 54-byte header plus four bytes a pixel: 320 * 200 * 4 + 54 = 256054. Formats
    // 1 and 3 add a border of 8 pixels on each side, doubled in format 3 with the rest of the
    // picture.
    const struct {
        int format;
        size_t size;
        uint32_t width, height;
    } formats[] = {
        {0, 256054, 320, 200}, {1, 290358, 336, 216}, {2, 1024054, 640, 400}, {3, 1161270, 672, 432}};
    for (const auto& f : formats) {
        const std::string name = "shot" + std::to_string(f.format) + ".bmp";
        const RunResult r = run({"--option", "screenshotFormat=" + std::to_string(f.format), "--frames", "2",
                                 "--screenshot", name});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<uint8_t> file = readFile(pathOf(name));
        // Must stop the test on a wrong size, since le32 reads without a range check. Offsets 18
        // and 22 are the width and height of a BMP header; a height stored as negative, for rows
        // from the top down, would fail the comparison.
        ASSERT_EQ(file.size(), f.size) << f.format;
        EXPECT_EQ(le32(file, 18), f.width);
        EXPECT_EQ(le32(file, 22), f.height);
    }
}

TEST_F(RunnerTest, TheNamedSettingsFileIsReadAndTheOptionsComeAfterIt) {
    options = Options{};
    options.screenshotFormat = 0;
    options.gamma = 4;
    // encodeSettings takes no argument, so the fields have to be set in the shared options before
    // it is called.
    const std::vector<uint8_t> settings = encodeSettings();
    writeFile(pathOf("my.ini"), settings);
    RunResult r = run({"--settings", "my.ini", "--screenshot", "a.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(pathOf("a.bmp")).size(), 256054u);
    // The option stands before --settings on the command line and still wins: the picture has the
    // size of format 2, not that of the file's format 0.
    r = run({"--option", "screenshotFormat=2", "--settings", "my.ini", "--screenshot", "b.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(pathOf("b.bmp")).size(), 1024054u);
    EXPECT_EQ(readFile(pathOf("my.ini")), settings) << "the runner never writes the settings file";
}

TEST_F(RunnerTest, TheRecordingHoldsTheSamplesOfTheFramesRun) {
    const RunResult r = run({"--frames", "3", "--audio", "sound.wav", "--frames", "50"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<uint8_t> wav = readFile(pathOf("sound.wav"));
    // Everything below indexes into the 44-byte header, so a shorter file must end the test here.
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le32(wav, 16), 16u);
    EXPECT_EQ(wav[20] | wav[21] << 8, 1); // PCM
    EXPECT_EQ(wav[22] | wav[23] << 8, 1); // mono
    EXPECT_EQ(le32(wav, 24), 22050u);
    // Bytes a second equal samples a second, because a sample is one channel of 8 bits; the block
    // size of 1 below follows from the same.
    EXPECT_EQ(le32(wav, 28), 22050u);
    EXPECT_EQ(wav[32] | wav[33] << 8, 1);
    EXPECT_EQ(wav[34] | wav[35] << 8, 8);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    // The data length in bytes is also the number of samples. An odd length is followed by a pad
    // byte that the length leaves out but the file size and the RIFF size count: 22015 samples
    // give a file of 22060 bytes and a RIFF size of 22052, which is the file less its first 8
    // bytes.
    const uint32_t samples = le32(wav, 40);
    EXPECT_EQ(le32(wav, 4), 36 + samples + (samples & 1));
    EXPECT_EQ(wav.size(), 44 + samples + (samples & 1));
    // 50 frames of 19968 cycles at 45.351 cycles a sample, counted from where the first 3 frames ended.
    const double expected = 50 * 19968 / 45.351;
    // About 22015 samples are expected. Recording the first 3 frames as well would add some 1321,
    // far outside the tolerance.
    EXPECT_NEAR(double(samples), expected, 3.0);
}

TEST_F(RunnerTest, BenchPrintsTheSpeedLine) {
    const RunResult r = run({"--frames", "100", "--bench"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch match;
    // The expression must match the whole output, so any other text printed there fails the test.
    // The match points into r.out, which therefore has to outlive it.
    ASSERT_TRUE(std::regex_match(
        r.out, match,
        std::regex("emulated ([0-9]+) cycles in [0-9]+\\.[0-9]{3} s: [0-9]+\\.[0-9]x real time\n")))
        << r.out;
    const long long cycles = std::stoll(match[1]);
    // The run may pass the end of the last frame by a few cycles. The 64 allowed are for the whole
    // run, not for each frame, so an overrun that added up over 100 frames would show.
    EXPECT_GE(cycles, 100 * 19968);
    EXPECT_LT(cycles, 100 * 19968 + 64);
}

TEST_F(RunnerTest, RealtimeRunsAtTheSpeedOfTheMachine) {
    // Only a lower limit is checked: starting the runner and a busy host can lengthen the time,
    // but nothing except missing pacing should shorten it.
    const auto started = std::chrono::steady_clock::now();
    const RunResult r = run({"--realtime", "--frames", "10"});
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(r.status, 0) << r.err;
    // 10 frames are 0.2 s; the pacing waits once a buffer, so the last 23 ms may be unpaced.
    EXPECT_GE(elapsed.count(), 0.17);
}

// A system ROM of 16 KiB: `code` at 0xC000, the reset vector pointing there, the rest `fill`.
std::vector<uint8_t> systemRom(const std::vector<uint8_t>& code, uint8_t fill = 0x12) {
    std::vector<uint8_t> rom(16384, fill);
    std::copy(code.begin(), code.end(), rom.begin());
    // Offset 0x3FFE is address 0xFFFE, the reset vector, stored high byte first. It is written
    // after the code is copied in; the code must fit below it, as the copy does not check its
    // length.
    rom[0x3FFE] = 0xC0;
    rom[0x3FFF] = 0x00;
    return rom;
}

TEST_F(RunnerTest, TheNamedSystemRomIsTheOneThatRuns) {
    // LDA #$5A; STA $2100; BRA *
    writeFile(pathOf("own.rom"), systemRom({0x86, 0x5A, 0xB7, 0x21, 0x00, 0x20, 0xFE}));
    // The value 0x5A is neither 00 nor FF, so it cannot come from the power-on pattern: finding it
    // in memory proves that this ROM ran.
    const RunResult r = run({"--rom", "own.rom", "--frames", "1", "--dump", "2100:2101:ram.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    // 0x2101 keeps its power-on value.
    EXPECT_EQ(readFile(pathOf("ram.bin")), (std::vector<uint8_t>{0x5A, 0x00}));
}

TEST_F(RunnerTest, TheResetButtonKeepsMemoryAndTheHardResetDoesNot) {
    // LDA #$5A; STA $2100; BRA *
    writeFile(pathOf("own.rom"), systemRom({0x86, 0x5A, 0xB7, 0x21, 0x00, 0x20, 0xFE}));
    // No frame runs between either reset and the dump after it; otherwise the program would store
    // 0x5A again and hide what the reset did. The last frame shows that the named ROM is still in
    // place after the hard reset and starts over.
    const RunResult r =
        run({"--rom", "own.rom", "--frames", "1", "--reset", "--dump", "2100:2100:kept.bin", "--hard-reset",
             "--dump", "2100:2100:cleared.bin", "--frames", "1", "--dump", "2100:2100:again.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(pathOf("kept.bin")), std::vector<uint8_t>{0x5A});
    EXPECT_EQ(readFile(pathOf("cleared.bin")), std::vector<uint8_t>{0x00});
    EXPECT_EQ(readFile(pathOf("again.bin")), std::vector<uint8_t>{0x5A});
}

TEST_F(RunnerTest, ASystemRomThatCannotBeUsedStopsTheRun) {
    // 1000 bytes instead of the 16384 of a system ROM: the file can be read but has the wrong
    // size.
    writeFile(pathOf("short.rom"), std::vector<uint8_t>(1000, 0x12));
    RunResult r = run({"--rom", "short.rom"});
    EXPECT_EQ(r.status, 2);
    ASSERT_FALSE(r.errLines().empty());
    EXPECT_NE(r.errLines().back().find("short.rom"), std::string::npos) << r.err;
    // The box names the file in its line as the runner's own lines name one: a control character in
    // the name is written as its escape.
    writeFile(pathOf("odd\x1B.rom"), std::vector<uint8_t>(1000, 0x12));
    r = run({"--rom", "odd\x1B.rom"});
    EXPECT_EQ(r.status, 2);
    // The first check looks for the four visible characters of the escape, the second makes sure
    // that the raw control character appears nowhere in the error output.
    EXPECT_NE(r.err.find("odd\\x1B.rom"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << r.err;
    r = run({"--rom", "none.rom"});
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find("cannot read the system ROM file \"none.rom\""), std::string::npos) << r.err;
}

// Opcodes that are no instruction fill the ROM.
std::vector<uint8_t> invalidOpcodeRom() {
    // Filling with 11 and clearing every odd offset gives the pair 11 00 over and over, starting
    // at 0xC000 where the reset vector points. The loop stops at 0x3FF0 to leave the vectors at
    // the top alone.
    std::vector<uint8_t> rom = systemRom({}, 0x11);
    for (size_t i = 1; i < 0x3FF0; i += 2)
        rom[i] = 0x00;
    return rom;
}

// With the option on, the first invalid opcode stops the machine: the steps after it do not run, the
// recording made so far is written, and the status says so.
TEST_F(RunnerTest, AMachineStoppedOnAnInvalidOpcodeEndsTheRunWithStatus3) {
    writeFile(pathOf("invalid.rom"), invalidOpcodeRom());
    const RunResult r = run({"--rom", "invalid.rom", "--option", "stopOnInvalidOpcode=1", "--audio", "s.wav",
                             "--frames", "20", "--dump", "0:F:after.bin"});
    EXPECT_EQ(r.status, 3) << r.err;
    int boxes = 0;
    // The stop must be reported in a single box. Its PC is c001, one past the opcode's first byte,
    // while the runner's own last line gives the address where the opcode starts.
    for (const std::string& line : r.errLines())
        boxes += line.find("PC=c001") != std::string::npos;
    EXPECT_EQ(boxes, 1) << r.err;
    ASSERT_FALSE(r.errLines().empty());
    EXPECT_EQ(r.errLines().back(), "vexmir-run: the machine stopped on the invalid opcode 11 00 at C000");
    // The dump comes after the frames that were cut short, so its file must not exist, whereas the
    // recording begun before them must at least have its full header.
    EXPECT_FALSE(exists(pathOf("after.bin")));
    EXPECT_GE(readFile(pathOf("s.wav")).size(), 44u);
}

TEST_F(RunnerTest, HelpListsTheOptions) {
    const RunResult r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* name :
         {"--rom",           "--controller", "--controller-rom", "--settings",   "--option",
          "--frames",        "--press",      "--release",        "--screenshot", "--audio",
          "--dump",          "--hard-reset", "--reset",          "--realtime",   "--bench",
          "--tape-position", "--script",     "--report",         "--exit-port",  "--expect-screenshot",
          "--expect-memory", "--wait-pc",    "--autostart",      "--version"})
        EXPECT_NE(r.out.find(name), std::string::npos) << name;
    // The exit statuses, each on its line: those of the README's table, no more and no fewer.
    std::set<std::string> listed;
    // Only the text before the first blank line is searched, so the list of statuses has to stand
    // in the help's first paragraph.
    const std::string out = r.out.substr(0, r.out.find("\n\n"));
    std::istringstream lines(out.substr(out.find("Exit status:")));
    // A status line is indented by exactly two blanks, and its status ends at the next two; more
    // deeply indented lines are continuations and are skipped. A line "  2  text" thus gives "2".
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 4 && line.compare(0, 2, "  ") == 0 && line[2] != ' ')
            listed.insert(line.substr(2, line.find("  ", 2) - 2));
    EXPECT_EQ(listed, readmeStatuses());
}

} // namespace
