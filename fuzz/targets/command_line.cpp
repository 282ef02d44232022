// The runner's command line: its options and steps read into a plan, with the scripts it names (which
// may name scripts in turn) read from the scratch folder. Slashes become underscores, so that every
// path named stays in the scratch folder.
// Input: the text of the script file "s" (none when empty), a NUL, then the arguments separated by NULs.

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/support.h"
#include "headless/command_line.h"

namespace {

FuzzBytes input(const std::string& script, const std::vector<std::string>& arguments) {
    FuzzBytes bytes = bytesOf(script);
    for (const std::string& argument : arguments)
        bytes = joined({bytes, {0}, bytesOf(argument)});
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::replace(text.begin(), text.end(), '/', '_');
    std::vector<std::string> words;
    for (size_t start = 0;;) {
        const size_t end = std::min(text.find('\0', start), text.size());
        words.push_back(text.substr(start, end - start));
        if (end == text.size()) break;
        start = end + 1;
    }
    startInput();
    if (!words[0].empty())
        writeScratchFile("s", reinterpret_cast<const uint8_t*>(words[0].data()), words[0].size());
    words[0] = "vexmir-run";
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    RunPlan plan;
    std::string error;
    parseCommandLine(int(words.size()), argv.data(), plan, error);
    return 0;
}

std::vector<FuzzSeed> fuzzSeeds() {
    const std::string script = "# a script\nframes 10\ntype \"10 PRINT\\n\"\npress ENTREE\nrelease 0x34\n"
                               "screenshot p.bmp\nscript s\n";
    return {
        {"steps",
         input("", {"--option", "joysticks=0", "--frames", "50", "--type", "RUN\\n", "--joystick",
                    "0:UP:press", "--dump", "2000:20FF:d.txt", "--until-pc", "F1FD", "--frames", "5"})},
        {"script", input(script, {"--tape", "t.k7", "--script", "s"})},
        {"expectations", input("", {"--expect-memory", "2100:41", "--wait-pc", "E000", "--exit-port", "A900",
                                    "--report", "r.json", "--rewind", "0.5", "--save-snapshot", "a.mrx"})},
        {"errors", input("", {"--frames", "-1", "--rom", "", "--unknown", "--press"})},
    };
}
