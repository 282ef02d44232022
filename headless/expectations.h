#pragma once
// The steps that check what the machine did, so that a script can fail a test: the picture, bytes of
// memory, an address the processor must come to. A failed expectation ends the run with status 4 and
// one line saying what was found instead; its result, passed or not, goes to the report.

#include <string>

#include "headless/run_plan.h"

// --expect-screenshot REF: the frame picture, in the screenshot size the reference has, must be the
// reference (a BMP or a PNG) pixel for pixel. Otherwise the differing pixels are counted, the first (from
// the top left, row by row) is named with both colours, and REF's file name followed by ".diff.png" is
// written in the current folder: the picture dimmed to grey with every differing pixel in red. A
// reference that cannot be read, or whose size is none of a screenshot, fails the run with status 2.
bool expectScreenshotStep(const Step& step, RunState& state, std::string& error);
// --expect-memory ADDR=HEXBYTES: the bytes from `first` on must be the step's text, read as --dump reads
// them (without a read's effects); the first that differs is named with both values.
bool expectMemoryStep(const Step& step, RunState& state, std::string& error);
// --wait-pc ADDR FRAMES: runs until the processor is about to execute `first`, at most `number` frames.
// A run stopped on the way (a signal, the exit port) is no failure of the step: the run says why it
// ended.
bool waitPcStep(const Step& step, RunState& state, std::string& error);

// The name of the picture marking the differences from the reference `reference`.
std::string differencePictureName(const std::string& reference);
