#pragma once
// The steps of a run, each as the desktop program's command would do it, without boxes.

#include <string>
#include <vector>

#include "headless/run_plan.h"
#include "persist/replace_file.h"

constexpr int64_t maxFramesPerStep = 100000000; // about 23 days of emulated time
constexpr int64_t tapeEnd = -1;                 // --tape-position end

bool runFramesStep(const Step& step, RunState& state, std::string& error);
// The time of `frames` frames with their sound, as --frames runs it: it ends early when the run must
// stop or the --until-pc address is reached.
void runFrames(RunState& state, int64_t frames);
bool pressKeyStep(const Step& step, RunState& state, std::string& error);
bool releaseKeyStep(const Step& step, RunState& state, std::string& error);
bool tapePositionStep(const Step& step, RunState& state, std::string& error);
// Type a text by keyboard simulation (the step's text, with "\n" for a carriage return) or the text
// file the step names, to its end, then go on.
bool typeTextStep(const Step& step, RunState& state, std::string& error);
bool typeFileStep(const Step& step, RunState& state, std::string& error);
// What the keyboard simulation holds, typed to its end as it stands; false with the reason when the
// typing stopped.
bool typeLoadedText(std::string& error);
// Starts the program of the media mounted as the desktop starts that of the files it opens: the
// command a tape needs typed by keyboard simulation, nothing for a cartridge or a disk, which start by
// themselves at a hard reset. Prints what it typed.
bool autostartStep(const Step& step, RunState& state, std::string& error);
// Push or let go a joystick direction or fire (the step's number is the action, `first` 0 to press).
bool joystickStep(const Step& step, RunState& state, std::string& error);
bool screenshotStep(const Step& step, RunState& state, std::string& error);
bool startRecordingStep(const Step& step, RunState& state, std::string& error);
bool dumpStep(const Step& step, RunState& state, std::string& error);
bool saveSnapshotStep(const Step& step, RunState& state, std::string& error);
bool loadSnapshotStep(const Step& step, RunState& state, std::string& error);
bool rewindStep(const Step& step, RunState& state, std::string& error);
bool hardResetStep(const Step& step, RunState& state, std::string& error);
bool programResetStep(const Step& step, RunState& state, std::string& error);

// Why an output file could not be written or opened, in words: a folder or not a regular file,
// read-only, or the system's reason, from errno.
std::string notWrittenReason(const std::string& path, ReplaceResult why);
// The line for it: "cannot write the KIND file "PATH": why".
std::string cannotWrite(const char* kind, const std::string& path, ReplaceResult why);

// What is left to do at exit, done whatever happened before: the media written back and the recording
// written. Adds a one-line reason to `errors` for each that failed; returns the exit status they call
// for (exitSuccess, exitMediaNotSaved, or exitBadRun for the recording).
int finishRun(RunState& state, std::vector<std::string>& errors);
