#include "input/keyboard_simulation.h"

std::string simulationFile;
