// Steps read from script files: the words of a line, the order they run in with the command line's,
// and the errors, which name the file and the line.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "runner_fixture.h"

namespace {

using Json = nlohmann::json;

// Counts at 0x2400 for ever: INC $2400, BRA back.
std::vector<uint8_t> countingRom() {
    // The branch offset 0xFB is -5, counted from the byte after the branch, so it lands on the INC
    // again. A pass takes 10 cycles (7 and 3), which gives about 1997 passes in a frame of 19968
    // cycles. The byte wraps several times, but one frame still moves it by about 205 modulo 256,
    // so dumps taken a frame apart differ.
    return systemRomRunning({0x7C, 0x24, 0x00, 0x20, 0xFB});
}

class RunnerScript : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        writeFile(pathOf("count.rom"), countingRom());
    }
};

TEST_F(RunnerScript, ScriptStepsRunInTheirPlaceAmongTheCommandLinesOwn) {
    // This script runs no frames itself. Its dump falls between the two frames steps of steps.run,
    // so second.bin is taken after one frame and third.bin after two.
    writeText(pathOf("inner.run"), "dump 2400:2400:second.bin\n");
    writeText(pathOf("steps.run"), "frames 1\n"
                                   "script inner.run\n"
                                   "frames 1\n");
    const RunResult r = run({"--rom", "count.rom", "--dump", "2400:2400:first.bin", "--script", "steps.run",
                             "--dump", "2400:2400:third.bin", "--report", "report.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The counter moves between the dumps only where the script ran frames.
    EXPECT_EQ(readFile(pathOf("first.bin")), std::vector<uint8_t>{0});
    EXPECT_NE(readFile(pathOf("second.bin")), std::vector<uint8_t>{0});
    EXPECT_NE(readFile(pathOf("third.bin")), readFile(pathOf("second.bin")));
    const Json steps = report("report.json")["steps"];
    // The script lines, --rom and --report are not steps of the report. The count must hold before
    // the loop, which indexes the five rows of order.
    ASSERT_EQ(steps.size(), 5u) << steps.dump();
    // Each row is a step's name and its origin, empty for the command line. A nested step names
    // only its own file and line, not the script line that led to it.
    const char* order[][2] = {{"dump", ""},
                              {"frames", "steps.run:1"},
                              {"dump", "inner.run:1"},
                              {"frames", "steps.run:3"},
                              {"dump", ""}};
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i]["step"], order[i][0]) << i;
        EXPECT_EQ(steps[i].value("from", ""), order[i][1]) << i;
    }
}

TEST_F(RunnerScript, LinesTakeQuotesCommentsAndAnyLineEnd) {
    writeText(pathOf("words.run"), "\xEF\xBB\xBF# a byte order mark, then a comment\r\n"
                                   "   \r\n"
                                   "frames 1   # a comment after a step\r\n"
                                   "screenshot \"two words.bmp\"\r\n"
                                   "screenshot 'single \"quoted\" #1.bmp'\n"
                                   "screenshot a\"b c\"d.bmp\n"
                                   "dump \"2400:2400:back\\\\slash \\\"q\\\" \\n.bin\"\n"
                                   "\toption\t\"language=1\"");
    const RunResult r = run({"--rom", "count.rom", "--script", "words.run"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name :
         {"two words.bmp", "single \"quoted\" #1.bmp", "ab cd.bmp", "back\\slash \"q\" \\n.bin"})
        EXPECT_TRUE(exists(pathOf(name))) << name;
}

TEST_F(RunnerScript, ScriptErrorsNameTheFileAndTheLine) {
    writeText(pathOf("bad-inner.run"), "frames 1\nnosuch\n");
    // This script runs itself without end, so only the limit on nesting stops it.
    writeText(pathOf("self.run"), "script self.run\n");
    struct Case {
        const char* script;
        const char* said;
    } cases[] = {
        {"frames 1\nbogus 2\n", "s.run:2: unknown step \"bogus\""},
        {"frames\n", "s.run:1: frames needs a value: N"},
        {"frames 1 2\n", "s.run:1: frames takes only one value: N"},
        {"wait-pc E000\n", "s.run:1: wait-pc needs the values ADDR FRAMES"},
        {"reset now\n", "s.run:1: reset takes no value"},
        {"--frames 1\n", "s.run:1: write the step without its dashes: frames"},
        {"\n\ntype \"LIST\n", "s.run:3: the quote \" is not closed"},
        {"frames x\n", "s.run:1: bad value for --frames"},
        {"cartridge a.rom\nframes 1\ncartridge b.rom\n", "s.run:3: --cartridge may be given only once"},
        {"frames 1\nscript bad-inner.run\n", "s.run:2: bad-inner.run:2: unknown step \"nosuch\""},
        {"script self.run\n", "more than 8 deep at \"self.run\""},
        {"script missing.run\n", "s.run:1: cannot read the script \"missing.run\": no such file"},
        {"script .\n", "cannot read the script \".\": it is a folder"},
    };
    for (const Case& c : cases) {
        writeText(pathOf("s.run"), c.script);
        const RunResult r = run({"--rom", "count.rom", "--script", "s.run"});
        EXPECT_EQ(r.status, 2) << c.script;
        ASSERT_EQ(r.errLines().size(), 1u) << c.script << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    // The same option given on the command line and in a script is given twice.
    writeText(pathOf("s.run"), "option joysticks=1\n");
    // The command line's option comes first, so the error falls on the script's line. The two
    // values differ, and the second is refused all the same.
    const RunResult twice = run({"--option", "joysticks=0", "--script", "s.run"});
    EXPECT_EQ(twice.status, 2);
    EXPECT_NE(twice.err.find("s.run:1: --option joysticks may be given only once"), std::string::npos)
        << twice.err;
}

TEST_F(RunnerScript, TheReportTellsEveryStepAndHowTheRunEnded) {
    writeText(pathOf("check.run"), "frames 2\nexpect-memory 2400=FF\n");
    // The steps come out as frames 3, frames 2, expect-memory, frames 1 and trace-off. The third
    // fails, so the last two do not run and 3 + 2 = 5 frames have passed.
    const RunResult r = run({"--rom", "count.rom", "--report", "report.json", "--frames", "3", "--script",
                             "check.run", "--frames", "1", "--trace-off"});
    ASSERT_EQ(r.status, 4) << r.err;
    const Json json = report("report.json");
    // Indexing a value that is neither an object nor null throws in nlohmann::json, so the test
    // stops here with a clear message first.
    ASSERT_TRUE(json.is_object()) << "not JSON";
    EXPECT_EQ(json["status"], 4);
    EXPECT_EQ(json["reason"], "an expectation failed");
    const std::string message = json["message"];
    // Searching back from position 0 can match only at the start. The byte found is left open,
    // because it depends on the exact cycle at which the frames ended.
    EXPECT_EQ(message.rfind("check.run:2: expect-memory 2400=FF: the byte at 2400 is ", 0), 0u) << message;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    // Five frames of time, run by the two frames steps (a sample's cycles at most beyond them); the
    // processor in its loop.
    const int64_t cycles = json["cycles"];
    // The range is 99840 to 99889 cycles.
    EXPECT_GE(cycles, 5 * 19968);
    EXPECT_LT(cycles, 5 * 19968 + 50);
    EXPECT_EQ(json["frames"], 5);
    const int pc = json["registers"]["PC"];
    // The INC at E000 fills three bytes, so the BRA is at E003, and between instructions PC holds
    // one of the two.
    EXPECT_TRUE(pc == 0xE000 || pc == 0xE003) << pc;
    for (const char* name : {"A", "B", "X", "Y", "U", "S", "DP", "CC"})
        EXPECT_TRUE(json["registers"][name].is_number()) << name;
    const Json steps = json["steps"];
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0]["outcome"], "done");
    EXPECT_EQ(steps[0]["value"], "3");
    EXPECT_GE(steps[0]["cycles"].get<int64_t>(), 3 * 19968);
    EXPECT_EQ(steps[2]["outcome"], "failed");
    EXPECT_EQ(steps[2]["message"], message);
    EXPECT_EQ(steps[2]["result"]["passed"], false);
    EXPECT_EQ(steps[2]["result"]["address"], 0x2400);
    EXPECT_EQ(steps[2]["result"]["expected"], 0xFF);
    EXPECT_EQ(steps[3]["outcome"], "not run");
    EXPECT_EQ(steps[4]["step"], "trace-off");
    // A step that takes no value has no such key at all, rather than an empty one.
    EXPECT_FALSE(steps[4].contains("value"));
}

