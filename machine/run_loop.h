#pragma once
// The heart beat: runs whole processor steps for a budget of cycles, keeps the beam position, draws the
// picture as the beam passes, presents each frame and raises the frame interrupt.

// Runs steps until at least `budget` cycles have run and returns the cycles actually run. Returns early
// (possibly 0) while the emulation is paused, except that a budget of exactly 1 is a single step and runs.
int runCycles(int budget);
