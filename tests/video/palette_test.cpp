// The 16 MO5 colours for each gamma setting, and the palette index registers between them and the
// colours drawn.

#include <cstdint>

#include "persist/options.h"
#include "video/renderer.h"
#include "video_fixture.h"

namespace {

using PaletteTest = VideoTest;

uint32_t rgb(int red, int green, int blue) {
    // Nothing is masked, so each component must lie in 0..255; rgb(255, 42, 42) gives 0xFF2A2A.
    return uint32_t(red) << 16 | uint32_t(green) << 8 | uint32_t(blue);
}

TEST_F(PaletteTest, DefaultGammaGivesTheSixteenMo5Colours) {
    options.gamma = 2;
    computePalette();
    // Every channel is one of four intensities, 0x00, 0x2A, 0xAA or 0xFF; the middle two are the
    // 42 and 170 listed for gamma 2 in the next test.
    const uint32_t expected[16] = {0x000000, 0xFF2A2A, 0x00FF00, 0xFFFF00, 0x2A2AFF, 0xFF00FF,
                                   0x00FFFF, 0xFFFFFF, 0xAAAAAA, 0xFFAAAA, 0xAAFFAA, 0xFFFFAA,
                                   0x2AAAFF, 0xFFAAFF, 0xAAFFFF, 0xFFAA2A};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(paletteColours[i], expected[i]) << i;
        // Holds only while each index register contains its own number, the state this test starts
        // from.
        EXPECT_EQ(currentColours[i], expected[i]) << i;
    }
}

TEST_F(PaletteTest, EachGammaGivesItsFourIntensities) {
    struct Case {
        int gamma, step1, step2;
    };
    // Only the two middle intensities vary with gamma; 0 and 255 are the same in all five cases.
    const Case cases[] = {{0, 67, 201}, {1, 53, 180}, {2, 42, 170}, {3, 34, 155}, {4, 27, 142}};
    for (const Case& c : cases) {
        options.gamma = c.gamma;
        computePalette();
        const int s1 = c.step1, s2 = c.step2;
        EXPECT_EQ(paletteColours[0], 0u) << c.gamma;
        EXPECT_EQ(paletteColours[1], rgb(255, s1, s1)) << c.gamma;
        EXPECT_EQ(paletteColours[4], rgb(s1, s1, 255)) << c.gamma;
        EXPECT_EQ(paletteColours[7], rgb(255, 255, 255)) << c.gamma;
        EXPECT_EQ(paletteColours[8], rgb(s2, s2, s2)) << c.gamma;
        EXPECT_EQ(paletteColours[12], rgb(s1, s2, 255)) << c.gamma;
        EXPECT_EQ(paletteColours[15], rgb(255, s2, s1)) << c.gamma;
    }
}

TEST_F(PaletteTest, IndexRegistersChooseTheColoursDrawn) {
    computePalette();
    // Reverses the mapping, so that entry 3 selects colour 12 and no entry selects itself.
    for (int i = 0; i < 16; ++i)
        paletteIndex[i] = 15 - i;
    refreshCurrentColours();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(currentColours[i], paletteColours[15 - i]) << i;
    // A new gamma keeps the index registers.
    options.gamma = 0;
    // No refreshCurrentColours call follows: computePalette itself must carry the new colours
    // through the registers. Entry 3 still selects colour 12, now (67, 201, 255) with the gamma 0
    // steps.
    computePalette();
    EXPECT_EQ(currentColours[3], paletteColours[12]);
    EXPECT_EQ(currentColours[3], rgb(67, 201, 255));
}

} // namespace
