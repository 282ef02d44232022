#include "persist/wav_recording.h"

#include <vector>

#include "sound/sound.h"

namespace {

constexpr size_t headerSize = 44;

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

// The header of a file holding `dataSize` sample bytes (and a pad byte after an odd number of them).
std::vector<uint8_t> wavHeader(uint32_t dataSize) {
    const uint32_t pad = dataSize & 1; // chunks take an even number of bytes
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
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
    return out;
}

} // namespace

ReplaceResult WavRecording::start(const std::string& path) {
    kept = 0;
    dropped = false;
    const ReplaceResult opened = file.open(path);
    if (opened != ReplaceResult::written) return opened;
    const std::vector<uint8_t> header = wavHeader(0); // the sizes come at the end
    file.write(header.data(), header.size());
    return opened;
}

void WavRecording::add(const uint8_t* samples, size_t count) {
    if (!recording()) return;
    if (kept + count > limit) {
        dropped = true;
        count = size_t(limit - kept);
    }
    file.write(samples, count);
    kept += count;
}

ReplaceResult WavRecording::finish() {
    if (!recording()) return ReplaceResult::written;
    const uint8_t silence = 0x80;
    if (kept & 1) file.write(&silence, 1);
    const std::vector<uint8_t> header = wavHeader(uint32_t(kept));
    file.writeAt(0, header.data(), headerSize);
    return file.commit();
}
