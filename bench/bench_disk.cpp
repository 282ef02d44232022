// Speed of the disk services as the controller ROM calls them: one call per sector of 256 bytes, each
// byte moved through the memory entry points. The item counter is sectors per host second.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/memory_map.h"
#include "host/host.h"
#include "media/disk.h"
#include "persist/media_slots.h"

namespace {

uint8_t memory[0x10000];

// A writable double-density image of 40-track units, named in the slot but never written back.
void setUpDisk() {
    readByte = [](int address) { return int(memory[address & 0xFFFF]); };
    writeByte = [](int address, int value) { memory[address & 0xFFFF] = uint8_t(value); };
    host = quietHost();
    resetDiskImage();
    mediaSlots.disk = {"/nonexistent/", "bench.fd"};
    diskImage.length = 4 * 163840;
    diskImage.kind = kindDoubleDensity;
    diskImage.sectorSize = 256;
    diskImage.writeProtected = 0;
    memory[0xA001] = 0x4B;
    memory[0x204F] = 0x30; // buffer at 0x3000
}

// Every sector of the four units in turn, through the parameter block.
void transferSectors(benchmark::State& state, void (*service)()) {
    setUpDisk();
    int n = 0;
    for (auto _ : state) {
        memory[0x2049] = uint8_t(n / 640);
        memory[0x204B] = uint8_t(n / 16 % 40);
        memory[0x204C] = uint8_t(n % 16 + 1);
        service();
        n = (n + 1) % 2560;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DiskSectorReads(benchmark::State& state) {
    transferSectors(state, diskReadService);
}
BENCHMARK(BM_DiskSectorReads);

void BM_DiskSectorWrites(benchmark::State& state) {
    transferSectors(state, diskWriteService);
}
BENCHMARK(BM_DiskSectorWrites);

} // namespace
