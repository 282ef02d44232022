#include "desktop/display.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "desktop/frame_changes.h"
#include "desktop/main_window.h"
#include "machine/clock.h"
#include "persist/options.h"
#include "video/frame_picture.h"
#include "video/present.h"

namespace {

// The part of the picture area showing some rows of framePicture, with a pixel more on each side for
// the rounding of the stretch.
QRect areaOfRows(const RowSpan& rows) {
    const int height = pictureArea->height();
    const int top = rows.first * height / framePictureHeight - 1;
    const int bottom = ((rows.last + 1) * height + framePictureHeight - 1) / framePictureHeight + 1;
    return QRect(0, top, pictureArea->width(), bottom - top);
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
    if (fullScreen && pictureArea->screen() != nullptr) {
        const QSize screen = pictureArea->screen()->size();
        width = screen.width();
        height = screen.height();
        return;
    }
    width = pictureArea->width();
    height = pictureArea->height();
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
