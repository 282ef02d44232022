#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/folder_test.h"
#include "persist/wav_recording.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t le32(const Bytes& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

class WavFile : public FolderTest {};

// The samples come in pieces of any size; the header, written at the end, counts them, and an odd
// count is followed by a pad byte as RIFF chunks want.
TEST_F(WavFile, TheHeaderCountsTheSamplesThatCameInPieces) {
    for (const size_t count : {size_t(0), size_t(1), size_t(2), size_t(70001)}) {
        WavRecording recording;
        ASSERT_EQ(recording.start(pathOf("a.wav")), ReplaceResult::written);
        Bytes samples;
        for (size_t i = 0; i < count; ++i)
            samples.push_back(uint8_t(i * 7));
        for (size_t at = 0; at < count; at += 512) {
            const size_t piece = std::min<size_t>(512, count - at);
            recording.add(samples.data() + at, piece);
        }
        EXPECT_EQ(recording.samplesKept(), count);
        ASSERT_EQ(recording.finish(), ReplaceResult::written);
        const Bytes wav = readFile(pathOf("a.wav"));
        const size_t pad = count & 1;
        ASSERT_EQ(wav.size(), 44 + count + pad) << count;
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        EXPECT_EQ(le32(wav, 4), 36 + count + pad);
        EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(le32(wav, 24), 22050u);
        EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
        EXPECT_EQ(le32(wav, 40), count);
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), wav.begin() + 44)) << count;
        if (pad) {
            EXPECT_EQ(wav.back(), 0x80) << "the pad byte";
        }
        EXPECT_FALSE(recording.cut());
    }
}

// What passes the most a WAV file holds is dropped, and said to be; what came before is kept whole.
TEST_F(WavFile, ARecordingLongerThanAWavFileHoldsIsCut) {
    WavRecording recording(10);
    ASSERT_EQ(recording.start(pathOf("a.wav")), ReplaceResult::written);
    const Bytes samples(7, 0x42);
    for (int i = 0; i < 3; ++i)
        recording.add(samples.data(), samples.size());
    EXPECT_TRUE(recording.cut());
    EXPECT_EQ(recording.samplesKept(), 10u);
    ASSERT_EQ(recording.finish(), ReplaceResult::written);
    const Bytes wav = readFile(pathOf("a.wav"));
    EXPECT_EQ(le32(wav, 40), 10u);
    EXPECT_EQ(wav.size(), 54u);
    EXPECT_EQ(entries(folder), std::vector<std::string>{"a.wav"});
}

} // namespace
