/*
 * Turns the program's arguments, and the scripts they name, into a RunPlan: set-up values, flags
 * and an ordered list of steps to be run later. A table ties an option's name to its value's name,
 * its help and a function that checks the value and writes it into the plan. parseCommandLine
 * reads the symbol file first, then hands the options one by one to an OptionReader, which labels
 * the steps they add and refuses a setting given twice. Lines of scripts go through the same table
 * and the same reader, so they share its plan and its record of settings. A failure returns false
 * with a message and may leave the plan partly filled.
 */
#include "headless/command_line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "headless/breaks.h"
#include "headless/expectations.h"
#include "headless/key_names.h"
#include "headless/numbers.h"
#include "headless/run_stop.h"
#include "headless/setup.h"
#include "headless/steps.h"
#include "headless/trace.h"
#include "input/joysticks.h"
#include "persist/rewind.h"
#include "ui/symbols.h"

namespace {

// An option of the command line, which a script names without its dashes.
struct CommandOption {
    // Kept with its dashes: a script's word gets them put before it to be looked up here, and a
    // step's name is this one less its first two characters.
    const char* name;
    const char* valueName; // null: the option takes no value; "ADDR FRAMES": two values, given to `take`
                           // joined by a blank
    const char* help;
    // Adds the step (or sets the set-up) the value asks for; null for --script, which the reader takes.
    bool (*take)(const std::string& value, RunPlan& plan, std::string& error);
};

// Sets `run` alone; the other fields keep what Step gives them by default until the caller fills
// the ones its option is about.
Step stepOf(StepFunction run) {
    Step step;
    step.run = run;
    return step;
}

// A step whose value is its text (a file, a text to type), taken as it stands.
template <StepFunction run> bool takeTextStep(const std::string& value, RunPlan& plan, std::string&) {
    // The step's function is a template argument rather than a parameter, so that each instance
    // has the plain signature of `take` and can stand in the table.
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

// The result is false whatever the arguments, so that a caller refuses a value in one return
// statement. A controller of 9 gives: bad value for --controller: "9" (0 to 6).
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
    // Both ends of the range are accepted, and a number outside it is refused before it is
    // narrowed to an int.
    if (!parseWholeNumber(value, 0, 6, number)) return badValue("--controller", value, "0 to 6", error);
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
    // Both tape options fill the same tapeFile and differ by this flag. The second of them would
    // replace the first, which is why sameSetting pairs their names and OptionReader refuses the
    // two together. The disk options work in the same way.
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

bool takeSdCard(const std::string& value, RunPlan& plan, std::string& error) {
    return takeFile("--sd", value, plan.setup.sdFile, error);
}

bool takeOption(const std::string& value, RunPlan& plan, std::string& error) {
    // The first '=' parts the name from the value: "joysticks=0" looks up the field joysticks,
    // then checks 0 against that field's own minimum and maximum. An unknown name and a number out
    // of range get separate messages.
    const size_t equals = value.find('=');
    if (equals == std::string::npos) return badValue("--option", value, "NAME=VALUE", error);
    const std::string name = value.substr(0, equals);
    const OptionField* row = findOptionField(name);
    if (row == nullptr) {
        error = "unknown option field \"" + name + "\"";
        return false;
    }
    int64_t number = 0;
    if (!parseWholeNumber(value.substr(equals + 1), row->minimum, row->maximum, number)) {
        error = "bad value for --option " + name + ": \"" + value.substr(equals + 1) + "\" (" +
                std::to_string(row->minimum) + " to " + std::to_string(row->maximum) + ")";
        return false;
    }
    // Only noted here: the plan keeps the field's row and the number, and the option itself is not
    // changed while the command line is read.
    plan.setup.assignments.emplace_back(row, int32_t(number));
    return true;
}

bool takeFrames(const std::string& value, RunPlan& plan, std::string& error) {
    int64_t frames = 0;
    // The limits in the message are written out by hand, so a change of maxFramesPerStep has to be
    // made there too, and in the message of takeWaitPc.
    if (!parseWholeNumber(value, 0, maxFramesPerStep, frames))
        return badValue("--frames", value, "a number of frames, 0 to 100000000", error);
    Step step = stepOf(runFramesStep);
    step.number = frames;
    plan.steps.push_back(step);
    return true;
}

bool takeKey(const char* option, StepFunction run, const std::string& value, RunPlan& plan,
             std::string& error) {
    // A negative code means that the name is no key's. The option's name is passed in so that the
    // message shows the one that was given, --press or --release.
    const int code = mo5KeyByName(value);
    if (code < 0)
        return badValue(option, value, "a key label's first word such as ENTREE, or a code such as 0x34",
                        error);
    Step step = stepOf(run);
    step.number = code;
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
    // Set before the test below: for "end" the number is not parsed at all and this value stays,
    // while a byte offset overwrites it.
    step.number = tapeEnd;
    if (value != "end" && !parseWholeNumber(value, 0, INT32_MAX, step.number))
        return badValue("--tape-position", value, "a byte offset, or end", error);
    plan.steps.push_back(step);
    return true;
}

// N:UP|DOWN|LEFT|RIGHT|FIRE:press|release, N being 0 or 1.
bool takeJoystick(const std::string& value, RunPlan& plan, std::string& error) {
    // The order matters, as a direction's index here becomes the step's number: UP 0, DOWN 1, LEFT
    // 2, RIGHT 3.
    static const char* const parts[] = {"UP", "DOWN", "LEFT", "RIGHT"};
    const size_t first = value.find(':');
    const size_t second = first == std::string::npos ? first : value.find(':', first + 1);
    const std::string joystick = value.substr(0, first);
    const std::string part = second == std::string::npos ? "" : value.substr(first + 1, second - first - 1);
    const std::string change = second == std::string::npos ? "" : value.substr(second + 1);
    Step step = stepOf(joystickStep);
    // Stays negative when the part is no direction and not FIRE. A missing colon ends the same
    // way, as `part` is then empty, so that one test below refuses both.
    step.number = -1;
    for (int i = 0; i < 4; ++i)
        if (part == parts[i]) step.number = i;
    if (part == "FIRE") step.number = joystick0Fire;
    if ((joystick != "0" && joystick != "1") || step.number < 0 || (change != "press" && change != "release"))
        return badValue("--joystick", value, "N:UP|DOWN|LEFT|RIGHT|FIRE:press|release with N 0 or 1", error);
    const int which = joystick[0] - '0';
    // Directions are numbered four to a joystick and the fire buttons one after the other:
    // "1:LEFT:press" gives 2 + 4 = 6, "1:FIRE:press" gives joystick0Fire + 1. Telling the two
    // apart by the number needs joystick0Fire to lie outside 0 to 3.
    step.number += step.number == joystick0Fire ? which : 4 * which;
    // 0 stands for a press and 1 for a release.
    step.first = change == "press" ? 0 : 1;
    plan.steps.push_back(step);
    return true;
}

// One recording a run: it goes on to the end from the step that starts it.
bool takeAudio(const std::string& value, RunPlan& plan, std::string& error) {
    // Recording is a step, and OptionReader lets steps repeat, so the single use is checked here.
    // The plan is shared with the scripts, so one started by a script's line is found too.
    for (const Step& step : plan.steps) {
        if (step.run != startRecordingStep) continue;
        error = "--audio may be given only once";
        return false;
    }
    return takeTextStep<startRecordingStep>(value, plan, error);
}

bool takeDump(const std::string& value, RunPlan& plan, std::string& error) {
    // Only the first two colons part the value, so the file's name may hold colons of its own:
    // "2000:3FFF:a:b" writes to "a:b".
    const size_t first = value.find(':');
    const size_t second = first == std::string::npos ? first : value.find(':', first + 1);
    Step step = stepOf(dumpStep);
    // The missing colon is tested first because the positions of both are used in the conditions
    // after it. The next one refuses an empty file name, and START is compared with END only when
    // both have been read.
    if (second == std::string::npos || second + 1 == value.size() ||
        !parseOptionAddress(value.substr(0, first), step.first) ||
        !parseOptionAddress(value.substr(first + 1, second - first - 1), step.last) || step.first > step.last)
        return badValue("--dump", value, "START:END:FILE with START <= END in hexadecimal, 0 to FFFF", error);
    step.text = value.substr(second + 1);
    plan.steps.push_back(step);
    return true;
}

// Seconds of emulated time as a plain decimal number ("5", "2.5"), kept as sound samples: at least one
// sample's time, so that a time too short to be told from none is refused rather than taken for none.
bool takeRewind(const std::string& value, RunPlan& plan, std::string& error) {
    // Checked before strtod, which would also take signs, exponents, hexadecimal, "inf" and "nan".
    // A text that fails becomes 0 seconds, thus 0 samples, and is refused below by the same test
    // as a time too short.
    const bool plainDecimal = !value.empty() && value.size() <= 12 &&
                              value.find_first_not_of("0123456789.") == std::string::npos &&
                              std::count(value.begin(), value.end(), '.') <= 1 && value != ".";
    const double seconds = plainDecimal ? std::strtod(value.c_str(), nullptr) : 0.0;
    // At the 22050 samples a second that the message names, "2.5" becomes 55125. The product is
    // rounded to the nearest whole sample.
    const int64_t samples = std::llround(seconds * double(rewindSamplesPerSecond));
    if (!(seconds <= 3600 && samples >= 1))
        return badValue(
            "--rewind", value,
            "seconds of emulated time, such as 5 or 2.5, from a sound sample's 1/22050 up to 3600", error);
    Step step = stepOf(rewindStep);
    step.number = samples;
    plan.steps.push_back(step);
    return true;
}

bool takeUntilPc(const std::string& value, RunPlan& plan, std::string& error) {
    Step step = stepOf(untilPcStep);
    if (!parseOptionAddress(value, step.first))
        return badValue("--until-pc", value, "an address, 0 to FFFF", error);
    plan.steps.push_back(step);
    return true;
}

// ADDR=HEXBYTES: at least one byte, two hexadecimal digits each, all within the address space.
bool takeExpectMemory(const std::string& value, RunPlan& plan, std::string& error) {
    const size_t equals = value.find('=');
    const std::string bytes = equals == std::string::npos ? "" : value.substr(equals + 1);
    Step step = stepOf(expectMemoryStep);
    // The order of the tests counts: the address is read into step.first before the last one uses
    // it. "FFFF=00" just fits, as FFFF + 1 is 10000, while "FFFF=0000" would need a byte past the
    // end and is refused.
    bool good = !bytes.empty() && bytes.size() % 2 == 0 &&
                parseOptionAddress(value.substr(0, equals), step.first) &&
                bytes.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos &&
                step.first + bytes.size() / 2 <= 0x10000;
    // Runs only on a value already found good, since std::stoi throws on a pair that does not
    // begin with a digit. The text then holds raw bytes, not digits: "2400=4845" gives two, 48 and
    // 45. A zero byte is allowed, so the text has to be read by its length and not up to a
    // terminator.
    for (size_t i = 0; good && i < bytes.size(); i += 2)
        step.text += char(std::stoi(bytes.substr(i, 2), nullptr, 16));
    if (!good)
        return badValue("--expect-memory", value,
                        "ADDR=HEXBYTES such as 2400=48454C4C4F: hexadecimal, two digits a byte, up to FFFF",
                        error);
    plan.steps.push_back(step);
    return true;
}

// ADDR FRAMES.
bool takeWaitPc(const std::string& value, RunPlan& plan, std::string& error) {
    // The two values arrive as one text: OptionReader::take joined them with the blank that is
    // looked for here. "2400 50" gives the address 2400 and 50 frames.
    const size_t blank = value.find(' ');
    Step step = stepOf(waitPcStep);
    if (blank == std::string::npos || !parseOptionAddress(value.substr(0, blank), step.first) ||
        !parseWholeNumber(value.substr(blank + 1), 0, maxFramesPerStep, step.number))
        return badValue("--wait-pc", value, "an address 0 to FFFF, then frames 0 to 100000000", error);
    plan.steps.push_back(step);
    return true;
}

bool takeExitPort(const std::string& value, RunPlan& plan, std::string& error) {
    const char* use = nullptr;
    if (!parseOptionAddress(value, plan.exitPort))
        return badValue("--exit-port", value, "an address, A900 to AFFF", error);
    // When the address is not free, freeForExitPort has to have set `use`, as the message below
    // appends it and a null pointer cannot be appended. The address is already in the plan by
    // then, which does no harm as long as the caller drops the plan on an error.
    if (freeForExitPort(plan.exitPort, use)) return true;
    error = "--exit-port " + value + ": the MO5 has " + use +
            " there; choose an address from A900 to AFFF, where it has nothing";
    return false;
}

bool takeReport(const std::string& value, RunPlan& plan, std::string& error) {
    return takeFile("--report", value, plan.reportFile, error);
}

// --break ADDR[:CONDITION] and --watch ADDR[-END]:r|w|rw[:CONDITION]: the entry is read here, and armed
// by its step.
bool takeBreakpoint(const char* option, bool (*parse)(const std::string&, Breakpoint&, std::string&),
                    const std::string& value, RunPlan& plan, std::string& error) {
    Step step = stepOf(armBreakStep);
    std::string reason;
    // The parser's reason goes in the parentheses of the usual message, so that a bad address and
    // a bad condition are told apart. The step is added only after the entry has been read whole.
    if (!parse(value, step.breakpoint, reason)) return badValue(option, value, reason.c_str(), error);
    plan.steps.push_back(step);
    return true;
}

bool takeBreak(const std::string& value, RunPlan& plan, std::string& error) {
    return takeBreakpoint("--break", parseBreakValue, value, plan, error);
}

bool takeWatch(const std::string& value, RunPlan& plan, std::string& error) {
    return takeBreakpoint("--watch", parseWatchValue, value, plan, error);
}

// The symbols are read as soon as they are named, so that the addresses of the options after them may
// name them; the command line's are read before any other option (readSymbolsFirst).
bool readSymbols(const std::string& path, std::string& error) {
    // Spares a second reading: readSymbolsFirst has loaded the command line's file by the time its
    // --symbols is taken in its turn. Another path, or a table still empty, goes on to the file.
    if (!symbols.symbols.empty() && symbols.path == path) return true;
    switch (readSymbolFile(path, symbols)) {
    case SymbolFileRead::read: return true;
    case SymbolFileRead::unreadable: error = "cannot read the symbol file \"" + path + "\""; return false;
    case SymbolFileRead::noSymbol:
        error =
            "no symbol in \"" + path + "\": it is neither a listing of the assembler nor NAME = $ADDR lines";
        return false;
    }
    return false;
}

// The plan is not touched: the names go into the program-wide `symbols`, where they serve the
// options read after this one.
bool takeSymbols(const std::string& value, RunPlan&, std::string& error) {
    if (value.empty()) return badValue("--symbols", value, "a file name", error);
    return readSymbols(value, error);
}

bool readSymbolsFirst(int argc, char** argv, std::string& error) {
    // Stops at the first --symbols. One that is the last argument is passed over, and an empty
    // name counts as success, because the ordinary reading meets both again and words the error. A
    // script's own --symbols is not seen here: it is read when its line is reached.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--symbols") == 0) return !argv[i + 1][0] || readSymbols(argv[i + 1], error);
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
    // Only notes the wish and lets the reading go on, so a bad option after --help still makes
    // parseCommandLine fail.
    plan.help = true;
    return true;
}

bool takeVersion(const std::string&, RunPlan& plan, std::string&) {
    plan.version = true;
    return true;
}

// The order here is the order of the help. A value's name does more than document: valueCount
// counts the words parted by blanks in it, so a blank added to one makes its option take one more
// argument. A null value name means no value, and an entry with a null `take` is handled as a
// script.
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
    {"--symbols", "FILE",
     "names of addresses (an assembler listing, or NAME = $ADDR lines) for the trace "
     "and for the addresses of the options",
     takeSymbols},
    {"--sd", "FILE",
     "SD card image (.sd) behind the SDVAN and SDVANT interfaces (--option sdvanInterface=1), created "
     "when missing, written back at exit",
     takeSdCard},
    {"--option", "NAME=VALUE", "set an option by its field name, e.g. joysticks=0", takeOption},
    {"--script", "FILE", "the options and steps of FILE, one a line, named without the dashes", nullptr},
    {"--report", "FILE", "at exit, write a JSON report of the run: its end, the registers, every step",
     takeReport},
    {"--exit-port", "ADDR",
     "a store by the program to ADDR (A900 to AFFF) ends the run, the value as its status", takeExitPort},
    {"--frames", "N", "step: run N frames (N x 19968 processor cycles) with their sound", takeFrames},
    {"--press", "KEY", "step: press an MO5 key (ENTREE, A, STOP, ... or a matrix code such as 0x34)",
     takePress},
    {"--release", "KEY", "step: release an MO5 key", takeRelease},
    {"--tape-position", "N|end", "step: put the tape at byte N (clamped to the tape), or at its end",
     takeTapePosition},
    {"--type", "TEXT", "step: type TEXT by keyboard simulation (\\n for ENTREE)", takeTextStep<typeTextStep>},
    {"--type-file", "FILE", "step: type a text file by keyboard simulation", takeTextStep<typeFileStep>},
    {"--autostart", nullptr,
     "step: start the program of the media, as the desktop does: type the command a tape needs",
     takeBareStep<autostartStep>},
    {"--joystick", "N:DIR:CHANGE", "step: joystick 0 or 1, UP|DOWN|LEFT|RIGHT|FIRE, press|release",
     takeJoystick},
    {"--screenshot", "FILE",
     "step: save the picture in the screenshotFormat option's size (PNG if named .png, else BMP)",
     takeTextStep<screenshotStep>},
    {"--expect-screenshot", "REF",
     "step: the picture must be REF (BMP or PNG), else status 4; REF.diff.png marks what differs",
     takeTextStep<expectScreenshotStep>},
    {"--expect-memory", "ADDR=HEXBYTES", "step: the bytes from ADDR (hex) must be these, else status 4",
     takeExpectMemory},
    {"--wait-pc", "ADDR FRAMES",
     "step: run at most FRAMES frames until the processor is about to execute ADDR, else status 4",
     takeWaitPc},
    {"--audio", "FILE", "step: record the sound from here on as a WAV file (it takes the name at exit)",
     takeAudio},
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
    {"--break", "ADDR[:CONDITION]",
     "step: the next --frames ends when the processor is about to execute ADDR and CONDITION holds "
     "(A == $41, [$2000] > 10, X >= $3000)",
     takeBreak},
    {"--watch", "ADDR[-END]:r|w|rw[:CONDITION]",
     "step: the next --frames ends when the processor reads or writes there and CONDITION holds", takeWatch},
    {"--hard-reset", nullptr, "step: switch the machine off and on", takeBareStep<hardResetStep>},
    {"--reset", nullptr, "step: press the reset button", takeBareStep<programResetStep>},
    {"--realtime", nullptr, "run at the speed of the real machine instead of as fast as possible",
     takeRealtime},
    {"--bench", nullptr, "print the emulation speed at exit", takeBench},
    {"--help", nullptr, "show this list", takeHelp},
    {"--version", nullptr, "print the version and end", takeVersion},
};

const CommandOption* findCommandOption(const std::string& name) {
    // The names have to match whole: there are no abbreviations. The pointer returned is into the
    // constant table, so it stays good, and null tells the caller that the name is unknown.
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
    // The field's name is part of the setting, so different fields may be set by several --option:
    // "joysticks=0" gives "--option joysticks", and only a second value for that same field is
    // refused.
    if (name == "--option") return name + " " + value.substr(0, value.find('='));
    for (const auto& [option, setting] : sameSetting)
        if (name == option) return setting;
    return name;
}

// How many values an option takes: the words of its value's name ("ADDR FRAMES" takes two).
size_t valueCount(const CommandOption& option) {
    // Tested first, as a std::string cannot be made from a null pointer.
    if (option.valueName == nullptr) return 0;
    const std::string words = option.valueName;
    return size_t(std::count(words.begin(), words.end(), ' ')) + 1;
}

// "a value: N" (or "one value: N"), or "the values ADDR FRAMES".
std::string valuesNamed(const CommandOption& option, const char* one = "a") {
    // For options that take a value only: the value's name is appended, and it is null for the
    // others. The callers keep to this by asking only when the number of values wanted is above 0.
    return (valueCount(option) == 1 ? one + std::string(" value: ") : "the values ") + option.valueName;
}

constexpr int deepestScript = 8; // scripts that run scripts: deeper is surely one that runs itself
// 1048576 bytes, the limit handed to readNamedFile.
constexpr size_t largestScript = 1 << 20;

// The text of a script, without the byte order mark an editor may have put first.
bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    std::vector<uint8_t> bytes;
    const std::string reason = readNamedFile(path, largestScript, bytes);
    if (!reason.empty()) {
        error = "cannot read the script \"" + path + "\": " + reason;
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    // Searching backwards from position 0 tests the start of the text alone. Left there, the
    // mark's three bytes would stick to the first word, and its step would not be found.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return true;
}

// The words of a script's line: blanks part them, quotes keep blanks in them, '#' at a word's start
// makes the rest of the line a comment. False with the reason for a quote that is not closed.
bool splitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    // Leaves out the carriage return of a line that ended in \r\n. It is not one of the blanks
    // below, so it would otherwise become part of the last word.
    const size_t end = !line.empty() && line.back() == '\r' ? line.size() - 1 : line.size();
    while (true) {
        while (i < end && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        // Looked for only where a word would begin: in "type A#B" the sign belongs to the text, in
        // "type A #B" it begins a comment. A line of blanks ends here too, with no words and no
        // error.
        if (i == end || line[i] == '#') return true;
        std::string word;
        // A quote does not end the word, so quoted and plain pieces side by side make one: a"b c"d
        // gives "ab cd". A pair of quotes with nothing between them gives an empty word, which is
        // kept and counts as a value.
        while (i < end && line[i] != ' ' && line[i] != '\t') {
            const char c = line[i++];
            if (c != '\'' && c != '"') {
                word += c;
                continue;
            }
            // Within single quotes everything stands as it is; within double quotes a backslash makes
            // the quote or backslash after it stand for itself.
            while (i < end && line[i] != c) {
                // A backslash before any other character is kept, so "A\n" in a script stays four
                // characters less its quotes, A, backslash and n, as a text to type needs it.
                if (c == '"' && line[i] == '\\' && i + 1 < end && (line[i + 1] == '"' || line[i + 1] == '\\'))
                    ++i;
                word += line[i++];
            }
            if (i == end) {
                error = std::string("the quote ") + c + " is not closed";
                return false;
            }
            ++i;
        }
        words.push_back(word);
    }
}

// Reads the options of the command line and of the scripts it names, in their order, into one plan.
class OptionReader {
  public:
    explicit OptionReader(RunPlan& plan) : plan(plan) {}

