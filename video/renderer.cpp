#include "video/renderer.h"

#include <array>
#include <cstring>

#include "machine/clock.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "video/frame_picture.h"
#include "video/present.h"

uint32_t framePicture[framePicturePixels];
uint32_t currentColours[16];
uint64_t videoLookClock = 1;
uint64_t videoBlockStores[0x2000 / videoBlockSize];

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
// the indices are those of drawnColours. Kept as bytes so that the columns of a line are compared
// sixteen at a time; the comparisons read up to 15 columns past the last.
constexpr int comparedTogether = 16;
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

// Sixteen bytes at a time, in one vector register wherever the host has them.
using SixteenBytes = uint8_t __attribute__((vector_size(16)));

inline SixteenBytes sixteenBytes(const uint8_t* p) {
    SixteenBytes bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}

inline bool noneSet(SixteenBytes bytes) {
    uint64_t halves[2];
    std::memcpy(halves, &bytes, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

// n (0..16) lanes of 0xFF then zeros.
inline SixteenBytes leadingLanes(int n) {
    static constexpr uint8_t leadingOnes[2 * comparedTogether] = {
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    return sixteenBytes(leadingOnes + comparedTogether - n);
}

// True when the n (1..16) columns from picture column `index` on were last drawn from these colour
// and form bytes (lanes past the n are left out).
inline bool drawnAsLanes(int index, int n, SixteenBytes colours, SixteenBytes forms) {
    const SixteenBytes differ = (colours ^ sixteenBytes(drawnColourBytes + index)) |
                                (forms ^ sixteenBytes(drawnFormBytes + index)) |
                                ~sixteenBytes(drawnKnown + index);
    return noneSet(differ & leadingLanes(n));
}

// True when the n (1..16) video columns from picture column `index` on were last drawn from the n video
// bytes at `offset` on, which must lie in the plane. Sixteen bytes are read whatever n: those past the n
// (in ram, or in the spare columns) are left out.
inline bool drawnAsBytesAt(int index, int offset, int n) {
    return drawnAsLanes(index, n, sixteenBytes(ram + colourPlaneOffset + offset),
                        sixteenBytes(ram + formPlaneOffset + offset));
}

// `columns` border columns from picture column `index` on; sixteen at a time first, as video columns.
inline void drawBorderColumns(int index, int columns) {
    const int colourIndex = borderColour & 15;
    const uint32_t colour = currentColours[colourIndex] & pixelMask;
    const SixteenBytes colours = SixteenBytes{} + uint8_t(colourIndex);
    for (int i = index; i < index + columns; i += comparedTogether) {
        const int n = index + columns - i < comparedTogether ? index + columns - i : comparedTogether;
        if (drawnAsLanes(i, n, colours, SixteenBytes{})) continue;
        for (int k = i; k < i + n; ++k) {
            if (drawnAs(k, uint8_t(colourIndex), 0)) continue;
            uint32_t* out = framePicture + k * pixelsPerColumn;
            for (int f = 0; f < fours; ++f)
                store(out + 4 * f, fourOf(colour));
        }
    }
}

// `count` video columns from picture column `index` on, from the video bytes at `offset` on. Sixteen at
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

// The lanes of the columns of a line below a column (0..42): 0xFF for each, in the line's three groups
// of sixteen.
struct ColumnLanes {
    uint8_t lanes[3 * comparedTogether];
};
constexpr auto columnsBelow = [] {
    std::array<ColumnLanes, columnsPerLine + 1> table{};
    for (int column = 0; column <= columnsPerLine; ++column)
        for (int c = 0; c < column; ++c)
            table[size_t(column)].lanes[c] = 0xFF;
    return table;
}();

// True when columns first+1 .. last of a line, whose first column is at picture column `rowStart`, would
// come out as they were drawn: on a border line every column shows the border; on the others the two
// border columns stand around the 40 video bytes that start at `lineStart` in the plane. The 42 columns
// are three groups of sixteen lanes; the video bytes are loaded from one byte before the line's first,
// so that their lanes line up with the columns, and the lanes of the two border columns take the border.
inline bool columnsDrawnAs(int rowStart, int first, int last, bool border, int lineStart) {
    static constexpr SixteenBytes firstLane = {0xFF};
    static constexpr SixteenBytes lastLane = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF}; // column 41
    const SixteenBytes borderColours = SixteenBytes{} + uint8_t(borderColour & 15);
    SixteenBytes colours0 = borderColours, colours1 = borderColours, colours2 = borderColours;
    SixteenBytes forms0{}, forms1{}, forms2{};
    if (!border) {
        if (lineStart < 1 || lineStart + columnsPerLine - 2 > planeSize) return false;
        const uint8_t* colours = ram + colourPlaneOffset + lineStart - 1;
        const uint8_t* forms = ram + formPlaneOffset + lineStart - 1;
        colours0 = (sixteenBytes(colours) & ~firstLane) | (borderColours & firstLane);
        colours1 = sixteenBytes(colours + 16);
        colours2 = (sixteenBytes(colours + 32) & ~lastLane) | (borderColours & lastLane);
        forms0 = sixteenBytes(forms) & ~firstLane;
        forms1 = sixteenBytes(forms + 16);
        forms2 = sixteenBytes(forms + 32) & ~lastLane;
    }
    // The lanes of the columns asked about: those below `last` and not below `first` (0-based).
    const uint8_t* below = columnsBelow[size_t(last)].lanes;
    const uint8_t* before = columnsBelow[size_t(first)].lanes;
    const auto lanesOfGroup = [below, before](int group) {
        return sixteenBytes(below + group * comparedTogether) &
               ~sixteenBytes(before + group * comparedTogether);
    };
    const uint8_t* drawnColour = drawnColourBytes + rowStart;
    const uint8_t* drawnForm = drawnFormBytes + rowStart;
    const uint8_t* known = drawnKnown + rowStart;
    const SixteenBytes differ = (((colours0 ^ sixteenBytes(drawnColour)) |
                                  (forms0 ^ sixteenBytes(drawnForm)) | ~sixteenBytes(known)) &
                                 lanesOfGroup(0)) |
                                (((colours1 ^ sixteenBytes(drawnColour + 16)) |
                                  (forms1 ^ sixteenBytes(drawnForm + 16)) | ~sixteenBytes(known + 16)) &
                                 lanesOfGroup(1)) |
                                (((colours2 ^ sixteenBytes(drawnColour + 32)) |
                                  (forms2 ^ sixteenBytes(drawnForm + 32)) | ~sixteenBytes(known + 32)) &
                                 lanesOfGroup(2));
    return noneSet(differ);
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
// the processor: the palette functions forget the picture themselves, and a look at the start of the
// first line drawn after a run begins catches colours stored directly (a restored snapshot).
bool coloursMayHaveChanged = true;

inline void followColourChanges() {
    coloursMayHaveChanged = false;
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

inline uint64_t eightBytes(const uint8_t* p) {
    uint64_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}

// True when the whole video line at picture column `rowStart` would come out as it was drawn: its two
// border columns show the border, and its 40 video columns the bytes at `lineStart` on (16, 16 and 8 at
// a time, where they stand in the drawn bytes one column to the right).
inline bool videoLineDrawnAs(int rowStart, int lineStart) {
    if (lineStart < 0 || lineStart + columnsPerLine - 2 > planeSize) return false;
    const uint8_t* colour = drawnColourBytes + rowStart;
    const uint8_t* form = drawnFormBytes + rowStart;
    const uint8_t* known = drawnKnown + rowStart;
    const uint8_t border = uint8_t(borderColour & 15);
    constexpr int right = columnsPerLine - 1;
    if ((known[0] & known[right]) != 0xFF || colour[0] != border || colour[right] != border ||
        (form[0] | form[right]) != 0)
        return false;
    const uint8_t* colours = ram + colourPlaneOffset + lineStart;
    const uint8_t* forms = ram + formPlaneOffset + lineStart;
    const SixteenBytes differ =
        (sixteenBytes(colours) ^ sixteenBytes(colour + 1)) | (sixteenBytes(forms) ^ sixteenBytes(form + 1)) |
        ~sixteenBytes(known + 1) | (sixteenBytes(colours + 16) ^ sixteenBytes(colour + 17)) |
        (sixteenBytes(forms + 16) ^ sixteenBytes(form + 17)) | ~sixteenBytes(known + 17);
    const uint64_t differIn8 = (eightBytes(colours + 32) ^ eightBytes(colour + 33)) |
                               (eightBytes(forms + 32) ^ eightBytes(form + 33)) | ~eightBytes(known + 33);
    return noneSet(differ) && differIn8 == 0;
}

// Whole video lines found drawn as their bytes stood, by picture row: `where` holds the cursor at the
// row's start and the border colour, `what` the round of the look and the line's first video byte,
// `lookedAt` the look clock then (which moves on at once). While none of the blocks of its bytes has
// been stored into since, the row still shows them as drawn. A draw of any columns of the row forgets
// it, and forgetDrawnPicture and a service forget them all (their round moves on).
struct SeenLine {
    uint64_t where = ~uint64_t(0); // matches no cursor and border
    uint64_t what = 0;
    uint64_t lookedAt = 0;
};
constexpr int rowPixels = columnsPerLine * pixelsPerColumn;
SeenLine seenLines[framePictureHeight];
uint32_t seenRound = 0;

inline uint64_t seenLineWhere(int cursor, int border) {
    return uint64_t(border & 15) << 32 | uint32_t(cursor);
}
inline uint64_t seenLineWhat(int lineStart) {
    return uint64_t(seenRound) << 32 | uint32_t(lineStart);
}

// The line seen at the row of the picture pixel `cursor`, if any.
inline SeenLine* seenLineAt(int cursor) {
    const unsigned row = unsigned(cursor) / rowPixels;
    return row < unsigned(framePictureHeight) ? &seenLines[row] : nullptr;
}

// Pixels `from` .. `to` - 1 are drawn: the rows they fall in are looked at again.
inline void forgetSeenLines(int from, int to) {
    if (SeenLine* seen = seenLineAt(from)) *seen = SeenLine{};
    if (SeenLine* seen = seenLineAt(to - 1)) *seen = SeenLine{};
}

// Columns first+1 .. last of the current line, column by column where the groups differ.
[[gnu::noinline]] void drawColumnsAfresh(int rowStart, int first, int last, int border) {
    drawLine(rowStart, first, last, border, machineClock.videoOffset);
}

// Columns first+1 .. last; looked at as a whole first, unless the caller has just found them changed.
template <bool look> void drawColumnsLooking(int first, int last, int border) {
    // The beam position and the cursor move together; this only guards the picture's ends.
    const int cursor = machineClock.outputCursor;
    if (cursor < 0 || cursor + (last - first) * pixelsPerColumn > framePicturePixels) return;
    machineClock.columnsDrawn = last;
    machineClock.outputCursor = cursor + (last - first) * pixelsPerColumn;
    const int rowStart = cursor / pixelsPerColumn - first;
    forgetSeenLines(cursor, cursor + (last - first) * pixelsPerColumn);
    if (first == 0 && coloursMayHaveChanged) followColourChanges();
    if (!look) {
        drawColumnsAfresh(rowStart, first, last, border);
        return;
    }
    // Most of a picture is what it was a frame ago: such columns cost one look.
    const int videoDrawn = first > 1 ? first - 1 : 0; // video bytes of the line drawn already
    const int lineStart = machineClock.videoOffset - videoDrawn;
    // A whole line, the usual case, has its lanes known when compiling.
    const bool wholeLine = first == 0 && last == columnsPerLine;
    if (wholeLine ? columnsDrawnAs(rowStart, 0, columnsPerLine, border, lineStart)
                  : columnsDrawnAs(rowStart, first, last, border, lineStart)) {
        if (!border) {
            const int videoDue = (last < columnsPerLine ? last : columnsPerLine - 1) - 1 - videoDrawn;
            if (videoDue > 0) machineClock.videoOffset += videoDue;
        }
        return;
    }
    drawColumnsAfresh(rowStart, first, last, border);
}

// The line at the cursor when it was not seen unchanged: looked at, and remembered when it comes out as
// it was drawn (and starts a row of the picture), else drawn.
[[gnu::noinline]] void lookAtRestOfLine(int border) {
    const int first = machineClock.columnsDrawn;
    if (first == 0 && !border && !coloursMayHaveChanged) {
        const int cursor = machineClock.outputCursor;
        const int lineStart = machineClock.videoOffset;
        if (cursor >= 0 && cursor + rowPixels <= framePicturePixels) {
            if (!videoLineDrawnAs(cursor / pixelsPerColumn, lineStart)) {
                drawColumnsLooking<false>(0, columnsPerLine, border);
                return;
            }
            if (cursor % rowPixels == 0)
                *seenLineAt(cursor) = {seenLineWhere(cursor, borderColour), seenLineWhat(lineStart),
                                       videoLookClock++};
            machineClock.columnsDrawn = columnsPerLine;
            machineClock.outputCursor = cursor + rowPixels;
            machineClock.videoOffset = lineStart + columnsPerLine - 2;
            return;
        }
    }
    if (first < columnsPerLine) drawColumns(first, columnsPerLine, border);
}

} // namespace

void drawRestOfLine(int border) {
    // A whole video line, the commonest case by far: nothing to draw most of the time, and known without
    // a look at its bytes when none has been stored into since it was last looked at.
    const int cursor = machineClock.outputCursor;
    const SeenLine* const seen = seenLineAt(cursor);
    if (seen && seen->where == seenLineWhere(cursor, borderColour) && machineClock.columnsDrawn == 0 &&
        !border && !coloursMayHaveChanged) {
        const int lineStart = machineClock.videoOffset;
        if (seen->what == seenLineWhat(lineStart)) {
            // The line lay in the plane when it was seen: its 40 bytes lie in one block or two.
            static_assert(videoBlockSize >= columnsPerLine - 2);
            const unsigned first = unsigned(lineStart) / videoBlockSize;
            const unsigned last = unsigned(lineStart + columnsPerLine - 3) / videoBlockSize;
            if ((videoBlockStores[first] <= seen->lookedAt) & (videoBlockStores[last] <= seen->lookedAt)) {
                machineClock.columnsDrawn = columnsPerLine;
                machineClock.outputCursor = cursor + rowPixels;
                machineClock.videoOffset = lineStart + columnsPerLine - 2;
                return;
            }
        }
    }
    lookAtRestOfLine(border);
}

void drawColumns(int first, int last, int border) {
    drawColumnsLooking<true>(first, last, border);
}

void lookAtColoursAgain() {
    coloursMayHaveChanged = true;
}

void renderUpToBeam(int border) {
    if (framesToSkip == 0) renderColumnsUpTo(columnsPassedAt(machineClock.cycleInLine), border);
}

void lookAtVideoLinesAgain() {
    ++seenRound;
}

void renderWholeFrame() {
    followColourChanges();
    lookAtVideoLinesAgain();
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
    lookAtVideoLinesAgain();
}
