#pragma once
// A plain 64 KiB memory behind the processor's entry points, with a record of every access.

#include <cstdint>
#include <vector>

struct MemoryAccess {
    int address;
    int value;
    bool write;
};

extern uint8_t flatMemory[0x10000];
extern std::vector<MemoryAccess> flatMemoryAccesses; // filled while recording is on
extern bool flatMemoryRecording;

// Clears the memory and the record and installs it as readByte / peekByte / writeByte.
void installFlatMemory();
// Copies bytes into the memory at an address (wrapping at 64 KiB).
void loadFlatMemory(int address, std::initializer_list<int> bytes);
