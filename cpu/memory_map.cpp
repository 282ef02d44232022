#include "cpu/memory_map.h"

namespace {
// Before a memory is installed the bus reads 0xFF and ignores writes.
int openBusRead(int) {
    return 0xFF;
}
void openBusWrite(int, int) {}
} // namespace

ReadByteFn readByte = openBusRead;
ReadByteFn peekByte = openBusRead;
WriteByteFn writeByte = openBusWrite;

DirectPages directPages{};
void (*beforeWriteByte)() = nullptr;
