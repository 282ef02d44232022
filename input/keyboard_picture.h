#pragma once
// The keyboard picture: a 504 x 198 drawing of the MO5 keyboard on which the user presses MO5 keys
// with the mouse (keys the host keyboard lacks, or a shift key held down), which marks the keys now
// pressed, and through which the PC keyboard mapping window is reached. What a click does is decided
// here; the window that draws the picture only passes the clicks on.

#include <cstdint>

constexpr int keyboardPictureWidth = 504, keyboardPictureHeight = 198;

// Where a key's cap stands in the picture, in picture pixels.
struct KeyRectangle {
    int left, top, width, height;
};
// The rectangle of MO5 key `index` (0..57, as mo5Keys).
KeyRectangle mo5KeyRectangle(int index);
// The key under a point, edges included, the first in key order where two touch; -1 for none.
int keyAt(int x, int y);

// The help badge, drawn at (472, 4), 28 x 16.
constexpr KeyRectangle helpBadge = {472, 4, 28, 16};

// What a click asked of the window.
enum class PictureClick {
    nothing,
    keyChanged,  // `key` went down or up: its mark changes
    selectKey,   // `key` becomes the key being mapped in the mapping window
    openMapping, // the mapping window is to open
};
struct PictureClickResult {
    PictureClick what;
    int key;
};

// The left button went down (state 0x00) or up (0x80) at (x, y) in the picture, at emulated time `now`.
// On the help badge a press shows the help box. On a key, with the mapping window open, a press selects
// it there and the MO5 key stays as it is; otherwise the key takes the new state, through the queue of
// host keys: however short the click, the MO5 sees the key down as long as a tapped host key (two
// frames). Elsewhere a press opens the mapping window. A release away from the key pressed (outside the
// picture too) leaves that key down, so the next click on it lets it up.
PictureClickResult clickKeyboard(int x, int y, int state, bool mappingWindowOpen, int64_t now);
