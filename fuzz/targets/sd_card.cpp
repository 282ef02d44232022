// SD cards: the file mounted as the user's card, then the card's bus driven bit by bit as an MO5
// program drives it, through the lines the interfaces wire to the PIAs: whole bytes exchanged (commands,
// their arguments, data blocks and their tokens, idle bytes), or the two lines moved one edge at a time
// in any order; then the card written back. Input: a byte of flags (bit 0 the lines one edge at a time,
// bits 1-2 the length the image is padded to), the two-byte length of the bus bytes, those bytes, then
// the image's first bytes.

#include "media/sd_card.h"
#include "fuzz/support.h"
#include "persist/media_slots.h"
#include "tests/support/sd_bus.h"

namespace {

constexpr size_t paddedLengths[] = {0, 512, 4096, 65536};

FuzzBytes input(int flags, const FuzzBytes& bus, const FuzzBytes& image) {
    return joined({{uint8_t(flags), uint8_t(bus.size() >> 8), uint8_t(bus.size())}, bus, image});
}

// A command as the card takes it: the command byte with its start bits, four argument bytes, a CRC.
FuzzBytes command(int index, uint32_t argument) {
    return {uint8_t(0x40 | index),
            uint8_t(argument >> 24),
            uint8_t(argument >> 16),
            uint8_t(argument >> 8),
            uint8_t(argument),
            0x95,
            0xFF,
            0xFF};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzReader in(data, size);
    const int flags = in.byte();
    const FuzzBytes bus = in.bytes(size_t(in.word()));
    FuzzBytes image = in.rest();
    const size_t padded = paddedLengths[(flags >> 1) & 3];
    if (image.size() < padded) image.resize(padded, 0);
    startInput();
    writeScratchFile("c.sd", image);
    if (!mountSdCardFile(scratchPath("c.sd"))) return 0;
    for (const uint8_t b : bus) {
        if (flags & 1) {
            // Four edges a byte: the data line, then the clock.
            for (int edge = 6; edge >= 0; edge -= 2) {
                sdSetDataIn((b >> (edge + 1)) & 1);
                sdClock((b >> edge) & 1);
                sdDataOut();
            }
        } else {
            sdExchange(b);
        }
    }
    writeBackSdCard();
    unmountSdCard();
    return 0;
}

std::vector<FuzzSeed> fuzzSeeds() {
    const FuzzBytes wake(10, 0xFF);
    FuzzBytes block(512, 0x5A);
    const FuzzBytes write =
        joined({command(24, 1536), {0xFF, 0xFE}, block, {0x12, 0x34}, FuzzBytes(8, 0xFF)});
    const FuzzBytes session =
        joined({wake, command(0, 0), command(8, 0x1AA), FuzzBytes(4, 0xFF), command(55, 0), command(41, 0),
                command(58, 0), FuzzBytes(4, 0xFF), command(9, 0), FuzzBytes(20, 0xFF), command(10, 0),
                FuzzBytes(20, 0xFF), command(17, 1024), FuzzBytes(520, 0xFF), write});
    const FuzzBytes multiple =
        joined({wake, command(0, 0), command(18, 1024), FuzzBytes(700, 0xFF), command(12, 0),
                FuzzBytes(8, 0xFF), command(24, 1 << 30), FuzzBytes(520, 0xFF)});
    FuzzBytes edges;
    for (int i = 0; i < 200; ++i)
        edges.push_back(uint8_t(i * 37));
    return {
        {"session", input(4, session, FuzzBytes(64, 0x33))},
        {"multiple-blocks", input(2, multiple, {})},
        {"edges", input(1 | 4, edges, {})},
    };
}
