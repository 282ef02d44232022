#include "desktop/window_geometry.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr int minimumZoom = 1, maximumZoom = 999;
constexpr int mo5PixelsWide = 336, mo5PixelsHigh = 216; // the picture with its border
constexpr int aspectWide = 4, aspectHigh = 3;

// The largest whole multiple of `unit` within `size`, or `size` when not even one fits.
int wholeMultiple(int size, int unit) {
    return size >= unit ? size / unit * unit : size;
}
} // namespace

PictureRect pictureRectIn(int areaWidth, int areaHeight, bool keepAspect, bool wholePixels) {
    int width = std::max(areaWidth, 0), height = std::max(areaHeight, 0);
    if (keepAspect) {
        if (int64_t(width) * aspectHigh > int64_t(height) * aspectWide) {
            width = int(int64_t(height) * aspectWide / aspectHigh);
        } else {
            height = int(int64_t(width) * aspectHigh / aspectWide);
        }
    }
    if (wholePixels) {
        width = wholeMultiple(width, mo5PixelsWide);
        height = wholeMultiple(height, mo5PixelsHigh);
    }
    return {(std::max(areaWidth, 0) - width) / 2, (std::max(areaHeight, 0) - height) / 2, width, height};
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
