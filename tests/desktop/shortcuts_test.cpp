// The shortcut keys of the main window: Pause, Escape, Scroll Lock (the power switch), Page Up and
// Page Down (full screen), F7 (warp).

#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QtTest>
#include <algorithm>

#include "desktop/main_window.h"
#include "desktop/menu.h"
#include "desktop/status_parts.h"
#include "desktop_fixture.h"
#include "input/key_matrix.h"
#include "machine/clock.h"
#include "machine/memory.h"
#include "persist/options.h"
#include "sound/sound.h"
#include "sound/warp.h"
#include "ui/main_services.h"
#include "video/frame_picture.h"
#include "video/present.h"

namespace {

constexpr quint32 scanPause = 127, scanEscape = 9, scanScrollLock = 78, scanPageUp = 112, scanPageDown = 117;
constexpr quint32 scanF7 = 73;

bool pictureIsBlack() {
    return std::all_of(framePicture, framePicture + framePicturePixels, [](uint32_t p) { return p == 0; });
}

} // namespace

class ShortcutsTest : public DesktopTest {
    Q_OBJECT

  private slots:
    void init() {
        startFromDefaults();
        startFakedDesktop();
        QTRY_VERIFY(fakes.audioBytesQueued > 0);
    }

    void pausePausesAndDoesNotToggle() {
        tapKey(Qt::Key_Pause, scanPause);
        QCOMPARE(paused, 1);
        QVERIFY(menuAction(9020)->isChecked());
        tapKey(Qt::Key_Pause, scanPause);
        QCOMPARE(paused, 1);
        // Paused, the machine makes no sound buffers.
        const int queued = fakes.audioBytesQueued;
        QTest::qWait(60);
        QCOMPARE(fakes.audioBytesQueued, queued);
    }

    void escapeIsTheResetButton() {
        pressKey(Qt::Key_Q, Qt::NoModifier, 24);
        QCOMPARE(keyMatrix[0x2D], keyPressed);
        paused = 1; // stops the beam where it is
        machineClock.line = 100;
        tapKey(Qt::Key_Escape, scanEscape);
        QCOMPARE(machineClock.line, 0);
        QCOMPARE(keyMatrix[0x2D], keyReleased);
    }

    void scrollLockTwicePowersOffThenColdStarts() {
        ram[0x80] = 0x12;
        tapKey(Qt::Key_ScrollLock, scanScrollLock);
        QCOMPARE(powerOn, 0);
        QCOMPARE(paused, 1);
        QVERIFY(pictureIsBlack());
        const QImage shown = pictureArea->grab().toImage();
        QCOMPARE(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(0, 0, 0));
        // Switched off, nothing draws and nothing sounds: no key, click or pause command resumes it.
        const int silent = fakes.audioBytesQueued;
        tapKey(Qt::Key_A, 38);
        QTest::mouseClick(pictureArea, Qt::LeftButton);
        menuAction(9020)->trigger();
        QTest::qWait(60);
        QCOMPARE(paused, 1);
        QCOMPARE(powerOn, 0);
        QVERIFY(pictureIsBlack());
        QCOMPARE(fakes.audioBytesQueued, silent);
        QCOMPARE(ram[0x80], uint8_t(0x12));

        tapKey(Qt::Key_ScrollLock, scanScrollLock);
        QCOMPARE(powerOn, 1);
        QCOMPARE(paused, 0);
        QCOMPARE(ram[0x80], uint8_t(0xFF)); // the power-on memory pattern of a cold start
        const int queued = fakes.audioBytesQueued;
        QTRY_VERIFY(fakes.audioBytesQueued > queued); // and it runs
    }

    void aHardResetSwitchesAMachineThatIsOffBackOn() {
        tapKey(Qt::Key_ScrollLock, scanScrollLock);
        QCOMPARE(powerOn, 0);
        menuAction(9022)->trigger();
        QCOMPARE(powerOn, 1);
        QCOMPARE(paused, 0);
        const int queued = fakes.audioBytesQueued;
        QTRY_VERIFY(fakes.audioBytesQueued > queued);
    }

