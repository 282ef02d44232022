#include "desktop/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QStatusBar>
#include <QWidget>

#include "desktop/desktop.h"
#include "desktop/display.h"
#include "desktop/shown_state.h"
#include "desktop/window_icon.h"
#include "machine/io.h"
#include "persist/options.h"
#include "ui/main_services.h"
#include "ui/media_files.h"
#include "video/frame_picture.h"

QMainWindow* mainWindow = nullptr;
QWidget* pictureArea = nullptr;
WindowMetrics windowMetrics{0, 0, 0};

namespace {

constexpr int leftButtonUp = 1, rightButtonUp = 2;
int buttonsUp = leftButtonUp | rightButtonUp; // the mouseButtons value the machine was last given

int buttonBit(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return leftButtonUp;
    if (button == Qt::RightButton) return rightButtonUp;
    return 0;
}

// The pointer is hidden over the picture, unless the light pen needs it to aim.
void updatePointerShape(QWidget* widget) {
    const Qt::CursorShape wanted = options.lightPen ? Qt::ArrowCursor : Qt::BlankCursor;
    if (widget->cursor().shape() != wanted) widget->setCursor(wanted);
}

// The pointer as the light pen and the mouse see it: over the picture, from its corner; off it, nowhere.
void pointAt(const QWidget* widget, const QPoint& at) {
    const QRect picture = pictureRectInArea(widget->size());
    if (!picture.contains(at)) {
        setPointer(-1, -1);
        return;
    }
    setPointer(at.x() - picture.left(), at.y() - picture.top());
}

// framePicture itself, seen as an image: Qt stretches it into its place in the widget, sharp (nearest
// neighbour) or smooth as the option says, no copy; what the picture leaves of the widget is black.
class PictureWidget : public QWidget {
  public:
    explicit PictureWidget(QWidget* parent)
        : QWidget(parent),
          frame(reinterpret_cast<const uchar*>(framePicture), framePictureWidth, framePictureHeight,
                framePictureWidth * int(sizeof framePicture[0]), QImage::Format_RGB32) {
        setObjectName("picture");
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(0, 0);
        updatePointerShape(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect picture = pictureRectInArea(size());
        if (picture != rect()) {
            const QRegion bars = QRegion(rect()).subtracted(picture);
            for (const QRect& bar : bars)
                painter.fillRect(bar, Qt::black);
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform, options.smoothScaling != 0);
        painter.drawImage(picture, frame);
        paintOverPicture(painter, picture);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        pointAt(this, event->position().toPoint());
        updatePointerShape(this);
    }
    void enterEvent(QEnterEvent* event) override {
        pointAt(this, event->position().toPoint());
        updatePointerShape(this);
    }
    void leaveEvent(QEvent*) override { setPointer(-1, -1); }
    void mousePressEvent(QMouseEvent* event) override {
        const int bit = buttonBit(event->button());
        if (bit == 0) return;
        setPause(0);
        buttonsUp &= ~bit;
        setMouseButtons(buttonsUp);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const int bit = buttonBit(event->button());
        if (bit == 0) return;
        buttonsUp |= bit;
        setMouseButtons(buttonsUp);
    }

  private:
    QImage frame;
};

// The local files among dropped items, as the bytes the file system knows them by.
std::vector<std::string> droppedFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (data == nullptr || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    return files;
}

class VexmirWindow : public QMainWindow {
  public:
    VexmirWindow() { setAcceptDrops(true); }

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (!droppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
    }
    // Files dropped open as files named on the command line do. They open from the event loop, once the
    // drop is over: their boxes must not hold up the program the files came from.
    void dropEvent(QDropEvent* event) override {
        const std::vector<std::string> files = droppedFiles(event->mimeData());
        if (files.empty()) return;
        event->acceptProposedAction();
        QMetaObject::invokeMethod(
            this, [files] { openMediaFiles(files, autostartWanted()); }, Qt::QueuedConnection);
    }
    // Closing runs the shut-down order once, from the size the window has when it is not maximised.
    void closeEvent(QCloseEvent* event) override {
        shutDownDesktop();
        event->accept();
    }
    // The picture area keeps the keyboard; Tab is an MO5 key, not a move between controls.
    bool focusNextPrevChild(bool) override { return false; }
};

} // namespace

QMainWindow* createMainWindow() {
    mainWindow = new VexmirWindow;
    mainWindow->setObjectName("VEXMIR");
    QApplication::setWindowIcon(windowIcon()); // for the main window and every tool window
    mainWindow->resize(0, 0);
    pictureArea = new PictureWidget(mainWindow);
    mainWindow->setCentralWidget(pictureArea);
    pictureArea->setFocus();
    return mainWindow;
}

void takeWindowMetrics() {
    windowMetrics.frameWidth = 0;
    windowMetrics.topChrome = mainWindow->menuBar()->sizeHint().height();
    windowMetrics.bottomChrome = mainWindow->statusBar()->sizeHint().height();
}

void clearPointerState() {
    setPointer(0, 0);
    buttonsUp = leftButtonUp | rightButtonUp;
    setMouseButtons(buttonsUp);
}
