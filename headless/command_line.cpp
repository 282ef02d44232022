#include "headless/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "headless/key_names.h"
#include "headless/steps.h"
#include "headless/trace.h"

namespace {

struct CommandOption {
    const char* name;
    const char* valueName; // null: the option takes no value
    const char* help;
    bool (*take)(const std::string& value, RunPlan& plan, std::string& error);
};

// A whole decimal number (or hexadecimal after "0x") within a range.
bool parseNumber(const std::string& text, int64_t lowest, int64_t highest, int64_t& number) {
    if (text.empty() || text.size() > 20) return false;
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* digits = text.c_str() + (hex ? 2 : 0);
    if (*digits == '\0' || *digits == '-' || *digits == '+' || *digits == ' ') return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(digits, &end, hex ? 16 : 10);
    if (errno != 0 || *end != '\0' || value < lowest || value > highest) return false;
    number = value;
    return true;
}

// A 16-bit address in hexadecimal, with or without "0x".
bool parseAddress(const std::string& text, int& address) {
    const std::string digits =
        text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') ? text.substr(2) : text;
    if (digits.empty() || digits.size() > 4) return false;
    int64_t value = 0;
    if (!parseNumber("0x" + digits, 0, 0xFFFF, value)) return false;
    address = int(value);
    return true;
}

Step stepOf(StepFunction run) {
    Step step;
    step.run = run;
    return step;
}

bool badValue(const char* option, const std::string& value, const char* expected, std::string& error) {
    error = std::string("bad value for ") + option + ": \"" + value + "\" (" + expected + ")";
    return false;
}

bool takeRom(const std::string& value, RunPlan& plan, std::string&) {
    plan.setup.systemRomFile = value;
    return true;
}

bool takeController(const std::string& value, RunPlan& plan, std::string& error) {
    int64_t number = 0;
    if (!parseNumber(value, 0, 6, number)) return badValue("--controller", value, "0 to 6", error);
    plan.setup.controller = int(number);
    return true;
}

bool takeControllerRom(const std::string& value, RunPlan& plan, std::string&) {
    plan.setup.controllerRomFile = value;
    return true;
}

bool takeSettings(const std::string& value, RunPlan& plan, std::string&) {
    plan.setup.settingsFile = value;
    return true;
}

bool takeTape(const std::string& value, RunPlan& plan, std::string&) {
    plan.setup.tapeFile = value;
    plan.setup.tapeWritable = false;
    return true;
}

bool takeWritableTape(const std::string& value, RunPlan& plan, std::string&) {
    plan.setup.tapeFile = value;
    plan.setup.tapeWritable = true;
    return true;
}

bool takeDisk(const std::string& value, RunPlan& plan, std::string&) {
    plan.setup.diskFile = value;
    plan.setup.diskWritable = false;
    return true;
}

bool takeWritableDisk(const std::string& value, RunPlan& plan, std::string&) {
    plan.setup.diskFile = value;
    plan.setup.diskWritable = true;
    return true;
}

bool takeCartridge(const std::string& value, RunPlan& plan, std::string&) {
    plan.setup.cartridgeFile = value;
    return true;
}

bool takeOption(const std::string& value, RunPlan& plan, std::string& error) {
    const size_t equals = value.find('=');
    if (equals == std::string::npos) return badValue("--option", value, "NAME=VALUE", error);
    const std::string name = value.substr(0, equals);
    const OptionField* row = findOptionField(name);
    if (row == nullptr) {
        error = "unknown option field \"" + name + "\"";
        return false;
    }
    int64_t number = 0;
    if (!parseNumber(value.substr(equals + 1), row->minimum, row->maximum, number)) {
        error = "bad value for --option " + name + ": \"" + value.substr(equals + 1) + "\" (" +
                std::to_string(row->minimum) + " to " + std::to_string(row->maximum) + ")";
        return false;
    }
    plan.setup.assignments.emplace_back(row, int32_t(number));
    return true;
}

bool takeFrames(const std::string& value, RunPlan& plan, std::string& error) {
    int64_t frames = 0;
    if (!parseNumber(value, 0, maxFramesPerStep, frames))
        return badValue("--frames", value, "a number of frames, 0 to 100000000", error);
    Step step = stepOf(runFramesStep);
    step.number = frames;
    plan.steps.push_back(step);
    return true;
}

bool takeKey(const char* option, StepFunction run, const std::string& value, RunPlan& plan,
             std::string& error) {
    const int code = mo5KeyByName(value);
    if (code < 0)
        return badValue(option, value, "a key label's first word such as ENTREE, or a code such as 0x34",
                        error);
    Step step = stepOf(run);
    step.number = code;
    step.text = value;
    plan.steps.push_back(step);
    return true;
}

bool takePress(const std::string& value, RunPlan& plan, std::string& error) {
    return takeKey("--press", pressKeyStep, value, plan, error);
}

bool takeRelease(const std::string& value, RunPlan& plan, std::string& error) {
    return takeKey("--release", releaseKeyStep, value, plan, error);
}

bool takeScreenshot(const std::string& value, RunPlan& plan, std::string&) {
    Step step = stepOf(screenshotStep);
    step.text = value;
    plan.steps.push_back(step);
    return true;
}

bool takeAudio(const std::string& value, RunPlan& plan, std::string& error) {
    if (!plan.audioFile.empty()) {
        error = "--audio may be given only once";
        return false;
    }
    plan.audioFile = value;
    Step step = stepOf(startRecordingStep);
    step.text = value;
    plan.steps.push_back(step);
    return true;
}

bool takeDump(const std::string& value, RunPlan& plan, std::string& error) {
    const size_t first = value.find(':');
    const size_t second = first == std::string::npos ? first : value.find(':', first + 1);
    Step step = stepOf(dumpStep);
    if (second == std::string::npos || second + 1 == value.size() ||
        !parseAddress(value.substr(0, first), step.first) ||
        !parseAddress(value.substr(first + 1, second - first - 1), step.last) || step.first > step.last)
        return badValue("--dump", value, "START:END:FILE with START <= END in hexadecimal, 0 to FFFF", error);
    step.text = value.substr(second + 1);
    plan.steps.push_back(step);
    return true;
}

bool takeTrace(const std::string& value, RunPlan& plan, std::string&) {
    Step step = stepOf(traceStep);
    step.text = value;
    plan.steps.push_back(step);
    return true;
}

bool takeTraceOff(const std::string&, RunPlan& plan, std::string&) {
    plan.steps.push_back(stepOf(traceOffStep));
    return true;
}

bool takeUntilPc(const std::string& value, RunPlan& plan, std::string& error) {
    Step step = stepOf(untilPcStep);
    if (!parseAddress(value, step.first))
        return badValue("--until-pc", value, "an address, 0 to FFFF", error);
    plan.steps.push_back(step);
    return true;
}

bool takeHardReset(const std::string&, RunPlan& plan, std::string&) {
    plan.steps.push_back(stepOf(hardResetStep));
    return true;
}

bool takeReset(const std::string&, RunPlan& plan, std::string&) {
    plan.steps.push_back(stepOf(programResetStep));
    return true;
}

bool takeRealtime(const std::string&, RunPlan& plan, std::string&) {
    plan.realtime = true;
    return true;
}

bool takeBench(const std::string&, RunPlan& plan, std::string&) {
    plan.bench = true;
    return true;
}

bool takeHelp(const std::string&, RunPlan& plan, std::string&) {
    plan.help = true;
    return true;
}

const CommandOption commandOptions[] = {
    {"--rom", "FILE", "system ROM image (16384 bytes) instead of the usual lookup", takeRom},
    {"--controller", "N", "disk controller 0 to 6", takeController},
    {"--controller-rom", "FILE", "ROM image of the chosen disk controller", takeControllerRom},
    {"--settings", "FILE", "read this settings file (otherwise the defaults are used)", takeSettings},
    {"--tape", "FILE", "tape image (or .txt listing) in the recorder, write-protected", takeTape},
    {"--tape-writable", "FILE", "tape image the MO5 may save onto (created when missing)", takeWritableTape},
    {"--disk", "FILE", "disk image (.fd, .qd, or .sap converted to .fd), write-protected", takeDisk},
    {"--disk-writable", "FILE", "disk image the MO5 may write and format (created when missing)",
     takeWritableDisk},
    {"--cartridge", "FILE", "cartridge image (.rom, .m5, .m7)", takeCartridge},
    {"--option", "NAME=VALUE", "set an option by its field name, e.g. joysticks=0", takeOption},
    {"--frames", "N", "step: run N frames (N x 19968 processor cycles) with their sound", takeFrames},
    {"--press", "KEY", "step: press an MO5 key (ENTREE, A, STOP, ... or a matrix code such as 0x34)",
     takePress},
    {"--release", "KEY", "step: release an MO5 key", takeRelease},
    {"--screenshot", "FILE", "step: save the picture as a BMP in the screenshotFormat option's size",
     takeScreenshot},
    {"--audio", "FILE", "step: record the sound from here on, written as a WAV file at exit", takeAudio},
    {"--dump", "START:END:FILE", "step: write the bytes read from START to END (hexadecimal) to FILE",
     takeDump},
    {"--trace", "FILE", "step: from here on, write each instruction run and the registers after it to FILE",
     takeTrace},
    {"--trace-off", nullptr, "step: stop the trace", takeTraceOff},
    {"--until-pc", "ADDR", "step: the next --frames ends when the processor is about to execute ADDR (hex)",
     takeUntilPc},
    {"--hard-reset", nullptr, "step: switch the machine off and on", takeHardReset},
    {"--reset", nullptr, "step: press the reset button", takeReset},
    {"--realtime", nullptr, "run at the speed of the real machine instead of as fast as possible",
     takeRealtime},
    {"--bench", nullptr, "print the emulation speed at exit", takeBench},
    {"--help", nullptr, "show this list", takeHelp},
};

const CommandOption* findCommandOption(const std::string& name) {
    for (const CommandOption& option : commandOptions)
        if (name == option.name) return &option;
    return nullptr;
}

} // namespace

bool parseCommandLine(int argc, char** argv, RunPlan& plan, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const CommandOption* option = findCommandOption(name);
        if (option == nullptr) {
            error = "unknown option \"" + name + "\" (--help lists them)";
            return false;
        }
        std::string value;
        if (option->valueName != nullptr) {
            if (i + 1 >= argc) {
                error = name + " needs a value: " + option->valueName;
                return false;
            }
            value = argv[++i];
        }
        if (!option->take(value, plan, error)) return false;
    }
    return true;
}

std::string usageText() {
    std::string text =
        "usage: vexmir-run [set-up options] [steps]\n"
        "The MO5 without windows. Steps run in the order given; the machine starts with a hard\n"
        "reset after the set-up. Exit status 0 when every step ran, 2 for a bad option or a file\n"
        "that cannot be read or written.\n\n";
    for (const CommandOption& option : commandOptions) {
        std::string left = std::string("  ") + option.name;
        if (option.valueName) left += std::string(" ") + option.valueName;
        if (left.size() < 32) left.resize(32, ' ');
        text += left + " " + option.help + "\n";
    }
    return text;
}
