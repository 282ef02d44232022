#include "desktop/display.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "desktop/main_window.h"
#include "machine/clock.h"
#include "persist/options.h"
#include "video/frame_changes.h"
#include "video/frame_picture.h"
#include "video/present.h"

namespace {

// The part of the picture area showing some rows of framePicture, with a pixel more on each side for
// the rounding of the stretch.
QRect areaOfRows(const RowSpan& rows) {
    const QRect picture = pictureRectInArea(pictureArea->size());
    const int height = picture.height();
    const int top = picture.top() + rows.first * height / framePictureHeight - 1;
    const int bottom =
        picture.top() + ((rows.last + 1) * height + framePictureHeight - 1) / framePictureHeight + 1;
    return QRect(picture.left(), top, picture.width(), bottom - top);
}

} // namespace

void initDisplay() {
    machineClock.outputCursor = 0;
    forgetShownFrame();
}

// The frame is complete only now: it is painted at once, as it stands, so that a picture never shows
// the top of one frame over the bottom of the one before. Qt repaints it by itself when the window is
// uncovered or resized.
void presentPicture(int& width, int& height) {
    if (pictureArea == nullptr) return;
    const RowSpan changed = changedRows();
    if (!changed.empty()) pictureArea->repaint(areaOfRows(changed));
    // In full screen the area is the screen's, also before the window has taken its new size.
    const QSize area =
        fullScreen && pictureArea->screen() != nullptr ? pictureArea->screen()->size() : pictureArea->size();
    const QRect picture = pictureRectInArea(area);
    width = picture.width();
    height = picture.height();
}

QRect pictureRectInArea(const QSize& area) {
    const bool keepAspect = fullScreen ? options.keepAspectFullScreen : options.keepAspectWindowed;
    const PictureRect r = pictureRectIn(area.width(), area.height(), keepAspect, options.wholePixels != 0);
    return QRect(r.left, r.top, r.width, r.height);
}

void showPictureNow() {
    if (pictureArea == nullptr) return;
    forgetShownFrame();
    pictureArea->update();
}

void sizeWindowForZoom() {
    if (mainWindow == nullptr) return;
    const WindowSize size = windowSizeForZoom(options.zoomWidth, options.zoomHeight, windowMetrics);
    mainWindow->resize(size.width, size.height);
}

void setFullScreen(int on) {
    if (mainWindow == nullptr || on == fullScreen) return;
    fullScreen = on;
    if (on) {
        mainWindow->showNormal();
        mainWindow->statusBar()->hide();
        mainWindow->menuBar()->hide();
        mainWindow->showFullScreen();
        return;
    }
    mainWindow->menuBar()->show();
    mainWindow->statusBar()->show();
    mainWindow->showNormal();
}

void refreshZoomFromWindow() {
    if (mainWindow == nullptr) return;
    const bool restoredSize =
        mainWindow->isFullScreen() || mainWindow->isMaximized() || mainWindow->isMinimized();
    const QSize size = restoredSize ? mainWindow->normalGeometry().size() : mainWindow->size();
    if (size.isEmpty()) return;
    options.zoomWidth = zoomWidthOfWindow(size.width(), windowMetrics);
    options.zoomHeight = zoomHeightOfWindow(size.height(), windowMetrics);
}
