// The light-pen and mouse services: the host pointer mapped onto the MO5 screen as the frame picture
// is shown in the window.

#include <cstdint>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "machine/io.h"
#include "persist/options.h"
#include "video/frame_picture.h"
#include "video/present.h"

namespace {

constexpr int borderRows = 8;    // frame rows above MO5 line 0
constexpr int borderColumns = 8; // half-columns (MO5 pixels) left of MO5 column 0
constexpr int lastMo5Line = 199;
constexpr int lastMo5Column = 319;
constexpr int darkestSeenSpot = 9;  // the pen sees nothing at a brightness of 9 or less
constexpr int mouseResult = 0x207A; // where the mouse service leaves its result for the ROM

// Where the pointer falls in the picture: frame row, half-column (MO5 pixel counted from the left edge
// of the border), and the MO5 line and column they give. False when there is no picture or no pointer.
struct PointerSpot {
    int row, halfColumn, line, column;
};

bool pointerSpot(PointerSpot& spot) {
    if (pointerX < 0 || pictureWidth <= 0 || pictureHeight <= 0) return false;
    // The pointer may lie anywhere in the window: 64-bit products cannot overflow.
    spot.row = int(int64_t(pointerY) * framePictureHeight / pictureHeight);
    spot.halfColumn = int(int64_t(pointerX) * framePictureWidth / pictureWidth) / 2;
    spot.line = spot.row - borderRows;
    spot.column = spot.halfColumn - borderColumns;
    return spot.line >= 0 && spot.line <= lastMo5Line;
}

int brightness(uint32_t pixel) {
    return int(pixel >> 16 & 0xFF) + int(pixel >> 8 & 0xFF) + int(pixel & 0xFF);
}

// The position as the ROM routine's caller expects it: column high and low, 0, line.
void writePosition(int base, int column, int line) {
    writeByte(base, column >> 8);
    writeByte(base + 1, column & 0xFF);
    writeByte(base + 2, 0);
    writeByte(base + 3, line);
}

} // namespace

void lightPenReadService() {
    cpu.CC |= ccC;
    PointerSpot spot;
    if (!options.lightPen || !pointerSpot(spot)) return;
    int column = spot.column, pixel = 2 * spot.halfColumn;
    // Beyond the sides the pen looks at the nearest picture pixel of the line.
    if (column < 0) {
        column = 0;
        pixel = 2 * borderColumns;
    } else if (column > lastMo5Column) {
        column = lastMo5Column;
        pixel = 2 * (borderColumns + lastMo5Column);
    }
    if (brightness(framePicture[spot.row * framePictureWidth + pixel]) <= darkestSeenSpot) return;
    cpu.CC &= ~ccC;
    writePosition(cpu.S + 6, column, spot.line);
}

void mouseReadService() {
    int column = 0, line = 0;
    if (options.mouse) {
        cpu.CC |= ccC;
        PointerSpot spot;
        if (!pointerSpot(spot)) return;
        column = spot.column < 0 ? 0 : spot.column > lastMo5Column ? lastMo5Column : spot.column;
        line = spot.line;
    }
    cpu.CC &= ~ccC;
    writePosition(cpu.S + 6, column, line);
    writePosition(mouseResult, column, line);
}

void mouseButtonsService() {
    cpu.A = 3;
    if (!options.mouse) return;
    cpu.A = mouseButtons & 3;
    cpu.CC |= ccC | ccZ;
}
