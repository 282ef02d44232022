// Start-up and shut-down: what a first start shows and writes, what a settings file brings, the
// window size from the zoom factors and the zoom saved from the window's size.

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>
#include <csignal>

#include "desktop/desktop.h"
#include "desktop/display.h"
#include "desktop/main_window.h"
#include "desktop/menu.h"
#include "desktop/termination_signals.h"
#include "desktop_fixture.h"
#include "media/disk.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/settings.h"
#include "tests/support/launch_runner.h"
#include "tests/support/temporary_folder.h"
#include "ui/main_services.h"
#include "ui/message_table.h"
#include "ui/version.h"

namespace {

// A settings file for the current options, as the program itself writes it.
void writeSettingsFileNow() {
    // QVERIFY returns only from the function it stands in, so after a failed write the test is
    // marked failed but the caller still runs on.
    QVERIFY(writeSettings());
}

// A file that cannot be opened gives an empty array, the same as an empty file, so callers check
// the size or compare with bytes read earlier.
QByteArray settingsFileBytes(const StartFolder& folder) {
    QFile file(QString::fromStdString(folder.path()) + "vexmir.ini");
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The program started with a tape, tapes/game.k7 holding `bytes`, named in its settings file. Returns the
// tape's path, or "" when the tape or the settings could not be written.
std::string startWithTapeInSettings(const StartFolder& folder, const std::vector<uint8_t>& bytes) {
    QDir(QString::fromStdString(folder.path())).mkdir("tapes");
    const std::string tapePath = folder.path() + "tapes/game.k7";
    if (!writeFileBytes(tapePath, bytes)) return {};
    // storeSlotPath is given only the slot; the path itself travels through the shared pathBuffer,
    // which must be filled first.
    pathBuffer = tapePath;
    storeSlotPath(slotTape);
    if (!writeSettings()) return {};
    // Started last, because the desktop learns of the tape from the settings file written just
    // above.
    startFakedDesktop();
    return tapePath;
}

// The program started with a writable disk, disks/game.fd holding `bytes`, named in its settings file.
// Returns the disk's path, or empty when the files could not be made.
std::string startWithDiskInSettings(const StartFolder& folder, const std::vector<uint8_t>& bytes) {
    QDir(QString::fromStdString(folder.path())).mkdir("disks");
    const std::string diskPath = folder.path() + "disks/game.fd";
    if (!writeFileBytes(diskPath, bytes)) return {};
    pathBuffer = diskPath;
    storeSlotPath(slotDisk);
    // Cleared before the settings are written, so the disk comes up writable after the start and
    // shut-down may write it back.
    diskImage.writeProtected = 0;
    if (!writeSettings()) return {};
    startFakedDesktop();
    return diskPath;
}

} // namespace

class StartupTest : public DesktopTest {
    Q_OBJECT

  private slots:
    // Qt Test calls this before each test function and each data row. The desktop is not started
    // here, because some tests must first write the settings file it reads.
    void init() { startFromDefaults(); }

    void firstStartShowsTheAboutBoxAndWritesNothingUntilShutDown() {
        startFakedDesktop();
        QCOMPARE(fakes.aboutShown, 1);
        QCOMPARE(mainWindow->objectName(), QString("VEXMIR"));
        QCOMPARE(mainWindow->windowTitle().toStdString(), windowTitle());
        QCOMPARE(mainWindow->menuBar()->actions().first()->text(), QString("&Fichier")); // French by default
        QVERIFY(mainWindow->isVisible());
        QTest::qWait(100); // the timer runs the machine meanwhile
        QCOMPARE(folder.files(), QStringList());

        mainWindow->close();
        const QByteArray settings = settingsFileBytes(folder);
        QVERIFY(settings.size() >= 32);
        QCOMPARE(int(uint8_t(settings[0])), 12);
        // With the settings, where the window was.
        QCOMPARE(folder.files(), QStringList({"vexmir-windows.txt", "vexmir.ini"}));
    }

    void aTerminationSignalEndsTheProgramThroughTheShutDown() {
        startFakedDesktop();
        endOnTerminationSignals();
        QCOMPARE(folder.files(), QStringList());
        std::raise(SIGTERM); // the handler only notes it; the window closes from the event loop
        QTRY_VERIFY(!mainWindow->isVisible());
        QCOMPARE(folder.files(), QStringList({"vexmir-windows.txt", "vexmir.ini"}));
    }

