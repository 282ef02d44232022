#pragma once
// The renderer driven by the real run loop: a processor executing NOPs (2 cycles each) from a flat
// memory moves the beam, while the picture comes from the MO5 video planes in `ram`.

#include <gtest/gtest.h>

#include <cstdint>

#include "machine/clock.h"

class VideoTest : public ::testing::Test {
  protected:
    void SetUp() override;

    // Runs the beam forward by `cycles` (even) processor cycles.
    static void runBeam(int cycles);
    // Runs the beam to a line and cycle of the current frame, or of the next one when already past it.
    static void runBeamTo(int line, int cycle);

    static uint32_t pixel(int row, int x);
    static uint32_t colour(int index);
    // True when pixels [first, last] of a frame row all have `value`.
    static bool rowSpanIs(int row, int first, int last, uint32_t value);
};

// MO5 video memory: colour and form byte `n` of MO5 line `y`.
uint8_t& colourByte(int y, int n);
uint8_t& formByte(int y, int n);
