#include "video/frame_changes.h"

#include <cstdint>
#include <cstring>

#include "video/frame_picture.h"

namespace {

// The picture is followed in bands of rows, each by a fingerprint.
constexpr int bandRows = 8;
constexpr int bandCount = framePictureHeight / bandRows;
constexpr int bandPixels = bandRows * framePictureWidth;
static_assert(framePictureHeight % bandRows == 0 && bandPixels % 8 == 0);

uint64_t shownBands[bandCount];
bool bandsKnown = false;

// FNV-1a over 64-bit words, in four interleaved lanes so that the multiplications do not wait on each
// other. Each step is a bijection of its lane, and so is the final folding of the lanes: a band that
// differs from the last in a single word always gives another fingerprint.
uint64_t fingerprintOf(const uint32_t* pixels) {
    constexpr uint64_t prime = 0x100000001B3ull;
    uint64_t a = 0xCBF29CE484222325ull, b = 0x84222325CBF29CE4ull, c = 0x9CE484222325CBF2ull,
             d = 0x2325CBF29CE48422ull;
    for (int i = 0; i < bandPixels; i += 8) {
        uint64_t word[4];
        std::memcpy(word, pixels + i, sizeof word);
        a = (a ^ word[0]) * prime;
        b = (b ^ word[1]) * prime;
        c = (c ^ word[2]) * prime;
        d = (d ^ word[3]) * prime;
    }
    return (((a * prime ^ b) * prime ^ c) * prime) ^ d;
}

} // namespace

RowSpan changedRows() {
    RowSpan span{framePictureHeight, -1};
    for (int band = 0; band < bandCount; ++band) {
        const uint64_t fingerprint = fingerprintOf(framePicture + band * bandPixels);
        if (bandsKnown && fingerprint == shownBands[band]) continue;
        shownBands[band] = fingerprint;
        if (span.empty()) span.first = band * bandRows;
        span.last = band * bandRows + bandRows - 1;
    }
    bandsKnown = true;
    return span;
}

void forgetShownFrame() {
    bandsKnown = false;
}