    // One option and its values; `origin` is "FILE:LINE" for a script's line, empty for the command line.
    bool take(const CommandOption& option, const std::vector<std::string>& values, const std::string& origin,
              std::string& error) {
        std::string value;
        // No blank is put while the text is still empty: the values "" and "50" give "50", in
        // which takeWaitPc finds no blank and which it refuses.
        for (const std::string& each : values)
            value += (value.empty() ? "" : " ") + each;
        const std::string name = option.name;
        // Returns before the check of settings given twice: a script is no setting itself, and its
        // lines come through this method one by one.
        if (option.take == nullptr) return readScript(value, error); // --script
        // The number of steps before and after the call tells a step from a set-up option, and
        // which steps are new and have to be labelled.
        const size_t steps = plan.steps.size();
        if (!option.take(value, plan, error)) return false;
        for (size_t i = steps; i < plan.steps.size(); ++i) {
            // "--frames" becomes "frames", the name a script uses. armBreakStep puts the dashes
            // back and adds the value to show the option that armed an entry.
            plan.steps[i].name = name.substr(2);
            plan.steps[i].value = value;
            plan.steps[i].origin = origin;
        }
        if (plan.steps.size() != steps || name == "--help" || name == "--version") return true;
        // No step: a set-up option, which may be given once.
        const std::string setting = settingOf(name, value);
        // One reader serves the command line and its scripts, so a setting made in one is found
        // from the other. The option's value has already been written into the plan at this point;
        // returning false below is what keeps it from being used.
        const auto given = std::find_if(settingsGiven.begin(), settingsGiven.end(),
                                        [&](const auto& entry) { return entry.first == setting; });
        if (given != settingsGiven.end()) {
            const std::string& first = given->second;
            // After --tape, a --tape-writable has the same setting under another name, and both
            // names are given. The same field set twice by --option has one name, and the message
            // gives the setting: "--option joysticks may be given only once".
            error = first == name ? setting + " may be given only once"
                                  : name + " and " + first + " set the same thing: give only one";
            return false;
        }
        settingsGiven.emplace_back(setting, name);
        return true;
    }

