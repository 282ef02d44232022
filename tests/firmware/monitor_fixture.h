#pragma once
// The machine in this process, started on its built-in firmware and waiting at the line editor's
// prompt. Small programs placed in RAM call the monitor as MO5 programs do (SWI and a code byte), and
// the tests read back the registers, the monitor page, the screen memory and the devices.

#include <cstdint>
#include <vector>

#include "tests/support/folder_test.h"

// The registers a program hands over or gets back.
struct Registers {
    int a = 0, b = 0, x = 0, y = 0;
    int u = 0x1234, dp = 0x5A;
    int cc = 0x50; // the interrupts masked unless a case says otherwise
};

// What a run of a program gave: the registers, and whether it got to its end.
struct Outcome {
    Registers out;
    bool returned = false;
    int64_t cycles = 0;
};

// Addresses of the monitor page that the tests read.
namespace page {
constexpr int status = 0x2019, row = 0x201B, column = 0x201C, windowTop = 0x201E, windowBottom = 0x2020;
constexpr int forme = 0x2029, attributes = 0x202A, colour = 0x202B, itcmpt = 0x2031;
constexpr int plotX = 0x2032, plotY = 0x2034, chdraw = 0x2036, key = 0x2037;
constexpr int tempo = 0x2039, duree = 0x203B, timbre = 0x203D, octave = 0x203E;
constexpr int printerOperation = 0x2042, printerStatus = 0x2043;
constexpr int diskOperation = 0x2048, diskUnit = 0x2049, diskTrack = 0x204A, diskSector = 0x204C;
constexpr int diskStatus = 0x204E, diskBuffer = 0x204F;
constexpr int swi1pt = 0x205E, timept = 0x2061, irqpt = 0x2064, simul = 0x206A;
constexpr int useraf = 0x2070, genptr = 0x2073, latclv = 0x2076, dkflg = 0x2080;
constexpr int frames = 0x2027; // the firmware's own frame counter, a big-endian word
} // namespace page

class MonitorTest : public FolderTest {
  public:
    void SetUp() override;
    void TearDown() override;

    static void runFrames(int frames);
    // The processor left in a loop of a program's own (BRA * at 0x3F00, the interrupts on), so that
    // frames run the frame interrupt and nothing else: the line editor takes no key then.
    static void idle();
    // Runs `code` placed at `at`, with S at 0x9F00, until the processor stands at `at` + size with S
    // back there, or `maxCycles` have passed.
    static Outcome run(int at, const std::vector<uint8_t>& code, const Registers& in,
                       int64_t maxCycles = 200000);
    // SWI, then `code`: the monitor call, made from 0x3000.
    static Outcome call(int code, const Registers& in = {}, int64_t maxCycles = 200000);

    static void poke(int address, const std::vector<uint8_t>& bytes);
    static void pokeWord(int address, int word);
    static int peek(int address);
    static int peekWord(int address);
    // A byte of the video memory, whatever plane is selected: the form plane (pixels) or the colour plane.
    static int formByte(int offset);
    static int colourByte(int offset);
    // The 8 form bytes of a text cell, from its top line, and the glyph of character c in the font
    // GENPTR points at, in the same order.
    static std::vector<int> cellForm(int row, int column);
    static std::vector<int> cellColours(int row, int column);
    static std::vector<int> glyph(int c);
};

// The bytes of a text, for PUTC.
std::vector<uint8_t> bytesOf(const char* text);
