/*
 * Starts the one global machine on its built-in firmware before each test and runs small
 * machine-code programs on it. Programs go into memory through poke, registers are set directly in
 * the shared cpu, and the processor is stepped until it stands just past the program with its
 * stack level again. Results come back in the Outcome, through readByte, or straight from ram for
 * the two video planes.
 */
#include "monitor_fixture.h"

#include <cstring>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "machine/run_loop.h"
#include "tests/support/machine_state.h"

namespace {
constexpr int programStack = 0x9F00;
constexpr int callAt = 0x3000;
constexpr int formPlaneInRam = 0x2000;
} // namespace

void MonitorTest::SetUp() {
    FolderTest::SetUp();
    enterMachineFolder(folder); // an empty folder: no mo5.rom anywhere, the built-in firmware runs
    hardReset();
    runFrames(40); // the title, the introduction and the prompt
    // As a program started from the prompt finds it: TIMEPT the system's (the line editor keeps its
    // keys through it while it waits).
    poke(page::timept + 2, {0});
}

void MonitorTest::TearDown() {
    leaveMachineFolder();
}

void MonitorTest::runFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        runCycles(19968);
}

void MonitorTest::idle() {
    poke(0x3F00, {0x20, 0xFE});
    cpu.PC = 0x3F00;
    cpu.S = programStack;
    cpu.CC = 0;
}

Outcome MonitorTest::run(int at, const std::vector<uint8_t>& code, const Registers& in, int64_t maxCycles) {
    poke(at, code);
    cpu.A = in.a;
    cpu.B = in.b;
    cpu.X = in.x;
    cpu.Y = in.y;
    cpu.U = in.u;
    cpu.DP = in.dp;
    cpu.CC = in.cc;
    cpu.S = programStack;
    cpu.PC = at;
    const int end = at + int(code.size());
    Outcome outcome;
    // S is compared as well as PC: inside a subroutine or an interrupt handler S is below 0x9F00,
    // so such code passing through `end` does not stop the run. Empty code ends at once, with 0
    // cycles.
    while (outcome.cycles < maxCycles && !(cpu.PC == end && cpu.S == programStack))
        outcome.cycles += runCycles(1);
    outcome.returned = cpu.PC == end && cpu.S == programStack;
    outcome.out = {cpu.A, cpu.B, cpu.X, cpu.Y, cpu.U, cpu.DP, cpu.CC};
    return outcome;
}

Outcome MonitorTest::call(int code, const Registers& in, int64_t maxCycles) {
    return run(callAt, {0x3F, uint8_t(code)}, in, maxCycles);
}

void MonitorTest::poke(int address, const std::vector<uint8_t>& bytes) {
    for (const uint8_t b : bytes)
        writeByte(address++, b);
}

void MonitorTest::pokeWord(int address, int word) {
    poke(address, {uint8_t(word >> 8), uint8_t(word)});
}

int MonitorTest::peek(int address) {
    return readByte(address);
}

int MonitorTest::peekWord(int address) {
    return readByte(address) << 8 | readByte(address + 1);
}

int MonitorTest::formByte(int offset) {
    return ram[formPlaneInRam + offset];
}

int MonitorTest::colourByte(int offset) {
    return ram[offset];
}

std::vector<int> MonitorTest::cellForm(int row, int column) {
    std::vector<int> bytes;
    // A line is 40 bytes and a text row is 8 lines, 320 bytes: row 5, column 10 starts at offset
    // 1610.
    for (int line = 0; line < 8; ++line)
        bytes.push_back(formByte(row * 320 + line * 40 + column));
    return bytes;
}

std::vector<int> MonitorTest::cellColours(int row, int column) {
    std::vector<int> bytes;
    for (int line = 0; line < 8; ++line)
        bytes.push_back(colourByte(row * 320 + line * 40 + column));
    return bytes;
}

std::vector<int> MonitorTest::glyph(int c) {
    // Fonts are stored from the character's bottom line up.
    const int at = peekWord(page::genptr) + (c - 0x20) * 8;
    // 'A' is 0x21 characters into the font, so its bytes start at 264. Reading from byte 7 down to
    // 0 gives the order cellForm uses.
    std::vector<int> lines;
    for (int line = 7; line >= 0; --line)
        lines.push_back(readByte(at + line));
    return lines;
}

std::vector<uint8_t> bytesOf(const char* text) {
    // The text ends at its first 0 byte, so code 0 cannot be sent this way.
    return std::vector<uint8_t>(text, text + std::strlen(text));
}
