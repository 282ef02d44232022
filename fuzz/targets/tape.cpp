// K7 tapes: the file mounted as the user's tape, its catalogue and counter, then the three tape
// services of the patched ROM driven as a program would (reads by bit and by byte, writes, the tape
// moved, its protection and the device switched), and the tape written back.
// Input: the number of step bytes, a byte whose bit 0 names the file .k5, the steps, then the file.

#include "media/tape.h"
#include "cpu/cpu6809.h"
#include "fuzz/support.h"
#include "persist/media_slots.h"
#include "persist/options.h"

namespace {

enum Step { readBitStep, readByteStep, writeByteStep, moveTapeStep, protectStep, deviceSwitchStep, steps };

void driveServices(FuzzReader& in) {
    while (in.more()) {
        switch (in.below(steps)) {
        case readBitStep: tapeReadBitService(); break;
        case readByteStep: tapeReadByteService(); break;
        case writeByteStep:
            cpu.A = in.byte();
            tapeWriteByteService();
            break;
        case moveTapeStep: setTapePosition(in.word() - 2); break;
        case protectStep: setTapeWriteProtected(in.flag() ? 0 : 1); break;
        case deviceSwitchStep: options.tapeDevice = in.flag(); break;
        }
    }
}

FuzzBytes input(const FuzzBytes& steps, bool k5, const FuzzBytes& file) {
    return joined({{uint8_t(steps.size()), uint8_t(k5)}, steps, file});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader in(data, size);
    const size_t stepBytes = size_t(in.byte());
    const char* name = in.flag() ? "t.k5" : "t.k7";
    const FuzzBytes stepList = in.bytes(stepBytes);
    const FuzzBytes file = in.rest();
    startInput();
    writeScratchFile(name, file);
    mediaSlots.tape = {scratchFolder(), name};
    mountTape(0);
    listTapeCatalogue();
    tapeFirstFileType();
    showTapeCounter();
    FuzzReader stepReader(stepList.data(), stepList.size());
    driveServices(stepReader);
    listTapeCatalogue();
    writeBackTape();
    return 0;
}

std::vector<FuzzSeed> fuzzSeeds() {
    const FuzzBytes tape = sampleTape();
    FuzzBytes reads;
    for (int i = 0; i < 60; ++i)
        reads.push_back(i < 30 ? readBitStep : readByteStep);
    const FuzzBytes writes = {protectStep,
                              1,
                              writeByteStep,
                              0x55,
                              writeByteStep,
                              0xAA,
                              moveTapeStep,
                              0xFF,
                              0xFF,
                              readByteStep,
                              writeByteStep,
                              0x3C,
                              moveTapeStep,
                              0,
                              0,
                              readByteStep,
                              readBitStep};
    return {
        {"reads", input(reads, false, tape)},
        {"writes", input(writes, true, tape)},
        {"new", input(writes, false, {})},
    };
}
