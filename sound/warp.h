#pragma once
// Warp: the machine runs as fast as the host allows instead of at the pace of the sound output, for
// the minutes a tape takes to load. Each timer tick then runs buffers of samples for most of the tick
// and leaves the rest to the window, so that it stays responsive; the samples are not played (the sound
// is muted), frames are left out so that about 50 pictures a second reach the host, and the speed
// reached is measured and shown on the status bar. Leaving warp gives the pacing back as it was: the
// sound device's queue (or the clock's) has run dry meanwhile and fills again from the next tick.

#include <cstdint>

extern int warpOn; // 1 while the machine runs as fast as it can

// Warp on (1) or off (0); the speed on the status bar goes with it.
void setWarp(int on);
// One timer tick in warp (the emulation step calls it instead of filling a buffer for the device).
void warpStep();
// The speed reached, in times real time, as last measured; 0 before a measure and outside warp.
double warpSpeed();