    // The program itself, started with the signal waiting for it: it arrives as the program lets it
    // through, before its first box opens, and is taken in that box's loop.
    void aTerminationSignalEndsTheProgramWhateverIsOnScreen_data() {
        QTest::addColumn<bool>("settings");
        QTest::addColumn<QString>("audioDriver");
        QTest::newRow("the About box of a first start") << false << "dummy";
        QTest::newRow("the box of a sound output that does not open") << true << "none-such";
        QTest::newRow("no box") << true << "dummy";
    }
    void aTerminationSignalEndsTheProgramWhateverIsOnScreen() {
        QFETCH(bool, settings);
        QFETCH(QString, audioDriver);
        if (settings) writeSettingsFileNow();
        LaunchOptions how;
        how.signal = SIGTERM;
        how.signalArrivesBlocked = true;
        how.environment = {"QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=" + audioDriver.toStdString()};
        const RunResult r = launchRunnerWith(VEXMIR_DESKTOP_PROGRAM, folder.path(), {}, how);
        QCOMPARE(r.status, 0);
        // The shut-down ran: the settings where there were none, and where the windows were once the
        // main window was up.
        QCOMPARE(folder.files(),
                 settings ? QStringList({"vexmir-windows.txt", "vexmir.ini"}) : QStringList({"vexmir.ini"}));
    }

    void settingsFileBringsItsLanguageAndZoomWithoutTheAboutBox() {
        options.language = 1;
        options.zoomWidth = 150;
        options.zoomHeight = 50;
        writeSettingsFileNow();
        // Wipes the chosen values from memory, so the English menu and the zoom seen below can
        // only come from the file. The size follows from 672 x 432 at 100 %: 672 * 150 / 100 =
        // 1008 and 432 * 50 / 100 = 216.
        options = Options{};
        startFakedDesktop();
        QCOMPARE(fakes.aboutShown, 0);
        QCOMPARE(mainWindow->menuBar()->actions().first()->text(), QString("&File"));
        QTRY_COMPARE(pictureArea->size(), QSize(1008, 216));
    }

    void emulationRunsFromTheTimer() {
        startFakedDesktop();
        // Waiting here runs the event loop, which lets the timer drive the machine. Sound is
        // queued in whole buffers of 512 bytes, so the total stays a multiple of 512.
        QTRY_VERIFY(fakes.audioBytesQueued >= 5 * 512);
        QCOMPARE(fakes.audioBytesQueued % 512, 0);
    }

    void pictureAreaFollowsTheZoomFactors_data() {
        QTest::addColumn<int>("zoomWidth");
        QTest::addColumn<int>("zoomHeight");
        QTest::addColumn<QSize>("area");
        QTest::newRow("100 x 100") << 100 << 100 << QSize(672, 432);
        QTest::newRow("150 x 50") << 150 << 50 << QSize(1008, 216);
        // The row that shows rounding: 33 % of 672 is 221.76 and of 432 is 142.56, which round to
        // 222 and 143; cutting off would give 221 and 142.
        QTest::newRow("33 x 33") << 33 << 33 << QSize(222, 143);
    }
    void pictureAreaFollowsTheZoomFactors() {
        QFETCH(int, zoomWidth);
        QFETCH(int, zoomHeight);
        QFETCH(QSize, area);
        createBareWindow();
        options.zoomWidth = zoomWidth;
        options.zoomHeight = zoomHeight;
        sizeWindowForZoom();
        QTRY_COMPARE(pictureArea->size(), area);
        // Shut-down takes the zoom back from the window: the same factors come out.
        options.zoomWidth = options.zoomHeight = 1;
        // Both factors were set to 1 above, so the right values must be worked out anew from the
        // window: 222 * 100 / 672 is 33.04 and 143 * 100 / 432 is 33.1, both 33 again.
        refreshZoomFromWindow();
        QCOMPARE(options.zoomWidth, zoomWidth);
        QCOMPARE(options.zoomHeight, zoomHeight);
    }

    void shutDownSavesTheZoomOfTheWindowAsTheUserLeftIt() {
        startFakedDesktop();
        // The window's height includes the chrome above and below the picture, so both are added
        // to get a picture 216 high. 1344 of 672 is 200 %, 216 of 432 is 50 %.
        mainWindow->resize(1344, 216 + windowMetrics.topChrome + windowMetrics.bottomChrome);
        QTRY_COMPARE(pictureArea->size(), QSize(1344, 216));
        mainWindow->close();
        options = Options{};
        QCOMPARE(readSettingsFile(folder.path() + "vexmir.ini"), SettingsRead::read);
        QCOMPARE(options.zoomWidth, 200);
        QCOMPARE(options.zoomHeight, 50);
    }

