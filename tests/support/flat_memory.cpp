/*
 * Backs the processor's memory entry points with one 64 KiB array and logs reads and writes while
 * the recording flag is set. Installing clears the array and switches recording off, so a test
 * installs first, then loads its bytes and turns recording on.
 */
#include "flat_memory.h"

#include <cstring>

#include "cpu/memory_map.h"

uint8_t flatMemory[0x10000];
std::vector<MemoryAccess> flatMemoryAccesses;
bool flatMemoryRecording = false;

namespace {
int flatRead(int address) {
    const int value = flatMemory[address & 0xFFFF];
    if (flatMemoryRecording) flatMemoryAccesses.push_back({address & 0xFFFF, value, false});
    return value;
}
// Looking is not recorded: only the processor's own accesses are.
int flatPeek(int address) {
    return flatMemory[address & 0xFFFF];
}
void flatWrite(int address, int value) {
    flatMemory[address & 0xFFFF] = uint8_t(value);
    // The logged value is cut to eight bits like the stored one, so 0x1FF appears as 0xFF in both.
    if (flatMemoryRecording) flatMemoryAccesses.push_back({address & 0xFFFF, value & 0xFF, true});
}
} // namespace

void installFlatMemory() {
    std::memset(flatMemory, 0, sizeof flatMemory);
    flatMemoryAccesses.clear();
    flatMemoryRecording = false;
    readByte = flatRead;
    peekByte = flatPeek;
    writeByte = flatWrite;
}

void loadFlatMemory(int address, std::initializer_list<int> bytes) {
    // The mask applies to each address in turn: two bytes loaded at 0xFFFF land at 0xFFFF and
    // 0x0000. Loading bypasses the log.
    for (int b : bytes) flatMemory[address++ & 0xFFFF] = uint8_t(b);
}
