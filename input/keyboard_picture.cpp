/*
 * Turns mouse presses and releases on the keyboard picture into MO5 key changes or requests to its
 * window. A table of key runs yields each key's rectangle, and the hit test searches those
 * rectangles in key order. A click is tried on the help badge, then the keys, then the background;
 * key changes go through the queue, not straight to keyMatrix.
 */
#include "input/keyboard_picture.h"

#include "host/host.h"
#include "input/host_key_queue.h"
#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"
#include "ui/message_table.h"

namespace {

constexpr int rowCaption = 233, rowHelp = 234;
constexpr int keySize = 32;

// The keys row by row: a run of keys of one width side by side, from `left`.
struct KeyRun {
    int first, last; // key indices
    int top, left, width;
};
constexpr KeyRun keyRuns[] = {
    {0, 14, 34, 4, keySize},     {15, 15, 66, 4, keySize},   {16, 29, 66, 52, keySize},
    {30, 41, 98, 4, keySize},    {42, 42, 98, 388, 48},      {43, 43, 98, 452, keySize},
    {44, 44, 130, 4, 64},        {45, 53, 130, 84, keySize}, {54, 54, 130, 372, 64},
    {55, 56, 130, 436, keySize}, {57, 57, 162, 164, 128},
};

bool inside(const KeyRectangle& r, int x, int y) {
    return x >= r.left && x <= r.left + r.width && y >= r.top && y <= r.top + r.height;
}

// The badge as it is drawn: its right and bottom edges are not in it.
bool onHelpBadge(int x, int y) {
    return x >= helpBadge.left && x < helpBadge.left + helpBadge.width && y >= helpBadge.top &&
           y < helpBadge.top + helpBadge.height;
}

} // namespace

KeyRectangle mo5KeyRectangle(int index) {
    // Key 20 falls in the run 16..29, so its left edge is 52 + 32 * 4 = 180.
    for (const KeyRun& run : keyRuns)
        if (index >= run.first && index <= run.last)
            return {run.left + run.width * (index - run.first), run.top, run.width, keySize};
    return {0, 0, 0, 0};
}

int keyAt(int x, int y) {
    // Neighbours share an edge: x = 36 in the top row belongs to keys 0 and 1, and key 0 wins.
    for (int index = 0; index < mo5KeyCount; ++index)
        if (inside(mo5KeyRectangle(index), x, y)) return index;
    return -1;
}

PictureClickResult clickKeyboard(int x, int y, int state, bool mappingWindowOpen, int64_t now) {
    const bool press = state == keyPressed;
    if (onHelpBadge(x, y)) {
        if (press) host.messageBox(msg(rowHelp), msg(rowCaption), BoxButtons::ok, BoxIcon::information);
        return {PictureClick::nothing, -1};
    }
    const int key = keyAt(x, y);
    if (key < 0) return {press ? PictureClick::openMapping : PictureClick::nothing, -1};
    if (mappingWindowOpen) return {press ? PictureClick::selectKey : PictureClick::nothing, key};
    const int matrixCode = mo5Keys[key].matrixCode;
    // A key left down by a release elsewhere already has this state, so pressing it again queues
    // nothing and the release that follows lets it up.
    if (queuedMo5KeyState(matrixCode) == state) return {PictureClick::nothing, key};
    queueMo5Key(matrixCode, state, now);
    return {PictureClick::keyChanged, key};
}
