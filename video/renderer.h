#pragma once
// Drawing the frame picture in step with the beam, and the MO5 colours.

#include <cstdint>

#include "machine/clock.h"

extern uint32_t paletteColours[16]; // the 16 colours computed for the gamma option
extern int paletteIndex[16];        // palette index registers; identity on the MO5
extern uint32_t currentColours[16]; // colours actually drawn: paletteColours[paletteIndex[i]]

// A line of the picture is 42 columns of 16 pixels: a border column, the 40 video bytes, a border column.
constexpr int columnsPerLine = 42;

// The columns of a line the beam has passed at a cycle of it: column k once cycle 10 + k has run.
inline int columnsPassedAt(int cycleInLine) {
    const int passed = cycleInLine - 10;
    return passed < columnsPerLine ? passed : columnsPerLine;
}

// Draws the columns of the current line that the beam has passed; border = 1 for a border-only line.
void renderUpToBeam(int border);
// Draws columns first+1 .. last of the current line (first is columnsDrawn), at the cursor.
void drawColumns(int first, int last, int border);
// Draws what is left of the current line, as renderColumnsUpTo(columnsPerLine, border) does.
void drawRestOfLine(int border);
// Draws the columns of the current line up to `last` that are not drawn yet, whatever the
// frames to skip.
inline void renderColumnsUpTo(int last, int border) {
    const int first = machineClock.columnsDrawn;
    if (first < last) drawColumns(first, last, border);
}
// True when one of the columns of the current line up to `last` not drawn yet shows the video byte at
// `offset` (0..0x1FFF) of either plane.
inline bool columnsShowVideoByte(int last, int offset) {
    const int line = machineClock.line;
    if (line < firstActiveLine || line >= firstBottomBorderLine) return false; // border only
    // As the renderer takes them: the first video column not drawn yet shows the byte at videoOffset.
    const int first = machineClock.columnsDrawn > 0 ? machineClock.columnsDrawn : 1;
    const int lastVideoColumn = last < columnsPerLine ? last : columnsPerLine - 1;
    const int videoColumns = lastVideoColumn - first;
    return videoColumns > 0 && ((offset - machineClock.videoOffset) & 0x1FFF) < videoColumns; // in the plane
}
// Stores into the video planes, as the address decoder makes them (`offset` 0..0x1FFF in either
// plane): the block of 64 bytes each falls in (the same offsets of both planes) keeps the time of the
// last, counted in the renderer's looks at whole lines. A line the renderer found drawn as its bytes
// stand is then known to be so still, without looking at them, while no store has reached their
// blocks since. Whatever writes the planes other than through the decoder (a reset, a restored
// snapshot, a test storing into ram) calls forgetDrawnPicture before the processor runs again; after
// a service, which may do so, the lines are all looked at again.
constexpr int videoBlockSize = 64;
extern uint64_t videoLookClock;
extern uint64_t videoBlockStores[0x2000 / videoBlockSize];
inline void noteVideoStore(int offset) {
    videoBlockStores[(offset & 0x1FFF) / videoBlockSize] = videoLookClock;
}
// A service may have written the planes without the decoder: lines found drawn as their bytes stand
// are looked at again.
void lookAtVideoLinesAgain();
// Draws the whole picture from video memory at once and presents it, leaving the beam state as it was.
void renderWholeFrame();
// Renderer back to the top of the picture; every column is drawn again.
void resetRenderer();
// The renderer skips columns that would come out as they were drawn last; after framePicture has been
// written by anything else, or the video planes other than through the address decoder, this makes the
// next frame draw every column again.
void forgetDrawnPicture();
// The colours may have been stored directly since the picture was last drawn (a run of the processor
// begins): the next line drawn from its start looks whether they are still those it was drawn with.
void lookAtColoursAgain();
// Recomputes paletteColours from the gamma option and refreshes currentColours.
void computePalette();
// Refreshes currentColours from paletteColours through the index registers.
void refreshCurrentColours();
