#pragma once
// The steps of a run, each as the desktop program's command would do it, without boxes.

#include <string>

#include "headless/run_plan.h"

constexpr int64_t maxFramesPerStep = 100000000; // about 23 days of emulated time

bool runFramesStep(const Step& step, RunState& state, std::string& error);
bool pressKeyStep(const Step& step, RunState& state, std::string& error);
bool releaseKeyStep(const Step& step, RunState& state, std::string& error);
bool screenshotStep(const Step& step, RunState& state, std::string& error);
bool startRecordingStep(const Step& step, RunState& state, std::string& error);
bool dumpStep(const Step& step, RunState& state, std::string& error);
bool hardResetStep(const Step& step, RunState& state, std::string& error);
bool programResetStep(const Step& step, RunState& state, std::string& error);

// What is left to do at exit: the recording written; false with a one-line reason.
bool finishRun(RunState& state, std::string& error);
