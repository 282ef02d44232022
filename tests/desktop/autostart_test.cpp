// From a file to a running program: a tape named on the command line, dropped, chosen with
// Load and run... or among the recent files has its program started; --no-autostart and the option turn
// it off. The start folder of --home, and --version.

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QUrl>
#include <QtTest>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

#include "cpu/memory_map.h"
#include "desktop/command_line.h"
#include "desktop/desktop.h"
#include "desktop/main_window.h"
#include "desktop/menu.h"
#include "desktop/numbered_controls.h"
#include "desktop/options_dialog.h"
#include "desktop/recent_menu.h"
#include "desktop_fixture.h"
#include "input/keyboard_simulation.h"
#include "machine/firmware_files.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/settings.h"
#include "tests/support/k7_builder.h"
#include "tests/support/temporary_folder.h"
#include "ui/message_table.h"
#include "ui/recent_media.h"

namespace {

constexpr int storedAt = 0x4000; // where the tape's program stores 0x5A
constexpr int loadAndRunCommand = 9011;

// A tape whose machine-code program stores 0x5A at 0x4000, then waits.
std::vector<uint8_t> storingTape() {
    // The seven program bytes are LDA #$5A, STA $4000 and BRA -2. Counted from 0x3000, the branch
    // sits at 0x3005 and its next instruction would be at 0x3007, so -2 leads back to 0x3005 and
    // the processor stays there after the store.
    K7Bytes tape;
    appendMo5File(tape, "POKE", "BIN", mo5MachineCodeFile, mo5BinaryMode,
                  mo5MachineCode(0x3000, {0x86, 0x5A, 0xB7, 0x40, 0x00, 0x20, 0xFE}, 0x3000));
    return tape;
}

// The ticks of two emulated seconds: the typing, the load, the program.
bool programRan() {
    // The loop stops at the first tick that finds the byte, so a passing check is quick, while a
    // caller expecting false pays for all 100 ticks. The byte is not cleared here: once the
    // program has run on this machine, another call returns true without a tick.
    for (int tick = 0; tick < 100 && readByte(storedAt) != 0x5A; ++tick)
        timerTick();
    return readByte(storedAt) == 0x5A;
}

// Hands the window the two events of a real drag, enter and then drop, without a pointer or a
// desktop. The mime data lives on this stack frame, which is enough because sendEvent returns
// after delivery. A failing QVERIFY in here leaves only this helper; the calling test goes on with
// the failure recorded.
void dropFile(const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = pictureArea->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mainWindow, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mainWindow, &drop);
    QVERIFY(drop.isAccepted());
}

// The items of File > Recent files as the user sees them when the menu opens.
QStringList recentItems() {
    QMenu* menu = mainWindow->findChild<QMenu*>("recentFiles");
    // A missing menu gives a one-item list, so the caller's comparison fails with readable text
    // instead of a crash.
    if (menu == nullptr) return {"no menu"};
    // No menu is opened on screen in these tests, so the filling is asked for directly.
    fillRecentMenu(menu);
    QStringList items;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) items << action->text();
    return items;
}

// Searches the menu as it was last filled and does not fill it again, so recentItems() goes first.
// The text must match in full, with its number and ampersand. With no match the result is null,
// which the callers do not check before using it.
QAction* recentItem(const QString& text) {
    for (QAction* action : mainWindow->findChild<QMenu*>("recentFiles")->actions())
        if (action->text() == text) return action;
    return nullptr;
}

} // namespace

// Each test starts the desktop with faked dialogs: message boxes are collected in fakes.boxes, and
// the file chooser takes its answers from fakes.fileAnswers. Emulated time advances in
// programRan(), whose byte in memory is the proof that a program was started and not just mounted.
class AutostartTest : public DesktopTest {
    Q_OBJECT

