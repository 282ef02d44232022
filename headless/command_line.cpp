#include "headless/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "headless/key_names.h"
#include "headless/steps.h"
#include "headless/trace.h"
#include "input/joysticks.h"
#include "persist/rewind.h"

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

// A step whose value is its text (a file, a text to type), taken as it stands.
template <StepFunction run> bool takeTextStep(const std::string& value, RunPlan& plan, std::string&) {
    Step step = stepOf(run);
    step.text = value;
    plan.steps.push_back(step);
    return true;
}

// A step of no value.
template <StepFunction run> bool takeBareStep(const std::string&, RunPlan& plan, std::string&) {
    plan.steps.push_back(stepOf(run));
    return true;
}

bool badValue(const char* option, const std::string& value, const char* expected, std::string& error) {
    error = std::string("bad value for ") + option + ": \"" + value + "\" (" + expected + ")";
    return false;
}

// A file named on the command line: an empty name names nothing, and would be taken for no medium.
bool takeFile(const char* option, const std::string& value, std::string& kept, std::string& error) {
    if (value.empty()) return badValue(option, value, "a file name", error);
    kept = value;
    return true;
}

bool takeRom(const std::string& value, RunPlan& plan, std::string& error) {
    return takeFile("--rom", value, plan.setup.systemRomFile, error);
}

bool takeController(const std::string& value, RunPlan& plan, std::string& error) {
    int64_t number = 0;
    if (!parseNumber(value, 0, 6, number)) return badValue("--controller", value, "0 to 6", error);
    plan.setup.controller = int(number);
    return true;
}

bool takeControllerRom(const std::string& value, RunPlan& plan, std::string& error) {
    return takeFile("--controller-rom", value, plan.setup.controllerRomFile, error);
}

bool takeSettings(const std::string& value, RunPlan& plan, std::string& error) {
    return takeFile("--settings", value, plan.setup.settingsFile, error);
}

bool takeTape(const std::string& value, RunPlan& plan, std::string& error) {
    plan.setup.tapeWritable = false;
    return takeFile("--tape", value, plan.setup.tapeFile, error);
}

bool takeWritableTape(const std::string& value, RunPlan& plan, std::string& error) {
    plan.setup.tapeWritable = true;
    return takeFile("--tape-writable", value, plan.setup.tapeFile, error);
}

bool takeDisk(const std::string& value, RunPlan& plan, std::string& error) {
    plan.setup.diskWritable = false;
    return takeFile("--disk", value, plan.setup.diskFile, error);
}

bool takeWritableDisk(const std::string& value, RunPlan& plan, std::string& error) {
    plan.setup.diskWritable = true;
    return takeFile("--disk-writable", value, plan.setup.diskFile, error);
}

