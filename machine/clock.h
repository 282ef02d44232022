#pragma once
// Where the beam is: 64 processor cycles a scan line, 312 lines a frame. The renderer's position in the
// frame picture and the sound accumulation of the current run-loop call live beside it.

#include <cstdint>

constexpr int cyclesPerLine = 64;
constexpr int linesPerFrame = 312;
constexpr int cyclesPerFrame = cyclesPerLine * linesPerFrame; // 19968
constexpr int firstTopBorderLine = 48;                        // lines 48..55: top border
constexpr int firstActiveLine = 56;                           // lines 56..255: the 200 MO5 lines
constexpr int firstBottomBorderLine = 256;                    // lines 256..263: bottom border
constexpr int pictureLines = 216;                             // lines 48..263 carry a picture

struct MachineClock {
    int32_t cycleInLine;      // 0..63 between two steps
    int32_t line;             // 0..311
    int32_t columnsDrawn;     // 16-pixel columns of the current line already rendered, 0..42
    int32_t videoOffset;      // next video byte to render, 0..8000
    int32_t outputCursor;     // index in framePicture of the next rendered pixel
    int32_t soundAccumulator; // sum of cycles x sound level over the steps of the current runCycles call
};

extern MachineClock machineClock;
