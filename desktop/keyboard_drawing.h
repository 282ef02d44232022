#pragma once
// The pictures of the keyboard window, drawn by the program from the key table: the MO5 keyboard,
// 504 x 198, each key's cap in its rectangle with its label (the cap, and the BASIC keyword the key
// types with the BASIC shift), and the help badge in its corner.

#include <QImage>

// The keyboard with the help badge at (472, 4), at one picture pixel a pixel.
QImage keyboardImage();
