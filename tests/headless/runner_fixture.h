#pragma once
// Runs the built vexmir-run in a fresh temporary folder and collects what it said.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/folder_test.h"
#include "tests/support/launch_runner.h"

class RunnerTest : public FolderTest {
  protected:
    // Starts the runner with these arguments in the temporary folder, with a home and a data folder
    // of its own there, so that no firmware file of this machine's user is found.
    RunResult run(const std::vector<std::string>& arguments) const {
        return launchRunner(VEXMIR_RUN, folder, arguments);
    }
};
