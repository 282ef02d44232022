#pragma once
// What every fuzz target shares. A target reads its input as the outside data of one loader (a file
// the user gives, a text, a command line) and drives the code behind it; the machine it drives is the
// program's own, with its global state.
//
// Contract: startInput() at the start of every input puts the machine's state back as at start-up
// (tests/support/machine_state.h), installs the scripted host (every box answers OK, no file dialog
// answers), and empties the target's scratch folder: a fresh folder of the process's own under the
// system's temporary folder, which is also the current directory, the start folder and the only folder
// firmware is looked for in. Nothing a target does names a path outside it; the folder goes when the
// process ends normally.
//
// Each target also gives its seeds (fuzzSeeds): inputs made by the program's own writers and the tests'
// builders, which reach deep into its loader from the first run. With VEXMIR_FUZZ_WRITE_SEEDS set to a
// folder, a fuzzing build writes them there and stops instead of fuzzing.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

using FuzzBytes = std::vector<uint8_t>;

struct FuzzSeed {
    std::string name; // a file name, unique in the target
    FuzzBytes bytes;
};

// Defined by each target.
std::vector<FuzzSeed> fuzzSeeds();
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// The machine as at start-up, the scratch folder empty.
void startInput();
// The scratch folder, ending with '/'.
const std::string& scratchFolder();
std::string scratchPath(const std::string& name);
// Writes a whole file in the scratch folder.
void writeScratchFile(const std::string& name, const uint8_t* bytes, size_t size);
void writeScratchFile(const std::string& name, const FuzzBytes& bytes);
// The bytes of a file of the scratch folder; empty when there is none.
FuzzBytes readScratchFile(const std::string& name);

// Runs the machine for about `cycles` processor cycles at most, as the sound pacing would, even when a
// program paused it or loops on opcodes that cost nothing.
void runMachineFor(int cycles);

// Reads an input's bytes in order as a target's choices; past the end every choice is 0.
class FuzzReader {
  public:
    FuzzReader(const uint8_t* data, size_t size) : at(data), end(data + size) {}
    bool more() const { return at < end; }
    size_t left() const { return size_t(end - at); }
    int byte() { return at < end ? *at++ : 0; }
    // 0..n-1.
    int below(int n) { return byte() % n; }
    // Two bytes, the first the high one.
    int word() { return byte() << 8 | byte(); }
    bool flag() { return byte() & 1; }
    // The next `n` bytes (fewer at the end).
    FuzzBytes bytes(size_t n);
    FuzzBytes rest() { return bytes(left()); }

  private:
    const uint8_t* at;
    const uint8_t* end;
};

// The parts one after the other: the inputs of the seeds, most of them a few bytes of choices and a file.
FuzzBytes joined(std::initializer_list<FuzzBytes> parts);
// The bytes of a text.
FuzzBytes bytesOf(std::string_view text);

// A K7 tape holding one MO5 file of each kind, as the monitor writes them (seeds of several targets).
FuzzBytes sampleTape();
