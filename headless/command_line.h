#pragma once
// The runner's command line: one table row per option.

#include <string>

#include "headless/run_plan.h"

// Reads the arguments into a plan; false with a one-line reason for an unknown option, a missing
// value or a bad value.
bool parseCommandLine(int argc, char** argv, RunPlan& plan, std::string& error);
// The options and what they do, for --help.
std::string usageText();