    void shutDownInFullScreenSavesTheNormalSize() {
        options.zoomWidth = 50;
        options.zoomHeight = 50;
        writeSettingsFileNow();
        startFakedDesktop();
        QTRY_COMPARE(pictureArea->size(), QSize(336, 216));
        // The picture area now takes the screen's size, yet the saved factors must still be those
        // of the 336 x 216 window.
        setFullScreen(1);
        QTRY_VERIFY(mainWindow->isFullScreen());
        mainWindow->close();
        options = Options{};
        QCOMPARE(readSettingsFile(folder.path() + "vexmir.ini"), SettingsRead::read);
        QCOMPARE(options.zoomWidth, 50);
        QCOMPARE(options.zoomHeight, 50);
    }

    void shutDownWritesTheModifiedTapeBack() {
        const std::string tapePath = startWithTapeInSettings(folder, {1, 2, 3});
        QVERIFY(!tapePath.empty());
        QVERIFY(tapeImage.mounted);
        // Position 3 is just past the last of the three bytes, so the stored byte lengthens the
        // tape to four instead of replacing one.
        setTapePosition(3);
        QVERIFY(storeTapeByte(0x44));
        mainWindow->close();
        QFile tape(QString::fromStdString(tapePath));
        QVERIFY(tape.open(QIODevice::ReadOnly));
        QCOMPARE(tape.readAll(), QByteArray("\x01\x02\x03\x44"));
        QCOMPARE(int(fakes.boxes.size()), 0);
    }

    // The settings (their file marked read-only) and the tape (its folder gone) cannot be written: each is
    // said in a box, in the order they are written.
    void whatCannotBeWrittenAtShutDownIsReported() {
        QVERIFY(!startWithTapeInSettings(folder, {1}).empty());
        QVERIFY(tapeImage.mounted);
        // Changes the tape, so that shut-down has something to write back.
        QVERIFY(storeTapeByte(0x44));
        // Drops boxes from the start, so the counts below cover shut-down alone.
        fakes.boxes.clear();
        QVERIFY(QDir(QString::fromStdString(folder.path() + "tapes")).removeRecursively());
        QVERIFY(
            QFile::setPermissions(QString::fromStdString(folder.path() + "vexmir.ini"),
                                  QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const QByteArray settingsBefore = settingsFileBytes(folder);
        options.soundVolume = 3;
        mainWindow->close();
        QCOMPARE(int(fakes.boxes.size()), 2);
        // Message 248 is for the settings and 126 for the tape; a failure of the first does not
        // keep the second from being tried.
        QCOMPARE(fakes.boxes[0].text, std::string(msg(248)));
        QCOMPARE(fakes.boxes[1].text, std::string(msg(126)));
        QCOMPARE(fakes.boxes[0].icon, BoxIcon::warning);
        QCOMPARE(fakes.boxes[1].icon, BoxIcon::warning);
        // A failed save leaves the old file whole, neither emptied nor half written.
        QCOMPARE(settingsFileBytes(folder), settingsBefore);
    }

    void shutDownWritesTheModifiedDiskBack() {
        const std::string diskPath = startWithDiskInSettings(folder, {1, 2, 3});
        QVERIFY(!diskPath.empty());
        QVERIFY(diskMounted());
        QCOMPARE(diskImage.writeProtected, 0);
        diskImage.data[1] = 0x44;
        // The byte was changed directly in the image, so the mark that makes shut-down write the
        // disk has to be set by hand.
        diskImage.modified = 1;
        mainWindow->close();
        QFile disk(QString::fromStdString(diskPath));
        QVERIFY(disk.open(QIODevice::ReadOnly));
        QCOMPARE(disk.readAll(), QByteArray("\x01\x44\x03"));
        QCOMPARE(int(fakes.boxes.size()), 0);
    }

    void aDiskThatCannotBeWrittenBackAtShutDownIsReported() {
        QVERIFY(!startWithDiskInSettings(folder, {1}).empty());
        // The mark alone calls for a write; no byte needs to differ.
        diskImage.modified = 1;
        fakes.boxes.clear();
        QVERIFY(QDir(QString::fromStdString(folder.path() + "disks")).removeRecursively());
        mainWindow->close();
        QCOMPARE(int(fakes.boxes.size()), 1);
        // The settings file can still be written here, so the disk's message is the only box.
        QCOMPARE(fakes.boxes[0].text, std::string(msg(117)));
    }

    void zoomOfAWindowShrunkToNothingStaysInRange() {
        const WindowMetrics metrics{0, 20, 20};
        // Factors are held to 1..999. A width of 0 would give 0 %, a height of 10 is less than the
        // chrome and leaves no picture, and 100000 * 100 / 672 is over 14000.
        QCOMPARE(zoomWidthOfWindow(0, metrics), 1);
        QCOMPARE(zoomHeightOfWindow(10, metrics), 1);
        QCOMPARE(zoomWidthOfWindow(100000, metrics), 999);
    }
};

// Supplies main with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
