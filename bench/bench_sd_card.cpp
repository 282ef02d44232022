// Speed of the SD card: mounting and writing back a 64 MiB image (what the window waits for at a Load,
// an Unload, a hard reset and the end of the program), and a block read through the SDVAN interface as a
// program drives it, bit by bit. The byte counters are image bytes, or card bytes sent, per host second.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/host.h"
#include "machine/io.h"
#include "media/sd_card.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/replace_file.h"

namespace {

constexpr size_t imageSize = size_t(64) << 20;

// A folder of its own under TMPDIR holding a 64 MiB image of distinct bytes, named in the SD slot.
struct ImageFolder {
    std::string folder;
    ImageFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vexmir-bench-sd-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) return;
        folder = pattern + "/";
        std::vector<uint8_t> image(imageSize);
        for (size_t i = 0; i < imageSize; ++i)
            image[i] = uint8_t(i * 7 + (i >> 12));
        if (!replaceFileContents(folder + "card.sd", image.data(), image.size())) folder.clear();
    }
    ~ImageFolder() {
        if (folder.empty()) return;
        forgetSdCard();
        std::remove((folder + "card.sd").c_str());
        rmdir(folder.c_str());
    }
};

bool setUpCard(benchmark::State& state, const ImageFolder& images) {
    if (images.folder.empty()) {
        state.SkipWithError("cannot write the 64 MiB image under TMPDIR");
        return false;
    }
    host = quietHost();
    startFolder = images.folder;
    mediaSlots.sd = {images.folder, "card.sd"};
    return true;
}

// The hard reset's mount: the slot's file read whole behind a new header.
void BM_SdCardMount64MiB(benchmark::State& state) {
    const ImageFolder images;
    if (!setUpCard(state, images)) return;
    for (auto _ : state) {
        mountSdCard(0);
        benchmark::DoNotOptimize(sdCard.data.get());
    }
    if (sdCard.length != int32_t(imageSize) + sdHeaderSize) state.SkipWithError("the image was not mounted");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(imageSize));
}
BENCHMARK(BM_SdCardMount64MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

// A card the MO5 wrote on, saved through the safe replacement of the user's file (flushed to the disk).
void BM_SdCardWriteBack64MiB(benchmark::State& state) {
    const ImageFolder images;
    if (!setUpCard(state, images)) return;
    mountSdCard(0);
    for (auto _ : state) {
        sdCard.modified = 1;
        if (!writeBackSdCard()) state.SkipWithError("the image could not be written back");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(imageSize));
}
BENCHMARK(BM_SdCardWriteBack64MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

// One byte exchanged as an SDVAN program drives it, through the system PIA's registers: eight times the
// data line (port A), the card's bit (port A read), the clock up and down (control register A).
int exchangeThroughSdvan(int out) {
    int in = 0;
    for (int bit = 7; bit >= 0; --bit) {
        ioWrite(0xA7C0, ((out >> bit) & 1) << 6);
        in = in << 1 | ioRead(0xA7C0) >> 7;
        ioWrite(0xA7C2, 0x0C);
        ioWrite(0xA7C2, 0x04);
    }
    return in;
}

// CMD17 and its answer, over and over, from a small card in memory.
void BM_SdCardBlockReadThroughSdvan(benchmark::State& state) {
    host = quietHost();
    options = Options{};
    options.sdvanInterface = 1;
    ioRegisters[2] = 0x04; // port A's data register selected
    forgetSdCard();
    sdCard.data.reset(new uint8_t[8192]());
    sdCard.length = 8192;
    const int command[6] = {0x51, 0, 0, 0x04, 0, 0xFF};
    for (auto _ : state) {
        for (int b : command)
            exchangeThroughSdvan(b);
        int sum = 0;
        for (int i = 0; i < 516 + 2; ++i)
            sum += exchangeThroughSdvan(0xFF);
        benchmark::DoNotOptimize(sum);
    }
    forgetSdCard();
    state.SetBytesProcessed(int64_t(state.iterations()) * 512);
}
BENCHMARK(BM_SdCardBlockReadThroughSdvan);

} // namespace
