/*
 * Converts zoom percentages to window sizes and back in whole numbers, adding half the divisor
 * first so that each division rounds to the nearest.
 */
#include "desktop/window_geometry.h"

#include <algorithm>

namespace {
constexpr int minimumZoom = 1, maximumZoom = 999;
}

WindowSize windowSizeForZoom(int zoomWidth, int zoomHeight, const WindowMetrics& metrics) {
    // With no frame or chrome, 33 % gives 222 by 143 pixels, and both functions below turn those
    // back into 33.
    return {(zoomWidth * 672 + 50) / 100 + 2 * metrics.frameWidth,
            metrics.topChrome + metrics.bottomChrome + (zoomHeight * 216 + 25) / 50};
}

// A window shrunk to nothing would give 0 %, which the settings file could not keep.
int zoomWidthOfWindow(int windowWidth, const WindowMetrics& metrics) {
    const int zoom = ((windowWidth - 2 * metrics.frameWidth) * 100 + 336) / 672;
    return std::clamp(zoom, minimumZoom, maximumZoom);
}

int zoomHeightOfWindow(int windowHeight, const WindowMetrics& metrics) {
    const int zoom = ((windowHeight - metrics.topChrome - metrics.bottomChrome) * 50 + 108) / 216;
    return std::clamp(zoom, minimumZoom, maximumZoom);
}
