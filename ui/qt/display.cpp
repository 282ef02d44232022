/*
 * Carries the picture and the zoom to and from the Qt window. Repaints are asked of pictureArea,
 * whose size goes back to the caller, and the zoom options and the window size are converted into
 * each other through the same windowMetrics. While the window or area is null, the functions that
 * use it do nothing.
 */
#include "ui/qt/display.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "machine/clock.h"
#include "persist/options.h"
#include "ui/qt/main_window.h"
#include "ui/status_bar.h"
#include "video/present.h"

void initDisplay() {
    machineClock.outputCursor = 0;
}

void presentPicture(int& width, int& height) {
    if (pictureArea == nullptr) return;
    // update() only queues a repaint; Qt paints later, from its event loop.
    pictureArea->update();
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
    if (pictureArea != nullptr) pictureArea->update();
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
    // A full-screen, maximized or minimized window has a size that says nothing of the zoom, so
    // the size it returns to is read instead.
    const bool restoredSize =
        mainWindow->isFullScreen() || mainWindow->isMaximized() || mainWindow->isMinimized();
    const QSize size = restoredSize ? mainWindow->normalGeometry().size() : mainWindow->size();
    // Without a usable size the stored zoom stays.
    if (size.isEmpty()) return;
    options.zoomWidth = zoomWidthOfWindow(size.width(), windowMetrics);
    options.zoomHeight = zoomHeightOfWindow(size.height(), windowMetrics);
}