  private:
    // Each line a step: its name without the dashes, then its values; '#' begins a comment.
    bool readScript(const std::string& path, std::string& error) {
        if (path.empty()) return badValue("--script", path, "a file name", error);
        // The depth counts the scripts being read at this moment, not those read so far: eight may
        // be nested, and a ninth is refused before its file is opened. Without the limit, a script
        // that names itself would never end.
        if (depth == deepestScript) {
            error = "scripts run scripts more than " + std::to_string(deepestScript) + " deep at \"" + path +
                    "\" (does one run itself?)";
            return false;
        }
        std::string text;
        if (!readScriptFile(path, text, error)) return false;
        // Taken back below once the script is read, so that scripts run one after the other do not
        // add up. A failure returns without doing so, as it ends the whole reading.
        ++depth;
        size_t start = 0;
        // A newline at the end of the text does not begin another line: "reset\n" has 6
        // characters, the next start is 6, and the loop ends. An empty text is read once as an
        // empty first line, which is accepted.
        for (int line = 1; start < text.size() || line == 1; ++line) {
            // A last line without a newline ends at the end of the text: the search then gives
            // npos, which std::min replaces by the size.
            const size_t end = std::min(text.find('\n', start), text.size());
            const std::string origin = path + ":" + std::to_string(line);
            const bool taken = takeScriptLine(text.substr(start, end - start), origin, error);
            if (!taken) {
                // A script run by this one has named its own line already: both are said.
                if (!error.empty()) error = origin + ": " + error;
                return false;
            }
            start = end + 1;
        }
        --depth;
        return true;
    }

