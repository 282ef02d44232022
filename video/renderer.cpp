#include "video/renderer.h"

#include <cstring>

#include "machine/clock.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "video/frame_picture.h"
#include "video/present.h"

uint32_t framePicture[framePicturePixels];
uint32_t currentColours[16];

namespace {

constexpr int pixelsPerColumn = 16;
constexpr int pictureColumns = framePicturePixels / pixelsPerColumn;
constexpr int planeMask = 0x1FFF;          // a plane is 8 KiB; the picture uses its first 8000 bytes
constexpr uint32_t pixelMask = 0x00FFFFFF; // a pixel is 0x00RRGGBB

// What each 16-pixel column of framePicture shows, so that a column that would come out as it was last
// drawn is not drawn again: most of a frame usually is. A video column is known by its colour and form
// bytes, a border column by its colour index; the colours of the indices are those of drawnColours.
uint32_t drawnColumns[pictureColumns];
constexpr uint32_t nothingKnown = ~uint32_t(0); // matches no column
uint32_t drawnColours[16];

// Four pixels at a time: the compiler keeps these in one vector register wherever the host has them.
using FourPixels = uint32_t __attribute__((vector_size(16)));
constexpr int fours = pixelsPerColumn / 4;

inline FourPixels fourOf(uint32_t pixel) {
    return FourPixels{} + pixel;
}

inline void store(uint32_t* out, FourPixels pixels) {
    std::memcpy(out, &pixels, sizeof pixels);
}

// `columns` border columns from picture column `index` on.
inline void drawBorderColumns(int index, int columns) {
    const uint32_t key = uint32_t(borderColour & 15);
    const uint32_t colour = currentColours[key] & pixelMask;
    for (int i = index; i < index + columns; ++i) {
        if (drawnColumns[i] == key) continue;
        drawnColumns[i] = key;
        uint32_t* out = framePicture + i * pixelsPerColumn;
        for (int k = 0; k < fours; ++k)
            store(out + 4 * k, fourOf(colour));
    }
}

// The MO5 column: one (form, colour) byte pair gives 8 pixels, each drawn twice. A form bit of 1 shows
// the colour byte's high nibble, a 0 its low nibble. The planes are read directly, never through the
// memory entry points, so rendering does not depend on planeSelect nor touch the watched address.
// No branch per pixel: each pixel is the background with the bits in which the foreground differs
// flipped where its form bit is set.
inline void drawVideoColumn(int index, int offset) {
    static constexpr FourPixels formBits[fours] = {{0x80, 0x80, 0x40, 0x40},
                                                   {0x20, 0x20, 0x10, 0x10},
                                                   {0x08, 0x08, 0x04, 0x04},
                                                   {0x02, 0x02, 0x01, 0x01}};
    const uint32_t colour = ram[colourPlaneOffset + offset];
    const uint32_t form = ram[formPlaneOffset + offset];
    const uint32_t key = form << 8 | colour;
    if (drawnColumns[index] == key) return;
    drawnColumns[index] = key;
    const uint32_t background = currentColours[colour & 0x0F] & pixelMask;
    const uint32_t foreground = currentColours[colour >> 4] & pixelMask;
    uint32_t* out = framePicture + index * pixelsPerColumn;
    const FourPixels formOfEach = fourOf(form);
    const FourPixels backgroundPixels = fourOf(background);
    const FourPixels difference = fourOf(foreground ^ background);
#pragma GCC unroll 4
    for (int k = 0; k < fours; ++k) {
        const FourPixels set = FourPixels((formOfEach & formBits[k]) == formBits[k]); // all ones where set
        store(out + 4 * k, backgroundPixels ^ (difference & set));
    }
}

// `count` video columns from picture column `index` on, from the video bytes at `offset` on.
inline void drawVideoColumns(int index, int count, int offset) {
    for (int i = 0; i < count; ++i)
        drawVideoColumn(index + i, (offset + i) & planeMask);
}

// Columns first+1 .. last of the line whose first column is at picture column `rowStart`.
inline void drawLine(int rowStart, int first, int last, bool border, int& videoOffset) {
    if (border) {
        drawBorderColumns(rowStart + first, last - first);
        return;
    }
    int column = first;
    if (column == 0) { // the left border
        drawBorderColumns(rowStart, 1);
        column = 1;
    }
    const int lastVideoColumn = last < columnsPerLine ? last : columnsPerLine - 1;
    if (lastVideoColumn > column) {
        drawVideoColumns(rowStart + column, lastVideoColumn - column, videoOffset);
        videoOffset += lastVideoColumn - column;
    }
    if (last == columnsPerLine) drawBorderColumns(rowStart + columnsPerLine - 1, 1); // the right border
}

// New colours for the indices make every column unknown. The colours change only between two runs of
// the processor: the palette functions forget the picture themselves, and a look at the start of every
// line catches colours stored directly (a restored snapshot).
inline void followColourChanges() {
    FourPixels changed{};
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        FourPixels now, then;
        std::memcpy(&now, currentColours + 4 * k, sizeof now);
        std::memcpy(&then, drawnColours + 4 * k, sizeof then);
        changed |= now ^ then;
    }
    uint64_t halves[2];
    std::memcpy(halves, &changed, sizeof halves);
    if ((halves[0] | halves[1]) == 0) return;
    std::memcpy(drawnColours, currentColours, sizeof drawnColours);
    forgetDrawnPicture();
}

} // namespace

namespace {

// Columns first+1 .. last of the current line, at the cursor.
[[gnu::noinline]] void drawDueColumns(int first, int last, int border) {
    // The beam position and the cursor move together; this only guards the picture's ends.
    const int cursor = machineClock.outputCursor;
    if (cursor < 0 || cursor + (last - first) * pixelsPerColumn > framePicturePixels) return;
    machineClock.columnsDrawn = last;
    machineClock.outputCursor = cursor + (last - first) * pixelsPerColumn;
    if (first == 0) followColourChanges();
    drawLine(cursor / pixelsPerColumn - first, first, last, border, machineClock.videoOffset);
}

} // namespace

void renderUpToBeam(int border) {
    if (framesToSkip == 0) renderColumnsUpTo(columnsPassedAt(machineClock.cycleInLine), border);
}

void renderColumnsUpTo(int last, int border) {
    const int first = machineClock.columnsDrawn; // columns first+1 .. last are due
    if (first < last) drawDueColumns(first, last, border);
}

void renderWholeFrame() {
    followColourChanges();
    int offset = 0;
    for (int row = 0; row < framePictureHeight; ++row) {
        const bool borderRow = row < 8 || row >= 208;
        drawLine(row * columnsPerLine, 0, columnsPerLine, borderRow, offset);
    }
    framesToSkip = 0;
    presentFrame();
}

void resetRenderer() {
    machineClock.videoOffset = 0;
    machineClock.outputCursor = 0;
    forgetDrawnPicture();
}

void forgetDrawnPicture() {
    for (uint32_t& column : drawnColumns)
        column = nothingKnown;
}
