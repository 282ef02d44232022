#pragma once
// The program's icon "vexmiricon", drawn rather than loaded: the MO5's blue screen with its cursor.
// The installed icons of the desktop's theme are drawn by the same routine (packaging/write_icons.cpp).

class QIcon;
class QImage;

// The icon at its sizes for the windows: 16, 32, 48 and 64 pixels.
QIcon windowIcon();
// The icon drawn at `size` x `size` pixels; it needs no application object.
QImage iconImage(int size);