    // Handles one line and leaves the place out of its message, as readScript puts FILE:LINE
    // before it.
    bool takeScriptLine(const std::string& line, const std::string& origin, std::string& error) {
        std::vector<std::string> words;
        if (!splitScriptLine(line, words, error)) return false;
        if (words.empty()) return true;
        const std::string& name = words[0];
        // Caught before the lookup, which would search for "----frames" and could only call the
        // step unknown.
        if (name.rfind("--", 0) == 0) {
            error = "write the step without its dashes: " + name.substr(2);
            return false;
        }
        const CommandOption* option = findCommandOption("--" + name);
        if (option == nullptr) {
            error = "unknown step \"" + name + "\" (--help lists them, to be written without the dashes)";
            return false;
        }
        const size_t wanted = valueCount(*option);
        // The number has to be exact here, since a line holds one option. On the command line only
        // too few can be noticed: a word too many is read as the next option.
        if (words.size() - 1 != wanted) {
            error = wanted == 0                 ? name + " takes no value"
                    : words.size() - 1 < wanted ? name + " needs " + valuesNamed(*option)
                                                : name + " takes only " + valuesNamed(*option, "one");
            return false;
        }
        // For a line that names another script, this leads back to readScript one level deeper.
        // The path is passed on as written, without being joined to the folder of the script that
        // names it.
        return take(*option, std::vector<std::string>(words.begin() + 1, words.end()), origin, error);
    }

