// Speed of the tape services as the ROM calls them: one call per byte or per bit transferred.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/memory_map.h"
#include "host/host.h"
#include "media/tape.h"

namespace {

uint8_t memory[0x10000];

void setUpTape(int32_t length, int writable) {
    readByte = [](int address) { return int(memory[address & 0xFFFF]); };
    writeByte = [](int address, int value) { memory[address & 0xFFFF] = uint8_t(value); };
    host = quietHost();
    tapeImage = TapeImage{};
    tapeImage.data.assign(size_t(length) + 4096, 0x5A);
    tapeImage.length = length;
    tapeImage.mounted = 1;
    tapeImage.writeProtected = writable ? 0 : 1;
}

// Reading a 1 MiB tape over and over with one of the read services.
void readTape(benchmark::State& state, void (*service)()) {
    setUpTape(1 << 20, 0);
    for (auto _ : state) {
        if (tapeImage.position >= tapeImage.length) tapeImage.position = 0;
        service();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TapeByteReads(benchmark::State& state) {
    readTape(state, tapeReadByteService);
}
BENCHMARK(BM_TapeByteReads);

void BM_TapeBitReads(benchmark::State& state) {
    readTape(state, tapeReadBitService);
}
BENCHMARK(BM_TapeBitReads);

// Saving onto a new tape: the image grows by doubling from a short one.
void BM_TapeByteWrites(benchmark::State& state) {
    setUpTape(0, 1);
    for (auto _ : state) {
        if (tapeImage.position >= (1 << 20)) tapeImage.position = 0;
        tapeWriteByteService();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TapeByteWrites);

} // namespace
