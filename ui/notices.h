#pragma once
// Routine notices: a snapshot or a screenshot saved, a snapshot restored, the end of the tape, a tape
// that refuses to be written, a medium missing when the machine starts. They are boxes, as the main
// window shows them; with the option noticesWithoutBoxes they show for a few seconds on the status bar
// and over the picture instead, and nothing waits for the user. Errors that need an answer stay boxes.

#include <string>

// The confirmation of a command: a box of `text` with the caption row `captionRow`, or the notice
// "caption: text".
void tellNotice(const std::string& text, int captionRow);
// A condition found inside the emulation: posted as the warning of `row` (a box from the event loop),
// or shown as a notice at once.
void postNotice(int row);