    // A reference to the caller's plan, which has to outlive the reader.
    RunPlan& plan;
    std::vector<std::pair<std::string, std::string>> settingsGiven; // what was set, and by which option
    int depth = 0;
};

} // namespace

bool parseCommandLine(int argc, char** argv, RunPlan& plan, std::string& error) {
    // Done before the loop, so that an address may be given by name even by an option that stands
    // before --symbols.
    if (!readSymbolsFirst(argc, argv, error)) return false;
    OptionReader reader(plan);
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const CommandOption* option = findCommandOption(name);
        if (option == nullptr) {
            error = "unknown option \"" + name + "\" (--help lists them)";
            return false;
        }
        const size_t wanted = valueCount(*option);
        // The arguments left after this one: in "--wait-pc 2400" with nothing after it, argc is 3
        // and i is 1, which leaves 1 where 2 are wanted.
        if (size_t(argc - 1 - i) < wanted) {
            error = name + " needs " + valuesNamed(*option);
            return false;
        }
        // Taken whatever they look like, dashes included: "--type --help" types the text --help
        // and does not show the list.
        const std::vector<std::string> values(argv + i + 1, argv + i + 1 + wanted);
        // Passes over the values; the loop's own step then goes on to the next option.
        i += int(wanted);
        if (!reader.take(*option, values, {}, error)) return false;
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
        "  2  a bad option, a file that cannot be read or written, a medium that is refused, or a\n"
        "     step that cannot be done (--rewind with no state kept, typing the machine stopped)\n"
        "  3  the machine stopped on an invalid opcode (--option stopOnInvalidOpcode=1)\n"
        "  4  an expectation failed (--expect-screenshot, --expect-memory, --wait-pc), or the\n"
        "     steps ended before the program stored anything at the --exit-port\n"
        "  N  with --exit-port, the value the program stored there\n"
        "  128+N  signal N ended the run\n\n";
    // The list comes from the table, so a new entry there appears in the help by itself. The exit
    // statuses above are plain text and have to be kept up by hand.
    for (const CommandOption& option : commandOptions) {
        std::string left = std::string("  ") + option.name;
        if (option.valueName) left += std::string(" ") + option.valueName;
        // Lines up the help: "  --frames N" has 12 characters and gets 20 blanks. A longer name is
        // left as it is, and the single blank added below still parts it from its help.
        if (left.size() < 32) left.resize(32, ' ');
        text += left + " " + option.help + "\n";
    }
    return text;
}
