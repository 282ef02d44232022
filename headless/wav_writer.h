#pragma once
// The runner's sound recording: a WAV file of 22050 Hz, 8-bit unsigned, mono samples.

#include <cstdint>
#include <string>
#include <vector>

// The whole file for these samples.
std::vector<uint8_t> encodeWav(const std::vector<uint8_t>& samples);
// Writes the file through a temporary file beside `path`; false when it could not be written.
bool writeWav(const std::string& path, const std::vector<uint8_t>& samples);
