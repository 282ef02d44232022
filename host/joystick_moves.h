#pragma once
// When a host joystick's move is worth telling the machine: a stick trembles, so a position within
// joystickMovementThreshold (of 0..65535, either way) of the one last reported is left out, unless it
// must be exact (a cross or hat, a joystick let go or unplugged). The same rule for every host's
// joysticks.

#include <cstdlib>

constexpr int joystickMovementThreshold = 2000;

inline bool joystickMoveToReport(int x, int y, int reportedX, int reportedY, bool exact) {
    if (x == reportedX && y == reportedY) return false;
    return exact || std::abs(x - reportedX) >= joystickMovementThreshold ||
           std::abs(y - reportedY) >= joystickMovementThreshold;
}