TEST_F(RunnerScript, TheReportCountsTheCyclesTheTypingRan) {
    // On the built-in firmware, which prints a page for HELP: the typing runs the processor outside the
    // frames, and its time is the machine's as much as theirs.
    writeText(pathOf("lines.txt"), "HELP\n");
    const RunResult r =
        run({"--frames", "30", "--type", "HELP\\n", "--type-file", "lines.txt", "--report", "report.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Json json = report("report.json");
    ASSERT_TRUE(json.is_object()) << "not JSON";
    const Json steps = json["steps"];
    ASSERT_EQ(steps.size(), 3u);
    int64_t sum = 0;
    for (const Json& step : steps) {
        EXPECT_GT(step["cycles"].get<int64_t>(), 0) << step["step"];
        sum += step["cycles"].get<int64_t>();
    }
    EXPECT_EQ(json["cycles"].get<int64_t>(), sum);
    // The count is the whole frames in all the cycles, typing included, not just the 30 of the
    // frames step.
    EXPECT_EQ(json["frames"].get<int64_t>(), sum / 19968);
}

TEST_F(RunnerScript, AReportIsWrittenWhenTheSetUpFailsAndAReportThatCannotBeWrittenFailsTheRun) {
    // The ROM is missing, so no step starts, yet the report still lists the frames step.
    const RunResult missing = run({"--rom", "missing.rom", "--report", "report.json", "--frames", "1"});
    EXPECT_EQ(missing.status, 2);
    const Json json = report("report.json");
    EXPECT_EQ(json["status"], 2);
    EXPECT_EQ(json["reason"], "the set-up failed");
    EXPECT_NE(json["message"].get<std::string>().find("missing.rom"), std::string::npos);
    EXPECT_EQ(json["steps"][0]["outcome"], "not run");

    // The folder "no" does not exist. The ROM and the step are good, so the report alone brings
    // the status to 2.
    const RunResult unwritable = run({"--rom", "count.rom", "--report", "no/report.json", "--frames", "1"});
    EXPECT_EQ(unwritable.status, 2);
    ASSERT_EQ(unwritable.errLines().size(), 1u) << unwritable.err;
    EXPECT_NE(unwritable.err.find("cannot write the report \"no/report.json\""), std::string::npos);
    // The line says why, as for every output.
    ASSERT_EQ(mkdir(pathOf("folder").c_str(), 0755), 0);
    const RunResult toFolder = run({"--rom", "count.rom", "--report", "folder", "--frames", "1"});
    EXPECT_EQ(toFolder.status, 2);
    EXPECT_EQ(toFolder.err, "vexmir-run: cannot write the report \"folder\": it is a folder\n");
}

} // namespace
