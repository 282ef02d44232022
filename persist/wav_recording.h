#pragma once
// A sound recording written as it is made: a WAV file of 22050 Hz, 8-bit unsigned, mono samples. The
// samples go to the file as they come, through the file replacement (persist/replace_file.h), so that a
// recording of any length needs no memory, and the old file of that name stays whole until the recording
// is finished; the header's sizes are written then.

#include <cstddef>
#include <cstdint>
#include <string>

#include "persist/replace_file.h"

// The most sample bytes a WAV file holds: its RIFF sizes are 32-bit (about 54 hours at 22050 Hz).
constexpr uint64_t largestWavData = 0xFFFFFFFFu - 44;

class WavRecording {
  public:
    // `largestData`: the samples kept; those that come after are dropped, and cut() says so.
    explicit WavRecording(uint64_t largestData = largestWavData) : limit(largestData) {}

    // Checks and opens the file as the file replacement does; nothing is recorded unless written.
    ReplaceResult start(const std::string& path);
    bool recording() const { return file.isOpen(); }
    void add(const uint8_t* samples, size_t count);
    uint64_t samplesKept() const { return kept; }
    bool cut() const { return dropped; }
    // Writes the header's sizes and gives the file its place; failed (errno set) when it could not be
    // written whole, the old file then being as it was.
    ReplaceResult finish();

  private:
    FileReplacement file;
    uint64_t limit;
    uint64_t kept = 0;
    bool dropped = false;
};
