/*
 * Builds the whole WAV file in memory, header first and samples after it, then hands it to
 * replaceFileContents in one piece.
 */
#include "headless/wav_writer.h"

#include "persist/replace_file.h"
#include "sound/sound.h"

namespace {

// 12 bytes up to the WAVE tag, 24 for the format chunk, 8 for the data chunk's tag and size.
constexpr size_t headerSize = 44;
// The RIFF sizes are 32-bit.
constexpr size_t largestData = 0xFFFFFFFFu - headerSize;

void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void putTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(tag[i]));
}

} // namespace

std::vector<uint8_t> encodeWav(const std::vector<uint8_t>& samples) {
    const uint32_t dataSize = uint32_t(samples.size());
    const uint32_t pad = dataSize & 1; // chunks take an even number of bytes
    std::vector<uint8_t> out;
    out.reserve(headerSize + samples.size() + pad);
    putTag(out, "RIFF");
    // Counts everything after this field: 3 samples need 1 pad byte, so it holds 40 in a file of
    // 48 bytes, while the data size below stays 3.
    put32(out, 4 + 8 + 16 + 8 + dataSize + pad);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, sampleRate);
    put32(out, sampleRate); // bytes per second
    put16(out, 1);          // bytes per sample frame
    put16(out, 8);          // bits per sample
    putTag(out, "data");
    put32(out, dataSize);
    out.insert(out.end(), samples.begin(), samples.end());
    if (pad) out.push_back(0x80);
    return out;
}

bool writeWav(const std::string& path, const std::vector<uint8_t>& samples) {
    // Must come before encodeWav, which narrows the sample count to 32 bits.
    if (samples.size() > largestData) return false;
    const std::vector<uint8_t> file = encodeWav(samples);
    return replaceFileContents(path, file.data(), file.size());
}
