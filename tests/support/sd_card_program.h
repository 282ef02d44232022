#pragma once
// A small MO5 program that drives an SD card bit by bit through one of its two interfaces, as MO5 card
// software does: it presents a bit on the card's data line, reads the card's bit back, raises the clock
// and lowers it again, eight times a byte. It wakes the card with ten idle bytes, sends CMD0, then
// CMD55 and ACMD41, reads block 2 (card offset 1024, the first block of the image) into 0x3000..0x31FF,
// and writes that block back, each byte complemented, to card offset 1536 (image offset 512), waiting
// for the card to be ready again. The answers go to memory (SdProgramResults); then it reads a byte
// through the tape routine 0xF181, which with an empty tape in the recorder says that the tape's end is
// reached (a line the runner's tests can wait for), and loops.

#include <cstdint>
#include <vector>

enum class SdInterface { sdvan, sdvant };

// Where the program keeps what it found.
struct SdProgramResults {
    static constexpr int resetAnswer = 0x2001; // R1 of CMD0: 0x01
    static constexpr int initAnswer = 0x2002;  // R1 of ACMD41: 0x00 with a card, 0x01 without
    static constexpr int readAnswer = 0x2003;  // R1 of CMD17
    static constexpr int writeAnswer = 0x2004; // R1 of CMD24
    static constexpr int done = 0x2005;        // 1 once the written block is taken
    static constexpr int blockRead = 0x3000;   // the 512 bytes read
};

constexpr int sdProgramAddress = 0xE000;
// Enough cycles for the whole program, with room to spare.
constexpr int sdProgramCycles = 1'500'000;

// The program's bytes, to be placed at sdProgramAddress, driving the card through `interface`.
std::vector<uint8_t> sdCardProgram(SdInterface interface);
