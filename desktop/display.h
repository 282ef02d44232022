#pragma once
// Showing the frame picture: in the main window's picture area, sized by the zoom factors, or over the
// whole screen.

class QRect;
class QSize;

// Ready to show framePicture (the picture area paints it directly; nothing to create).
void initDisplay();
// The host's "present this frame": the picture area repaints from framePicture and reports its size
// (the screen's size in full screen).
void presentPicture(int& width, int& height);
// Repaints the picture now that framePicture changed outside the run loop.
void showPictureNow();
// Where the picture stands in a picture area of this size: as the scaling options say for the window
// or for full screen.
QRect pictureRectInArea(const QSize& area);
// Resizes the main window so that its picture area is zoomWidth % x zoomHeight % of 672 x 432.
void sizeWindowForZoom();
// Enters (1) or leaves (0) full screen: menu and status bar hidden, the picture over the whole screen.
void setFullScreen(int on);
// zoomWidth and zoomHeight from the main window's size when not maximised nor in full screen.
void refreshZoomFromWindow();
