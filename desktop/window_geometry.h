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
// The zoom factors of a window size, kept within the options' range 1..999.
int zoomWidthOfWindow(int windowWidth, const WindowMetrics& metrics);
int zoomHeightOfWindow(int windowHeight, const WindowMetrics& metrics);
