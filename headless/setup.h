#pragma once
// Making the machine ready before its first hard reset: defaults, the named settings file, the options
// and firmware files of the command line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "headless/run_plan.h"

// False with a one-line reason (empty: already told) when a file named cannot be used.
bool setUpMachine(const Setup& setup, std::string& error);

// After the first hard reset: false with a one-line reason when a medium named on the command line was
// refused by its mount (too large, empty, made for another machine).
bool checkMountedMedia(const Setup& setup, std::string& error);

// Why a file named on the command line cannot be read, in words; empty when it can.
std::string unreadableReason(const std::string& path);
// Why `path`, which names no regular file, cannot be read or written: "it is a folder", or "not a
// regular file" (a FIFO, a device).
std::string notRegularReason(const std::string& path);
// The whole content of a file named on the command line (a script, a reference picture), when it holds
// at most `largest` bytes (whole MiB); empty when it was read, else why not in words ("no such file", "it
// is larger than 1 MiB").
std::string readNamedFile(const std::string& path, size_t largest, std::vector<uint8_t>& bytes);
