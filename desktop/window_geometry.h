#pragma once
// The main window's size from the zoom factors and back: the picture area is zoomWidth % of 672 and
// zoomHeight % of 432 host pixels, rounded to the nearest pixel.

struct WindowMetrics {
    int frameWidth;   // window frame on each side of the picture: 0, the window manager draws it
    int topChrome;    // above the picture: the menu bar
    int bottomChrome; // below the picture: the status bar
};

struct WindowSize {
    int width;
    int height;
};

// The window size that gives the zoom factors' picture area.
WindowSize windowSizeForZoom(int zoomWidth, int zoomHeight, const WindowMetrics& metrics);
// Where the picture stands in an area of the window (or the screen): stretched over all of it, or in
// the 4:3 shape of a television picture, centred; with whole pixels, each MO5 pixel (a 336th of the
// picture's width, border included, and a 216th of its height) is a whole number of host pixels, as
// many as fit. An area smaller than one host pixel per MO5 pixel keeps the picture at the area's size.
struct PictureRect {
    int left, top, width, height;
};
PictureRect pictureRectIn(int areaWidth, int areaHeight, bool keepAspect, bool wholePixels);

// The zoom factors of a window size, kept within the options' range 1..999.
int zoomWidthOfWindow(int windowWidth, const WindowMetrics& metrics);
int zoomHeightOfWindow(int windowHeight, const WindowMetrics& metrics);
