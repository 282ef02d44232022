#pragma once
// A program for 0xE000 whose pictures show when each frame interrupt came and where the beam was: it
// waits in CWAI, and its frame interrupt (at beamProgramIrq) counts the frames at 0x2100..0x2101,
// stores the count's low byte into the colour plane at the count, waits about 125 lines and then gives
// the border a colour of the count, in the middle of a line of the picture. A frame interrupt missed,
// or a beam moved, changes every picture after it.

#include <cstdint>
#include <vector>

extern const std::vector<uint8_t> beamProgram;
constexpr int beamProgramIrq = 0xE01E;
// The RTI just after the border's store.
constexpr int beamProgramReturn = 0xE03B;
