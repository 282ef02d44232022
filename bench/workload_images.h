#pragma once
// System images written for measuring the machine: 16 KiB images for 0xC000..0xFFFF, each a small
// program that runs forever from the reset vector. The benchmarks run them in the process; the tools
// beside them write them to files for vexmir-run.

#include <cstdint>
#include <string_view>
#include <vector>

// Keeps filling both video planes (the plane chosen through the system PIA) and takes the frame
// interrupt, which it acknowledges by reading the keyboard port: every frame is drawn anew.
std::vector<uint8_t> videoProgramImage();
// The mix ordinary programs make: 8- and 16-bit arithmetic, indexed loads and stores, MUL, subroutine
// calls, pushes and pulls on both stacks, conditional branches, the direct page at 0x2000, all in the
// user RAM. The frame interrupt stays masked, as it is from reset, and the picture never changes.
std::vector<uint8_t> mixedProgramImage();

// Where the programs run: the first instruction after their start-up code, and the end of their loop.
constexpr int videoProgramLoop = 0xE00E, videoProgramEnd = 0xE030;
constexpr int mixedProgramLoop = 0xE10B, mixedProgramEnd = 0xE14A;

// The image of a workload by its name ("video", "mixed"); empty for another name.
std::vector<uint8_t> workloadImage(std::string_view name);
