#pragma once
// Typing text into the MO5 from the clipboard or a text file.

#include <string>

// The text file the simulation types, as last chosen in its file dialog (empty: none chosen yet).
extern std::string simulationFile;