bool takeCartridge(const std::string& value, RunPlan& plan, std::string& error) {
    return takeFile("--cartridge", value, plan.setup.cartridgeFile, error);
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

bool takeTapePosition(const std::string& value, RunPlan& plan, std::string& error) {
    Step step = stepOf(tapePositionStep);
    step.number = tapeEnd;
    if (value != "end" && !parseNumber(value, 0, INT32_MAX, step.number))
        return badValue("--tape-position", value, "a byte offset, or end", error);
    plan.steps.push_back(step);
    return true;
}

// N:UP|DOWN|LEFT|RIGHT|FIRE:press|release, N being 0 or 1.
bool takeJoystick(const std::string& value, RunPlan& plan, std::string& error) {
    static const char* const parts[] = {"UP", "DOWN", "LEFT", "RIGHT"};
    const size_t first = value.find(':');
    const size_t second = first == std::string::npos ? first : value.find(':', first + 1);
    const std::string joystick = value.substr(0, first);
    const std::string part = second == std::string::npos ? "" : value.substr(first + 1, second - first - 1);
    const std::string change = second == std::string::npos ? "" : value.substr(second + 1);
    Step step = stepOf(joystickStep);
    step.number = -1;
    for (int i = 0; i < 4; ++i)
        if (part == parts[i]) step.number = i;
    if (part == "FIRE") step.number = joystick0Fire;
    if ((joystick != "0" && joystick != "1") || step.number < 0 || (change != "press" && change != "release"))
        return badValue("--joystick", value, "N:UP|DOWN|LEFT|RIGHT|FIRE:press|release with N 0 or 1", error);
    const int which = joystick[0] - '0';
    step.number += step.number == joystick0Fire ? which : 4 * which;
    step.first = change == "press" ? 0 : 1;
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
    return takeTextStep<startRecordingStep>(value, plan, error);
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

// Seconds of emulated time as a plain decimal number ("5", "2.5"), kept as sound samples.
bool takeRewind(const std::string& value, RunPlan& plan, std::string& error) {
    const bool plainDecimal = !value.empty() && value.size() <= 12 &&
                              value.find_first_not_of("0123456789.") == std::string::npos &&
                              std::count(value.begin(), value.end(), '.') <= 1 && value != ".";
    const double seconds = plainDecimal ? std::strtod(value.c_str(), nullptr) : 0.0;
    if (!(seconds > 0 && seconds <= 3600))
        return badValue("--rewind", value, "seconds of emulated time, such as 5 or 2.5, up to 3600", error);
    Step step = stepOf(rewindStep);
    step.number = std::llround(seconds * double(rewindSamplesPerSecond));
    plan.steps.push_back(step);
    return true;
}

bool takeUntilPc(const std::string& value, RunPlan& plan, std::string& error) {
    Step step = stepOf(untilPcStep);
    if (!parseAddress(value, step.first))
        return badValue("--until-pc", value, "an address, 0 to FFFF", error);
    plan.steps.push_back(step);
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
    {"--tape-position", "N|end", "step: put the tape at byte N (clamped to the tape), or at its end",
     takeTapePosition},
    {"--type", "TEXT", "step: type TEXT by keyboard simulation (\\n for ENTREE)", takeTextStep<typeTextStep>},
    {"--type-file", "FILE", "step: type a text file by keyboard simulation", takeTextStep<typeFileStep>},
    {"--joystick", "N:DIR:CHANGE", "step: joystick 0 or 1, UP|DOWN|LEFT|RIGHT|FIRE, press|release",
     takeJoystick},
    {"--screenshot", "FILE", "step: save the picture as a BMP in the screenshotFormat option's size",
     takeTextStep<screenshotStep>},
    {"--audio", "FILE", "step: record the sound from here on, written as a WAV file at exit", takeAudio},
    {"--dump", "START:END:FILE",
     "step: write the bytes from START to END (hexadecimal) to FILE, read without a read's effects",
     takeDump},
    {"--save-snapshot", "FILE",
     "step: save the whole machine as a snapshot (.mrx; a name ending in ram: the RAM)",
     takeTextStep<saveSnapshotStep>},
    {"--load-snapshot", "FILE", "step: restore a snapshot (or a RAM file)", takeTextStep<loadSnapshotStep>},
    {"--rewind", "SECONDS", "step: take the machine back that much emulated time (60 s are kept)",
     takeRewind},
    {"--trace", "FILE", "step: from here on, write each instruction run and the registers after it to FILE",
     takeTextStep<traceStep>},
    {"--trace-off", nullptr, "step: stop the trace", takeBareStep<traceOffStep>},
    {"--until-pc", "ADDR", "step: the next --frames ends when the processor is about to execute ADDR (hex)",
     takeUntilPc},
    {"--hard-reset", nullptr, "step: switch the machine off and on", takeBareStep<hardResetStep>},
    {"--reset", nullptr, "step: press the reset button", takeBareStep<programResetStep>},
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

// Set-up options that set the same thing: of two, one would be lost.
constexpr std::pair<const char*, const char*> sameSetting[] = {
    {"--tape-writable", "--tape"},
    {"--disk-writable", "--disk"},
};

// What a set-up option sets: its name, the name it shares a setting with, or "--option NAME".
std::string settingOf(const std::string& name, const std::string& value) {
    if (name == "--option") return name + " " + value.substr(0, value.find('='));
    for (const auto& [option, setting] : sameSetting)
        if (name == option) return setting;
    return name;
}

} // namespace

bool parseCommandLine(int argc, char** argv, RunPlan& plan, std::string& error) {
    std::vector<std::pair<std::string, std::string>> settingsGiven; // what was set, and by which option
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
        const size_t steps = plan.steps.size();
        if (!option->take(value, plan, error)) return false;
        if (plan.steps.size() != steps || name == "--help") continue;
        // No step: a set-up option, which may be given once.
        const std::string setting = settingOf(name, value);
        const auto given = std::find_if(settingsGiven.begin(), settingsGiven.end(),
                                        [&](const auto& entry) { return entry.first == setting; });
        if (given != settingsGiven.end()) {
            const std::string& first = given->second;
            error = first == name ? setting + " may be given only once"
                                  : name + " and " + first + " set the same thing: give only one";
            return false;
        }
        settingsGiven.emplace_back(setting, name);
    }
    return true;
}

std::string usageText() {
    std::string text =
        "usage: vexmir-run [set-up options] [steps]\n"
        "The MO5 without windows. Steps run in the order given; the machine starts with a hard\n"
        "reset after the set-up. A set-up option may be given once. SIGINT, SIGTERM and SIGHUP end\n"
        "the run as its end does: the media are written back and the recording is written. An\n"
        "output nobody reads any more (SIGPIPE) ends it the same way.\n"
        "Exit status:\n"
        "  0  every step ran\n"
        "  1  a medium could not be written back at exit (nothing else failed)\n"
        "  2  a bad option, a file that cannot be read or written, or a medium that is refused\n"
        "  3  the machine stopped on an invalid opcode (--option stopOnInvalidOpcode=1)\n"
        "  128+N  signal N ended the run\n\n";
    for (const CommandOption& option : commandOptions) {
        std::string left = std::string("  ") + option.name;
        if (option.valueName) left += std::string(" ") + option.valueName;
        if (left.size() < 32) left.resize(32, ' ');
        text += left + " " + option.help + "\n";
    }
    return text;
}
