#include <cmath>

#include "persist/options.h"
#include "video/renderer.h"

uint32_t paletteColours[16];
int paletteIndex[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

namespace {

// Intensity step (0..3) of red, green and blue for each MO5 colour.
struct ColourSteps {
    int red, green, blue;
};
constexpr ColourSteps colourSteps[16] = {
    {0, 0, 0}, {3, 1, 1}, {0, 3, 0}, {3, 3, 0}, {1, 1, 3}, {3, 0, 3}, {0, 3, 3}, {3, 3, 3},
    {2, 2, 2}, {3, 2, 2}, {2, 3, 2}, {3, 3, 2}, {1, 2, 3}, {3, 2, 3}, {2, 3, 3}, {3, 2, 1},
};

// The component value (0..255) of each step for a gamma option of 0..4 (exponent 1.6 to 2.4).
void stepComponents(int gamma, int component[4]) {
    int level[4] = {0, 10, 40, 60};
    for (int s = 1; s <= 3; ++s) {
        const float power = float(std::pow(double(s), (2.0 * gamma + 16.0) / 10.0));
        level[s] = int(std::trunc(level[s] * power)) / (s * s);
    }
    for (int s = 0; s < 4; ++s)
        component[s] = level[s] * 255 / level[3];
}

} // namespace

void refreshCurrentColours() {
    for (int i = 0; i < 16; ++i)
        currentColours[i] = paletteColours[paletteIndex[i] & 15];
    forgetDrawnPicture(); // the picture shows the old colours
}

void computePalette() {
    int component[4];
    stepComponents(options.gamma, component);
    paletteColours[0] = 0;
    for (int i = 1; i < 16; ++i) {
        const ColourSteps& c = colourSteps[i];
        paletteColours[i] = uint32_t(component[c.red]) << 16 | uint32_t(component[c.green]) << 8 |
                            uint32_t(component[c.blue]);
    }
    refreshCurrentColours();
}
