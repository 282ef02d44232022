#pragma once
// What the command line asks for: the set-up before the machine starts, then the steps in their order,
// and the state the steps share while they run.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "persist/option_fields.h"
#include "persist/replace_file.h"
#include "persist/wav_recording.h"
#include "ui/breakpoints.h"

struct RunState;
struct Step;

// The runner's exit statuses.
enum ExitStatus : int {
    exitSuccess = 0,           // every step ran
    exitMediaNotSaved = 1,     // a medium could not be written back at exit, and nothing else failed
    exitBadRun = 2,            // a bad option, a file that cannot be read or written, a refused medium, or a
                               // step that cannot be done (--rewind with nothing kept, typing stopped)
    exitInvalidOpcode = 3,     // the machine stopped on an invalid opcode (stopOnInvalidOpcode)
    exitExpectationFailed = 4, // an expectation step found something else than it expected
    exitSignalBase = 128,      // + the signal that ended the run
};

// Runs one step; false with a one-line reason when it failed (an empty reason: already told).
using StepFunction = bool (*)(const Step& step, RunState& state, std::string& error);

struct Step {
    StepFunction run = nullptr;
    std::string text;        // a file, a text to type, the bytes an expectation wants
    int64_t number = 0;      // frames, a key code, a tape position, a joystick action, rewind samples
    int first = 0, last = 0; // address range of a dump; first: the --until-pc, --wait-pc or
                             // --expect-memory address, a joystick change
    Breakpoint breakpoint;   // the entry of a --break or --watch
    // As the user gave it, for the messages and the report: the option's name without its dashes, its
    // values (blank-separated), and "FILE:LINE" for a step read from a script (empty: the command line).
    std::string name, value, origin;
};

// Named facts a step or the run tells the report, in the order told.
struct ReportFact {
    std::string name;
    std::variant<bool, int64_t, std::string> value;
};
using ReportFacts = std::vector<ReportFact>;

struct Setup {
    std::string systemRomFile;
    std::string controllerRomFile;
    std::string settingsFile;
    std::string tapeFile;      // --tape or --tape-writable
    bool tapeWritable = false; // the tape stays writable after every hard reset
    std::string cartridgeFile;
    std::string sdFile;        // --sd: the card image, created when missing, written back at exit
    std::string diskFile;      // --disk or --disk-writable
    bool diskWritable = false; // writes allowed; the protection survives hard resets
    int controller = -1;       // -1: as the options have it
    std::vector<std::pair<const OptionField*, int32_t>> assignments; // --option, in their order
};

struct RunPlan {
    Setup setup;
    std::vector<Step> steps;
    bool realtime = false;
    bool bench = false;
    bool help = false;
    bool version = false;
    std::string reportFile; // where the report goes at exit; empty: none asked for
    int exitPort = -1;      // the address a store to which ends the run; -1: none
};

struct RunState {
    bool realtime = false;
    bool tapeWritable = false;
    // In thousandths of a cycle: the time asked for by the frames steps so far, and the time passed (the
    // cycles run, plus the sample periods the machine could not run).
    int64_t target = 0;
    int64_t passed = 0;
    int64_t samplesProduced = 0;
    int64_t pacingStart = 0; // clock reading at the first sample, for --realtime
    WavRecording recording;  // written as it is made, from --audio on
    std::string audioFile;
    FileReplacement trace; // open while --trace is in force; takes its name when it ends
    std::string tracePath;
    int untilPc = -1; // the address of --until-pc for the next --frames; -1: none
    bool untilReached = false;
    // Set by the step being run (both are cleared before it): the status its failure calls for, when
    // not exitBadRun, and what it has to tell the report (an expectation's result first says "passed").
    int failureStatus = exitBadRun;
    ReportFacts facts;
    // --break and --watch for the next --frames, in their order, each as given ("--break C057:A == $41"),
    // and the one that fired during it.
    std::vector<Breakpoint> breaks;
    std::vector<std::string> breakOptions;
    BreakHit breakHit;
    bool breakFired = false;
};
