#include "video/renderer.h"

#include "machine/clock.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "video/frame_picture.h"
#include "video/present.h"

uint32_t framePicture[framePicturePixels];
uint32_t currentColours[16];

namespace {

constexpr int columnsPerLine = 42; // 16 pixels each: a border column, 40 video bytes, a border column
constexpr int pixelsPerColumn = 16;
constexpr int planeMask = 0x1FFF; // a plane is 8 KiB; the picture uses its first 8000 bytes

inline void drawBorderColumn(uint32_t* out) {
    const uint32_t colour = currentColours[borderColour];
    for (int i = 0; i < pixelsPerColumn; ++i) out[i] = colour;
}

// The MO5 column: one (form, colour) byte pair gives 8 pixels, each drawn twice. A form bit of 1 shows
// the colour byte's high nibble, a 0 its low nibble. The planes are read directly, never through the
// memory entry points, so rendering does not depend on planeSelect nor touch the watched address.
inline void drawVideoColumn(uint32_t* out, int offset) {
    const int colour = ram[colourPlaneOffset + offset];
    const int form = ram[formPlaneOffset + offset];
    const uint32_t foreground = currentColours[colour >> 4];
    const uint32_t background = currentColours[colour & 0x0F];
    for (int bit = 7; bit >= 0; --bit) {
        const uint32_t pixel = (form >> bit) & 1 ? foreground : background;
        *out++ = pixel;
        *out++ = pixel;
    }
}

} // namespace

void renderUpToBeam(int border) {
    if (framesToSkip != 0) return;
    int last = machineClock.cycleInLine - 10;
    if (last > columnsPerLine) last = columnsPerLine;
    while (machineClock.columnsDrawn < last) {
        // The beam position and the cursor move together; this only guards the picture's end.
        if (machineClock.outputCursor > framePicturePixels - pixelsPerColumn) return;
        uint32_t* out = framePicture + machineClock.outputCursor;
        const int column = ++machineClock.columnsDrawn;
        if (border || column == 1 || column == columnsPerLine) {
            drawBorderColumn(out);
        } else {
            drawVideoColumn(out, machineClock.videoOffset & planeMask);
            machineClock.videoOffset += 1;
        }
        machineClock.outputCursor += pixelsPerColumn;
    }
}

void renderWholeFrame() {
    const int savedCursor = machineClock.outputCursor;
    const int savedOffset = machineClock.videoOffset;
    uint32_t* out = framePicture;
    int offset = 0;
    for (int row = 0; row < framePictureHeight; ++row) {
        const bool borderRow = row < 8 || row >= 208;
        for (int column = 1; column <= columnsPerLine; ++column, out += pixelsPerColumn) {
            if (borderRow || column == 1 || column == columnsPerLine) {
                drawBorderColumn(out);
            } else {
                drawVideoColumn(out, offset++);
            }
        }
    }
    framesToSkip = 0;
    presentFrame();
    machineClock.outputCursor = savedCursor;
    machineClock.videoOffset = savedOffset;
}

void resetRenderer() {
    machineClock.videoOffset = 0;
    machineClock.outputCursor = 0;
}