  private slots:
    // Qt Test calls this before each test function, so every one finds a fresh game.k7 in the test
    // folder.
    void init() {
        startFromDefaults(1);
        setFirmwareFolders({folder.path()}); // the built-in firmware, whatever this machine holds
        QVERIFY(writeFileBytes(folder.path() + "game.k7", storingTape()));
    }

    void theNewOptionsAreRead_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("home");
        QTest::addColumn<bool>("noAutostart");
        QTest::addColumn<bool>("version");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("none") << QStringList{"a.k7"} << false << false << false << QStringList{"a.k7"};
        QTest::newRow("all") << QStringList{"--home", "a.k7", "--no-autostart", "--version"} << true << true
                             << true << QStringList{"a.k7"};
        // After a bare -- even a known option is a file name, so home stays false and "--home"
        // ends up among the files.
        QTest::newRow("after --") << QStringList{"--", "--home"} << false << false << false
                                  << QStringList{"--home"};
    }
    void theNewOptionsAreRead() {
        QFETCH(QStringList, arguments);
        std::vector<std::string> given;
        for (const QString& argument : arguments)
            given.push_back(argument.toStdString());
        const DesktopArguments read = readDesktopArguments(given);
        QVERIFY(read.error.empty());
        QTEST(read.home, "home");
        QTEST(read.noAutostart, "noAutostart");
        QTEST(read.version, "version");
        QStringList files;
        for (const std::string& file : read.files)
            files << QString::fromStdString(file);
        QTEST(files, "files");
    }

    void aTapeNamedOnTheCommandLineRunsItsProgram() {
        DesktopArguments arguments;
        arguments.files = {"game.k7"};
        startFakedDesktop(arguments);
        QVERIFY(programRan());
        // A start that goes well has nothing to tell the user.
        QVERIFY(fakes.boxes.empty());
    }

    void noAutostartOrTheOptionOffOnlyMountsTheTape() {
        DesktopArguments arguments;
        arguments.files = {"game.k7"};
        arguments.noAutostart = true;
        startFakedDesktop(arguments);
        QCOMPARE(mediaSlots.tape.fileName, std::string("game.k7"));
        QVERIFY(!programRan());
        // --no-autostart holds for the session, drops included, and changes no setting.
        dropFile(QString::fromStdString(folder.path() + "game.k7"));
        QVERIFY(!programRan());
        // The command-line switch is kept apart from the option, which still reads 1 after a start
        // and a drop under the switch.
        QCOMPARE(options.autostart, 1);

        // The window closes first because closing writes the settings. The 0 is set and saved
        // after that, for the next start to read.
        mainWindow->close();
        options.autostart = 0;
        QVERIFY(writeSettings());
        // With the switch cleared, the saved option alone holds the program back in this second
        // run.
        arguments.noAutostart = false;
        startFakedDesktop(arguments);
        QCOMPARE(options.autostart, 0);
        QVERIFY(!programRan());
    }

    void aDroppedTapeRunsItsProgram() {
        startFakedDesktop();
        dropFile(QString::fromStdString(folder.path() + "game.k7"));
        // The drop may be handled after the event returns, so this waits for the mount before
        // programRan() starts counting its 100 ticks.
        QTRY_COMPARE(mediaSlots.tape.fileName, std::string("game.k7"));
        QVERIFY(programRan());
    }

    // The command says what it does: it runs the program even with the option off.
    void loadAndRunAsksForAFileAndRunsItsProgram() {
        options.autostart = 0;
        QVERIFY(writeSettings());
        startFakedDesktop();
        QAction* action = menuAction(loadAndRunCommand);
        QVERIFY(action != nullptr && action->isEnabled());
        // No answer is queued yet, which the faked chooser treats as a cancel; the path pushed
        // below is for the second trigger.
        action->trigger(); // cancelled: nothing happens
        QVERIFY(mediaSlots.tape.fileName.empty());
        fakes.fileAnswers.push_back(folder.path() + "game.k7");
        action->trigger();
        QCOMPARE(mediaSlots.tape.path(), folder.path() + "game.k7");
        QVERIFY(programRan());
    }

    void theOptionIsInTheDialogAndKeptInTheSettings() {
        createBareWindow();
        std::unique_ptr<QDialog> dialog(createOptionsDialog());
        QAbstractButton* box = dialog->findChild<QAbstractButton*>(controlName(781));
        QVERIFY(box != nullptr);
        QCOMPARE(box->text(), QString("Start the program of the files opened"));
        QVERIFY(box->isChecked());
        box->click();
        dialog->findChild<QAbstractButton*>(controlName(1))->click(); // OK
        QCOMPARE(options.autostart, 0);
        QVERIFY(writeSettings());
        // Memory is set to the opposite value, so the 0 found after reading can only have come
        // from the file.
        options.autostart = 1;
        QCOMPARE(readSettingsFile(folder.path() + settingsFileName), SettingsRead::read);
        QCOMPARE(options.autostart, 0);
        // Restore default ticks it again.
        std::unique_ptr<QDialog> again(createOptionsDialog());
        QVERIFY(!again->findChild<QAbstractButton*>(controlName(781))->isChecked());
        again->findChild<QAbstractButton*>(controlName(4))->click();
        // The tick is back in the dialog's control; OK is not pressed here.
        QVERIFY(again->findChild<QAbstractButton*>(controlName(781))->isChecked());
    }

    void filesOpenedAreRecentAndReopenedFromTheMenu() {
        TemporaryFolder state;
        useRecentMediaFile(state.path + "vexmir/" + recentMediaFileName);
        // These three bytes can be mounted but hold no program, so the 0x5A found later comes from
        // game.k7.
        QVERIFY(writeFileBytes(folder.path() + "other.k7", {1, 2, 3}));
        DesktopArguments arguments;
        arguments.files = {"other.k7"};
        startFakedDesktop(arguments);
        // Set after the start, since the start reads the settings and would replace it. The labels
        // compared below are the English ones.
        options.language = 1; // the settings' default is French
        QCOMPARE(recentItems(), (QStringList{"&1 other.k7", "Clear the list"}));
        dropFile(QString::fromStdString(folder.path() + "game.k7"));
        // The newest file comes first and the numbers follow the position, so other.k7 moves from
        // &1 to &2.
        QTRY_COMPARE(recentItems(), (QStringList{"&1 game.k7", "&2 other.k7", "Clear the list"}));
        QVERIFY(programRan());

        // Chosen in the menu, a file opens as a file argument does, and goes back to the top.
        recentItem("&2 other.k7")->trigger();
        QTRY_COMPARE(mediaSlots.tape.fileName, std::string("other.k7"));
        QCOMPARE(recentItems(), (QStringList{"&1 other.k7", "&2 game.k7", "Clear the list"}));

        // A file that is gone is said to be, and taken off.
        QVERIFY(QFile::remove(QString::fromStdString(folder.path() + "game.k7")));
        recentItem("&2 game.k7")->trigger();
        // The choice is carried out a little later, so the test waits for the box before it reads
        // the text.
        QTRY_COMPARE(int(fakes.boxes.size()), 1);
        QVERIFY(fakes.boxes[0].text.find("game.k7\nis gone") != std::string::npos);
        QCOMPARE(recentItems(), (QStringList{"&1 other.k7", "Clear the list"}));

        recentItem("Clear the list")->trigger();
        QCOMPARE(recentItems(), (QStringList{"(none)", "Clear the list"}));
        QVERIFY(!recentItem("(none)")->isEnabled() && !recentItem("Clear the list")->isEnabled());
        useRecentMediaFile("");
    }

    // Two files of one name in the list are told apart by their folders.
    void sameNamesShowTheirFolders() {
        TemporaryFolder state;
        useRecentMediaFile(state.path + recentMediaFileName);
        createBareWindow();
        // None of these paths has to exist: a name is listed as given, and a missing file is
        // noticed when it is chosen.
        rememberRecentMedium("/one/game.k7");
        rememberRecentMedium("/two/game.k7");
        rememberRecentMedium("/two/a&b.k7");
        // The newest is on top. Only the two game.k7 entries need their folders; a&b.k7 is unique
        // and stays short. Its ampersand is doubled because Qt takes a single one in a menu text
        // as the shortcut mark.
        QCOMPARE(recentItems(),
                 (QStringList{"&1 a&&b.k7", "&2 /two/game.k7", "&3 /one/game.k7", "Clear the list"}));
        useRecentMediaFile("");
    }

    void homeStartsInTheUsersDataFolderAndKeepsTheFilesNamedFromHere() {
        TemporaryFolder data;
        // The share folder does not exist yet, so the start has to make both it and vexmir inside
        // it.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path + "share"));
        DesktopArguments arguments;
        arguments.home = true;
        arguments.files = {"game.k7"};
        startFakedDesktop(arguments);
        const std::string home = data.path + "share/vexmir/";
        QCOMPARE(startFolder, home);
        QCOMPARE(QDir::currentPath() + "/", QString::fromStdString(home));
        struct stat info {};
        // The mask drops the file-type bits and leaves the permissions: 0700, the owner alone.
        QVERIFY(stat(home.c_str(), &info) == 0 && (info.st_mode & 0777) == 0700);
        // The file named relative to the folder the program was started from.
        QCOMPARE(mediaSlots.tape.path(), folder.path() + "game.k7");
        // Closing saves the settings, which must land in the home folder and not in the one the
        // program was started from.
        mainWindow->close();
        QVERIFY(QFileInfo::exists(QString::fromStdString(home + settingsFileName)));
        QVERIFY(!QFileInfo::exists(QString::fromStdString(folder.path() + settingsFileName)));
        // The start moved the whole process into the data folder, so the current folder is put
        // back for the tests that follow.
        QVERIFY(QDir::setCurrent(QString::fromStdString(folder.path())));
        qunsetenv("XDG_DATA_HOME");
    }

    void aHomeThatCannotBeMadeIsToldAndTheProgramStartsHere() {
        // A plain file stands where a folder is needed, so making vexmir/ below it fails with "Not
        // a directory", whatever rights the user has.
        QVERIFY(writeFileBytes(folder.path() + "plain", {0}));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder.path() + "plain"));
        DesktopArguments arguments;
        arguments.home = true;
        startFakedDesktop(arguments);
        // Unset before the checks, because a failing check returns at once and would leave the
        // variable to later tests.
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(startFolder, folder.path());
        QVERIFY(!fakes.boxes.empty());
        QCOMPARE(fakes.boxes[0].text, "The folder " + folder.path() +
                                          "plain/vexmir/\ncannot be made or entered (Not a directory):\nthe "
                                          "program starts in the current folder.");
    }

    // Asked from a terminal with no display, --version is answered.
    void versionIsAnsweredWithoutADisplay() {
        // A separate process is needed, as this one already has its QApplication and platform.
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        program.setProcessEnvironment(environment);
        // Run in the test folder, so that a settings file written by mistake would show up in the
        // last check.
        program.setWorkingDirectory(QString::fromStdString(folder.path()));
        program.start(VEXMIR_BINARY_DIR "/desktop/vexmir", {"--version"});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
        // Anchored at both ends: one line with the name and a number of four, two and two digits,
        // and nothing else on the output.
        QVERIFY(QRegularExpression("^vexmir \\d{4}\\.\\d{2}\\.\\d{2}\n$")
                    .match(QString::fromUtf8(program.readAllStandardOutput()))
                    .hasMatch());
        QVERIFY(!QFile::exists(QString::fromStdString(folder.path() + "vexmir.ini")));
    }
};

// Makes the main function with a QApplication, which the widgets need. The moc file is included
// below it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(AutostartTest)
#include "autostart_test.moc"
