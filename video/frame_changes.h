#pragma once
// Which rows of framePicture changed since the picture was last shown. Most frames are the same picture
// again, and stretching a frame into the window costs far more than telling that it did not change.

struct RowSpan {
    int first; // first changed row
    int last;  // last changed row; below `first` when nothing changed
    bool empty() const { return last < first; }
};

// The rows that differ from the frame of the last call (every row at the first call), which then
// becomes the frame shown.
RowSpan changedRows();
// The next call reports every row again (the picture was painted from elsewhere, or not at all).
void forgetShownFrame();