    void pageUpEntersFullScreenOncePageDownLeaves() {
        const QSize normal = mainWindow->size();
        tapKey(Qt::Key_PageUp, scanPageUp);
        QCOMPARE(fullScreen, 1);
        QTRY_VERIFY(mainWindow->isFullScreen());
        QVERIFY(!mainWindow->menuBar()->isVisible());
        QVERIFY(!mainWindow->statusBar()->isVisible());
        const QSize screen = mainWindow->screen()->size();
        QTRY_COMPARE(pictureArea->size(), screen);
        // The picture keeps its 4:3 shape in full screen unless the option says otherwise: then it
        // covers the whole screen.
        int width = 0, height = 0;
        host.presentPicture(width, height);
        const QSize fourByThree = screen.width() * 3 > screen.height() * 4
                                      ? QSize(screen.height() * 4 / 3, screen.height())
                                      : QSize(screen.width(), screen.width() * 3 / 4);
        QCOMPARE(QSize(width, height), fourByThree);
        options.keepAspectFullScreen = 0;
        host.presentPicture(width, height);
        QCOMPARE(QSize(width, height), screen);

        tapKey(Qt::Key_PageUp, scanPageUp);
        QCOMPARE(fullScreen, 1);
        QVERIFY(mainWindow->isFullScreen());

        tapKey(Qt::Key_PageDown, scanPageDown);
        QCOMPARE(fullScreen, 0);
        QTRY_VERIFY(!mainWindow->isFullScreen());
        QVERIFY(mainWindow->menuBar()->isVisible());
        QVERIFY(mainWindow->statusBar()->isVisible());
        QTRY_COMPARE(mainWindow->size(), normal);
    }

    void pageDownOutsideFullScreenDoesNothing() {
        const QSize normal = mainWindow->size();
        tapKey(Qt::Key_PageDown, scanPageDown);
        QCOMPARE(fullScreen, 0);
        QVERIFY(!mainWindow->isFullScreen());
        QCOMPARE(mainWindow->size(), normal);
        QVERIFY(mainWindow->menuBar()->isVisible());
    }

    // F7 and the Tools menu turn warp on and off. In warp the machine runs many times faster than it
    // plays, plays nothing, and shows its speed; a key typed then is let go as soon as the MO5 has seen it.
    // Back in real time the sound is played again.
    void f7AndTheToolsMenuTurnWarpOnAndOff() {
        QVERIFY(menuAction(9205)->text().startsWith("Turbo"));
        tapKey(Qt::Key_F7, scanF7);
        QCOMPARE(warpOn, 1);
        QVERIFY(menuAction(9205)->isChecked());
        const int queued = fakes.audioBytesQueued;
        const int64_t cycles = emulatedCycles;
        QElapsedTimer clock;
        clock.start();
        // Ten times the cycles real time would have run in the time waited.
        QTRY_VERIFY(emulatedCycles - cycles > 10 * 1000 * std::max<int64_t>(clock.elapsed(), 20));
        QTRY_VERIFY(statusPart(6)->text().startsWith(QString::fromUtf8("\u00d7")));
        QCOMPARE(fakes.audioBytesQueued, queued);
        pressKey(Qt::Key_Q, Qt::NoModifier, 24);
        QTRY_COMPARE(keyMatrix[0x2D], keyReleased); // let go, though the host key is still down
        releaseKey(Qt::Key_Q, Qt::NoModifier, 24);

        menuAction(9205)->trigger();
        QCOMPARE(warpOn, 0);
        QVERIFY(!menuAction(9205)->isChecked());
        QCOMPARE(statusPart(6)->text(), QString());
        QTRY_VERIFY(fakes.audioBytesQueued > queued);
    }

    void shortcutsDoNotWakeAPausedMachine() {
        setPause(1);
        tapKey(Qt::Key_PageDown, scanPageDown);
        QCOMPARE(paused, 1);
        tapKey(Qt::Key_Escape, scanEscape);
        QCOMPARE(paused, 1);
    }
};

QTEST_MAIN(ShortcutsTest)
#include "shortcuts_test.moc"
