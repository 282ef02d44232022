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
constexpr int planeSize = 0x2000; // a plane is 8 KiB; the picture uses its first 8000 bytes
constexpr int planeMask = planeSize - 1;
constexpr uint32_t pixelMask = 0x00FFFFFF; // a pixel is 0x00RRGGBB

// What each 16-pixel column of framePicture shows, so that a column that would come out as it was last
// drawn is not drawn again: most of a frame usually is. A column is known by the colour and form bytes
// it was drawn from, once drawnKnown is set for it (0xFF); a border column by its colour index as the
// colour byte and a form of 0, which is what a video column with those bytes shows too. The colours of
// the indices are those of drawnColours. Kept as bytes so that the video columns of a line are compared
// eight at a time; the comparisons read up to 7 columns past the last.
constexpr int comparedTogether = 8;
uint8_t drawnColourBytes[pictureColumns + comparedTogether];
uint8_t drawnFormBytes[pictureColumns + comparedTogether];
uint8_t drawnKnown[pictureColumns + comparedTogether];
uint32_t drawnColours[16];

// True when column `index` was last drawn from these bytes; if not, they are remembered for it.
inline bool drawnAs(int index, uint8_t colour, uint8_t form) {
    if (drawnKnown[index] && drawnColourBytes[index] == colour && drawnFormBytes[index] == form) return true;
    drawnColourBytes[index] = colour;
    drawnFormBytes[index] = form;
    drawnKnown[index] = 0xFF;
    return false;
}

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
    const int colourIndex = borderColour & 15;
    const uint32_t colour = currentColours[colourIndex] & pixelMask;
    for (int i = index; i < index + columns; ++i) {
        if (drawnAs(i, uint8_t(colourIndex), 0)) continue;
        uint32_t* out = framePicture + i * pixelsPerColumn;
        for (int k = 0; k < fours; ++k)
            store(out + 4 * k, fourOf(colour));
    }
}

// The eight pixels a form nibble gives, all ones where its bit is set.
struct NibblePixels {
    alignas(16) uint32_t set[8];
};
constexpr NibblePixels nibblePixels(int nibble) {
    NibblePixels p{};
    for (int pixel = 0; pixel < 8; ++pixel)
        p.set[pixel] = (nibble >> (3 - pixel / 2)) & 1 ? ~uint32_t(0) : 0;
    return p;
}
constexpr NibblePixels nibbles[16] = {
    nibblePixels(0),  nibblePixels(1),  nibblePixels(2),  nibblePixels(3),
    nibblePixels(4),  nibblePixels(5),  nibblePixels(6),  nibblePixels(7),
    nibblePixels(8),  nibblePixels(9),  nibblePixels(10), nibblePixels(11),
    nibblePixels(12), nibblePixels(13), nibblePixels(14), nibblePixels(15),
};

inline FourPixels fourAt(const uint32_t* p) {
    FourPixels pixels;
    std::memcpy(&pixels, p, sizeof pixels);
    return pixels;
}

// The MO5 column: one (form, colour) byte pair gives 8 pixels, each drawn twice. A form bit of 1 shows
// the colour byte's high nibble, a 0 its low nibble. The planes are read directly, never through the
// memory entry points, so rendering does not depend on planeSelect nor touch the watched address.
// No branch per pixel: each pixel is the background with the bits in which the foreground differs
// flipped where its form bit is set, four pixels at a time.
inline void drawVideoColumn(int index, int offset) {
    const uint32_t colour = ram[colourPlaneOffset + offset];
    const uint32_t form = ram[formPlaneOffset + offset];
    if (drawnAs(index, uint8_t(colour), uint8_t(form))) return;
    const uint32_t background = currentColours[colour & 0x0F] & pixelMask;
    const uint32_t foreground = currentColours[colour >> 4] & pixelMask;
    uint32_t* out = framePicture + index * pixelsPerColumn;
    const FourPixels backgroundPixels = fourOf(background);
    const FourPixels difference = fourOf(foreground ^ background);
    const uint32_t* left = nibbles[form >> 4].set;
    const uint32_t* right = nibbles[form & 0x0F].set;
    store(out, backgroundPixels ^ (difference & fourAt(left)));
    store(out + 4, backgroundPixels ^ (difference & fourAt(left + 4)));
    store(out + 8, backgroundPixels ^ (difference & fourAt(right)));
    store(out + 12, backgroundPixels ^ (difference & fourAt(right + 4)));
}

inline uint64_t eightBytes(const uint8_t* p) {
    uint64_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}

// True when the n (1..8) video columns from picture column `index` on were last drawn from the n video
// bytes at `offset` on, which must lie in the plane. Eight bytes are read whatever n: those past the n
// (in ram, or in the spare columns) are masked out.
inline bool drawnAsBytesAt(int index, int offset, int n) {
    // n bytes of 0xFF then zeros, as the first n lanes of eightBytes whatever the host's byte order.
    static constexpr uint8_t leadingOnes[2 * comparedTogether] = {0xFF, 0xFF, 0xFF, 0xFF,
                                                                  0xFF, 0xFF, 0xFF, 0xFF};
    const uint64_t lanes = eightBytes(leadingOnes + comparedTogether - n);
    const uint64_t colours =
        eightBytes(ram + colourPlaneOffset + offset) ^ eightBytes(drawnColourBytes + index);
    const uint64_t forms = eightBytes(ram + formPlaneOffset + offset) ^ eightBytes(drawnFormBytes + index);
    const uint64_t unknown = ~eightBytes(drawnKnown + index);
    return ((colours | forms | unknown) & lanes) == 0;
}

// `count` video columns from picture column `index` on, from the video bytes at `offset` on. Eight at
// a time first: a group that comes out as it was drawn, the usual case, costs a few instructions.
inline void drawVideoColumns(int index, int count, int offset) {
    if (offset < 0 || offset + count > planeSize) { // an offset left out of the picture: wrap byte by byte
        for (int i = 0; i < count; ++i)
            drawVideoColumn(index + i, (offset + i) & planeMask);
        return;
    }
    for (int i = 0; i < count; i += comparedTogether) {
        const int n = count - i < comparedTogether ? count - i : comparedTogether;
        if (drawnAsBytesAt(index + i, offset + i, n)) continue;
        for (int k = i; k < i + n; ++k)
            drawVideoColumn(index + k, offset + k);
    }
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
    std::memset(drawnKnown, 0, sizeof drawnKnown);
}
