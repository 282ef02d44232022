// The picture area: framePicture shown stretched with no copy and no smoothing, the mouse as light pen
// and mouse, the pointer shape, and the status bar's parts.

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QtTest>
#include <algorithm>

#include "desktop/display.h"
#include "video/frame_changes.h"
#include "desktop/main_window.h"
#include "desktop/shown_state.h"
#include "desktop/status_parts.h"
#include "desktop/window_geometry.h"
#include "desktop_fixture.h"
#include "machine/io.h"
#include "persist/options.h"
#include "ui/main_services.h"
#include "ui/message_table.h"
#include "ui/notices.h"
#include "ui/status_bar.h"
#include "video/frame_picture.h"
#include "video/present.h"

namespace {

constexpr uint32_t red = 0xFF0000, blue = 0x0000FF, green = 0x00FF00;

uint32_t& framePixel(int x, int y) {
    return framePicture[y * framePictureWidth + x];
}

// A mouse move over the picture area, as the window system delivers it.
void moveMouse(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, pictureArea->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pictureArea, &move);
}

QRgb shown(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// Records the rectangles the picture area is painted in.
class PaintWatcher : public QObject {
  public:
    QList<QRect> painted;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted.append(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
};

} // namespace

class PictureTest : public DesktopTest {
    Q_OBJECT

  private slots:
    void init() {
        startFromDefaults();
        createBareWindow();
        sizeWindowForZoom();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
        QTRY_COMPARE(pictureArea->size(), QSize(672, 432));
    }

    void framePictureIsShownStretchedWithoutSmoothing() {
        std::fill(framePicture, framePicture + framePicturePixels, red);
        framePixel(1, 1) = blue; // one pixel: at 100 % x 100 % a block of 1 x 2 host pixels
        int width = 0, height = 0;
        presentPicture(width, height);
        QCOMPARE(QSize(width, height), QSize(672, 432));
        QImage image = pictureArea->grab().toImage();
        QCOMPARE(image.pixel(0, 0) >> 24, 0xFFu); // opaque, though the frame picture has no alpha
        QCOMPARE(shown(image, 1, 2), QRgb(blue));
        QCOMPARE(shown(image, 1, 3), QRgb(blue));
        QCOMPARE(shown(image, 1, 1), QRgb(red));
        QCOMPARE(shown(image, 1, 4), QRgb(red));
        QCOMPARE(shown(image, 0, 2), QRgb(red));
        QCOMPARE(shown(image, 2, 2), QRgb(red));

        // The widget paints the frame picture itself: a change shows at the next paint, no copy made.
        framePixel(671, 215) = green;
        presentPicture(width, height);
        image = pictureArea->grab().toImage();
        QCOMPARE(shown(image, 671, 431), QRgb(green));
    }

    void thePictureStandsInItsAreaAsTheScalingOptionsSay_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<bool>("keepAspect");
        QTest::addColumn<bool>("wholePixels");
        QTest::addColumn<QRect>("picture");
        QTest::newRow("stretched") << QSize(672, 432) << false << false << QRect(0, 0, 672, 432);
        QTest::newRow("4:3 in a square") << QSize(800, 800) << true << false << QRect(0, 100, 800, 600);
        QTest::newRow("4:3 in a wide screen") << QSize(1280, 720) << true << false << QRect(160, 0, 960, 720);
        QTest::newRow("4:3 of an odd size") << QSize(673, 1000) << true << false << QRect(0, 248, 673, 504);
        QTest::newRow("whole pixels") << QSize(1280, 1024) << false << true << QRect(136, 80, 1008, 864);
        QTest::newRow("whole pixels at the zoom of 100 %")
            << QSize(672, 432) << false << true << QRect(0, 0, 672, 432);
        QTest::newRow("4:3 and whole pixels")
            << QSize(1920, 1080) << true << true << QRect(288, 0, 1344, 1080);
        QTest::newRow("smaller than one pixel a pixel")
            << QSize(300, 100) << false << true << QRect(0, 0, 300, 100);
        QTest::newRow("no area") << QSize(0, 0) << true << true << QRect(0, 0, 0, 0);
    }
    void thePictureStandsInItsAreaAsTheScalingOptionsSay() {
        QFETCH(QSize, area);
        QFETCH(bool, keepAspect);
        QFETCH(bool, wholePixels);
        QFETCH(QRect, picture);
        const PictureRect r = pictureRectIn(area.width(), area.height(), keepAspect, wholePixels);
        QCOMPARE(QRect(r.left, r.top, r.width, r.height), picture);
    }

    // In the window at 100 %, kept at 4:3: black bars left and right, the light pen and the mouse
    // counted from the picture's corner, nowhere over the bars.
    void aPictureKeptAt4By3LeavesBlackBarsAndThePointerFollowsIt() {
        options.keepAspectWindowed = 1;
        std::fill(framePicture, framePicture + framePicturePixels, red);
        int width = 0, height = 0;
        presentPicture(width, height);
        QCOMPARE(QSize(width, height), QSize(576, 432));
        const QImage image = pictureArea->grab().toImage();
        QCOMPARE(shown(image, 47, 200), QRgb(0));
        QCOMPARE(shown(image, 48, 200), QRgb(red));
        QCOMPARE(shown(image, 623, 200), QRgb(red));
        QCOMPARE(shown(image, 624, 200), QRgb(0));
        moveMouse(QPoint(58, 20));
        QCOMPARE(pointerX, 10);
        QCOMPARE(pointerY, 20);
        moveMouse(QPoint(20, 20));
        QCOMPARE(pointerX, -1);
        QCOMPARE(pointerY, -1);
    }

    void theFilterIsSharpUnlessTheSmoothOneIsChosen() {
        std::fill(framePicture, framePicture + framePicturePixels, red);
        framePixel(100, 100) = blue; // two host rows high at 100 %
        int width = 0, height = 0;
        presentPicture(width, height);
        const auto rowsAround = [] {
            const QImage image = pictureArea->grab().toImage();
            return QList<QRgb>{shown(image, 100, 199), shown(image, 100, 200), shown(image, 100, 201),
                               shown(image, 100, 202)};
        };
        QCOMPARE(rowsAround(), (QList<QRgb>{red, blue, blue, red}));
        options.smoothScaling = 1;
        showPictureNow();
        const QList<QRgb> smooth = rowsAround();
        QVERIFY2(smooth[1] != blue || smooth[2] != blue || smooth[0] != red || smooth[3] != red,
                 "no blend between the rows");
    }

    // The Part's pause shows only the menu's check mark; with the option the title, the status bar and
    // a dimmed picture say so too.
    void thePauseShowsAsTheOptionAsks() {
        std::fill(framePicture, framePicture + framePicturePixels, 0xFFFFFF);
        setMainWindowTitle(" VEXMIR 1 - Emulation du MO5 qwerty");
        setPause(1);
        QCOMPARE(mainWindow->windowTitle(), QString(" VEXMIR 1 - Emulation du MO5 qwerty"));
        QVERIFY(!statusPart(6)->text().contains("PAUSE"));
        QCOMPARE(shown(pictureArea->grab().toImage(), 5, 5), QRgb(0xFFFFFF));
        setPause(0);
        options.showPause = 1;
        setPause(1);
        QCOMPARE(mainWindow->windowTitle(), QString(" VEXMIR 1 - Emulation du MO5 qwerty - En pause"));
        QVERIFY(statusPart(6)->text().startsWith("PAUSE"));
        const QRgb dimmed = shown(pictureArea->grab().toImage(), 5, 5);
        QVERIFY(qRed(dimmed) < 0xD0 && qRed(dimmed) > 0x40);
        setPause(0);
        QCOMPARE(mainWindow->windowTitle(), QString(" VEXMIR 1 - Emulation du MO5 qwerty"));
        QVERIFY(!statusPart(6)->text().contains("PAUSE"));
        QCOMPARE(shown(pictureArea->grab().toImage(), 5, 5), QRgb(0xFFFFFF));
    }

    // Routine notices: boxes, as the Part gives them, or for a few seconds on the status bar and over
    // the picture; errors stay boxes either way.
    void routineNoticesComeWithoutBoxesWhenTheOptionAsks() {
        std::fill(framePicture, framePicture + framePicturePixels, red);
        tellNotice("/tmp/a.mrx", 135);
        QCOMPARE(int(fakes.boxes.size()), 1);
        QCOMPARE(fakes.boxes[0].caption, std::string("Nouvel état enregistré"));
        options.noticesWithoutBoxes = 1;
        const QImage before = pictureArea->grab().toImage();
        tellNotice("/tmp/b.mrx", 135);
        postNotice(120); // end of the tape, found in the emulation
        QTest::qWait(20);
        QCOMPARE(int(fakes.boxes.size()), 1);
        QCOMPARE(statusPart(6)->text(), QString::fromUtf8(msg(120)));
        QVERIFY(pictureArea->grab().toImage() != before);
        QTRY_VERIFY_WITH_TIMEOUT(statusPart(6)->text().isEmpty(), noticeMilliseconds + 2000);
        QCOMPARE(pictureArea->grab().toImage(), before);
        // An error still asks.
        QCOMPARE(confirmReboot(106), int(boxOk));
        QCOMPARE(int(fakes.boxes.size()), 2);
    }

    void changedRowsAreFollowedInBandsOfEight() {
        std::fill(framePicture, framePicture + framePicturePixels, red);
        forgetShownFrame();
        RowSpan rows = changedRows();
        QCOMPARE(rows.first, 0);
        QCOMPARE(rows.last, 215);
        QVERIFY(changedRows().empty());
        framePixel(300, 100) = blue;
        rows = changedRows();
        QCOMPARE(rows.first, 96);
        QCOMPARE(rows.last, 103);
        framePixel(0, 5) = green;
        framePixel(671, 215) = green;
        rows = changedRows();
        QCOMPARE(rows.first, 0);
        QCOMPARE(rows.last, 215);
        // A change that puts a band back as it was is a change too.
        framePixel(300, 100) = red;
        rows = changedRows();
        QCOMPARE(rows.first, 96);
        QCOMPARE(rows.last, 103);
    }

    void presentingRepaintsOnlyWhatChanged() {
        std::fill(framePicture, framePicture + framePicturePixels, red);
        int width = 0, height = 0;
        presentPicture(width, height);
        PaintWatcher watcher;
        pictureArea->installEventFilter(&watcher);
        presentPicture(width, height);
        QCOMPARE(watcher.painted.size(), 0); // the same picture again is not painted again
        framePixel(300, 100) = blue;
        presentPicture(width, height);
        QCOMPARE(watcher.painted.size(), 1);
        const QRect rows = watcher.painted.first();
        QVERIFY(rows.top() <= 192 && rows.bottom() >= 207); // rows 96..103 shown twice as high
        QVERIFY(rows.height() < 40);
        QCOMPARE(rows.width(), 672);
        QCOMPARE(shown(pictureArea->grab().toImage(), 300, 200), QRgb(blue));
        pictureArea->removeEventFilter(&watcher);
    }

    void mouseMovesAndButtonsReachTheLightPenAndMouse() {
        options.mouse = 0;
        options.lightPen = 0;
        moveMouse(QPoint(100, 50));
        QCOMPARE(pointerX, 100);
        QCOMPARE(pointerY, 50);
        setPause(1);
        QTest::mousePress(pictureArea, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
        QCOMPARE(paused, 0);
        QCOMPARE(mouseButtons, 2);
        QCOMPARE(lightPenButton, 1);
        QTest::mousePress(pictureArea, Qt::RightButton, Qt::NoModifier, QPoint(100, 50));
        QCOMPARE(mouseButtons, 0);
        QTest::mouseRelease(pictureArea, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
        QCOMPARE(mouseButtons, 1);
        QCOMPARE(lightPenButton, 0);
        QTest::mouseRelease(pictureArea, Qt::RightButton, Qt::NoModifier, QPoint(100, 50));
        QCOMPARE(mouseButtons, 3);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(pictureArea, &leave);
        QCOMPARE(pointerX, -1);
        QCOMPARE(pointerY, -1);
    }

    void pointerIsHiddenUnlessTheLightPenIsOn() {
        options.lightPen = 0;
        moveMouse(QPoint(10, 10));
        QCOMPARE(pictureArea->cursor().shape(), Qt::BlankCursor);
        options.lightPen = 1;
        moveMouse(QPoint(20, 20));
        QCOMPARE(pictureArea->cursor().shape(), Qt::ArrowCursor);
    }

    void statusBarPartsEndAtTheirRightEdges() {
        const int expectedRight[] = {66, 146, 246, 360, 490, 590};
        QWidget* strip = statusPart(0)->parentWidget();
        for (int part = 0; part < 6; ++part)
            QCOMPARE(statusPart(part)->geometry().right() + 1, expectedRight[part]);
        // The last part reaches the window's edge, however wide it is made.
        mainWindow->resize(1500, mainWindow->height());
        QTRY_COMPARE(mainWindow->width(), 1500);
        QVERIFY(strip->mapTo(mainWindow, statusPart(6)->geometry().topRight()).x() >= 1500);
        // A narrow window clips the parts instead of refusing to shrink.
        mainWindow->resize(222, mainWindow->height());
        QTRY_COMPARE(mainWindow->width(), 222);
        QCOMPARE(statusPart(0)->width(), 66);
    }

    void statusBarShowsTheTextsItIsGiven() {
        updateStatusBar();
        QCOMPARE(statusPart(0)->text(), QString::fromUtf8("MO5 DE  \u00A4"));
        host.setStatusText(2, "(W) démo.k7");
        QCOMPARE(statusPart(2)->text(), QString::fromUtf8("(W) démo.k7"));
        host.setStatusText(7, "nowhere"); // no such part: nothing happens
        QCOMPARE(statusPart(6)->text(), QString());
    }
};

QTEST_MAIN(PictureTest)
#include "picture_test.moc"
