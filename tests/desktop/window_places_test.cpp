// Where the windows open: the main window where the last session left it (maximised when it was), the
// tool windows beside it where the screen has room and then where the user left them, in this session
// (also after a hard reset) and the next, and every window with its title bar on the screen.

#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QtTest>

#include "desktop/display.h"
#include "desktop/help_window.h"
#include "desktop/keyboard_picture_window.h"
#include "desktop/main_window.h"
#include "desktop/media_window.h"
#include "desktop/menu.h"
#include "desktop_fixture.h"
#include "persist/options.h"
#include "persist/window_places.h"

namespace {

QRect screenArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QString placesFile(const StartFolder& folder) {
    QFile file(QString::fromStdString(folder.path()) + windowPlacesFileName);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

void writePlaces(const StartFolder& folder, const QByteArray& text) {
    QFile file(QString::fromStdString(folder.path()) + windowPlacesFileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The session ends, and the next one starts in the same folder with nothing remembered in memory.
void nextSession() {
    mainWindow->close();
    delete mainWindow;
    mainWindow = nullptr;
    pictureArea = nullptr;
    windowPlaces.clear();
    startFakedDesktop();
}

bool titleBarOnScreen(const QWidget* window) {
    const QRect area = screenArea();
    const QRect frame = window->frameGeometry();
    return frame.top() >= area.top() && frame.top() < area.bottom() && frame.left() >= area.left() &&
           frame.left() < area.right();
}

} // namespace

class WindowPlacesTest : public DesktopTest {
    Q_OBJECT

  private slots:
    void init() {
        startFromDefaults();
        startFakedDesktop();
        options.zoomWidth = options.zoomHeight = 50; // a window that leaves room beside it
        sizeWindowForZoom();
    }

    void theMainWindowComesBackWhereItWasLeft() {
        mainWindow->move(120, 90);
        const QSize size = mainWindow->size();
        nextSession();
        QCOMPARE(mainWindow->pos(), QPoint(120, 90));
        QCOMPARE(mainWindow->size(), size);
        QVERIFY(placesFile(folder).contains(
            QString("VEXMIR 120 90 %1 %2 0\n").arg(size.width()).arg(size.height())));
        // Maximised, it comes back maximised.
        mainWindow->showMaximized();
        QTRY_VERIFY(mainWindow->isMaximized());
        nextSession();
        QTRY_VERIFY(mainWindow->isMaximized());
    }

    void aPlaceOffTheScreenIsBroughtBackOntoIt() {
        mainWindow->close();
        writePlaces(folder, "VEXMIR 5000 -300 400 300 0\nvexmirdevices -9000 20000 500 400 0\n");
        nextSession();
        QVERIFY(titleBarOnScreen(mainWindow));
        runCommand(9101);
        QVERIFY(mediaWindow != nullptr);
        QVERIFY(titleBarOnScreen(mediaWindow));
    }

    void toolWindowsOpenBesideTheMainWindowThenWhereTheyWereLeft() {
        mainWindow->move(screenArea().topLeft());
        runCommand(9201);
        QVERIFY(keyboardPicture != nullptr);
        const QRect main = mainWindow->frameGeometry();
        QVERIFY(!keyboardPicture->frameGeometry().intersects(main));
        QVERIFY(screenArea().contains(keyboardPicture->frameGeometry()));
        // Moved, closed and opened again: where it was left; so in the next session.
        runCommand(9101);
        QVERIFY(mediaWindow != nullptr);
        const QPoint left = screenArea().topLeft() + QPoint(60, 70);
        mediaWindow->move(left);
        mediaWindow->close();
        QTRY_VERIFY(mediaWindow == nullptr);
        runCommand(9101);
        QCOMPARE(mediaWindow->pos(), left);
        nextSession();
        runCommand(9101);
        QVERIFY(mediaWindow != nullptr);
        QCOMPARE(mediaWindow->pos(), left);
    }

    void theKeyboardPictureStaysWhereItWasLeftThroughAHardReset() {
        runCommand(9201);
        QVERIFY(keyboardPicture != nullptr);
        const QPoint left = screenArea().topLeft() + QPoint(30, 40);
        keyboardPicture->move(left);
        runCommand(9022); // hard reset
        QCOMPARE(keyboardPicture->pos(), left);
        // Made again, as a reboot from the options does: the new one opens where the old one was.
        openKeyboardPicture();
        QCOMPARE(keyboardPicture->pos(), left);
    }

    void theHelpWindowOpensWithItsTitleBarOnTheScreen() {
        // The main window in the bottom corner: the help, taller than the room beside it, opens on the
        // screen all the same.
        const QRect area = screenArea();
        mainWindow->move(area.right() - mainWindow->frameGeometry().width(),
                         area.bottom() - mainWindow->frameGeometry().height());
        runCommand(9301);
        QVERIFY(helpWindow != nullptr);
        QVERIFY(titleBarOnScreen(helpWindow));
    }
};

QTEST_MAIN(WindowPlacesTest)
#include "window_places_test.moc"
