// Typing into the built-in firmware through the whole program: key events in the main window and the
// keyboard simulation window, run by the timer's ticks, read back from the line the firmware is editing.

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "cpu/memory_map.h"
#include "desktop/desktop.h"
#include "desktop/keyboard_picture_window.h"
#include "desktop/main_window.h"
#include "desktop/menu.h"
#include "desktop/simulation_dialog.h"
#include "desktop_fixture.h"
#include "input/keyboard_simulation.h"
#include "persist/options.h"
#include "sound/sound.h"

namespace {

constexpr int lineLength = 0x2150, lineText = 0x2100; // the firmware's line being edited
constexpr quint32 scanQ = 24;                         // the MO5's Q on every layout

// Timer ticks, run here rather than by the timer, so that nothing runs in between.
void runTicks(int ticks) {
    for (int i = 0; i < ticks; ++i)
        timerTick();
}

template <typename T> T* control(const char* name) {
    return simulationDialog == nullptr ? nullptr : simulationDialog->findChild<T*>(name);
}

void click(const char* name) {
    QAbstractButton* button = control<QAbstractButton>(name);
    QVERIFY(button != nullptr);
    button->click();
}

std::string editedLine() {
    std::string text;
    for (int i = 0; i < readByte(lineLength); ++i)
        text += char(readByte(lineText + i));
    return text;
}

void sendKeyWithText(QEvent::Type type, int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode,
                     const QString& text) {
    QKeyEvent event(type, qtKey, modifiers, scanCode, 0, 0, text);
    QApplication::sendEvent(pictureArea, &event);
}

// A key of a French keyboard: its place (X key code) and what it types there.
struct FrenchKey {
    int qtKey;
    quint32 scanCode;
    const char* text;
    bool shifted;
};

void typeFrench(const std::vector<FrenchKey>& keys) {
    constexpr quint32 scanShift = 50;
    for (const FrenchKey& key : keys) {
        const Qt::KeyboardModifiers modifiers = key.shifted ? Qt::ShiftModifier : Qt::NoModifier;
        if (key.shifted) sendKeyWithText(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, scanShift, "");
        sendKeyWithText(QEvent::KeyPress, key.qtKey, modifiers, key.scanCode, key.text);
        sendKeyWithText(QEvent::KeyRelease, key.qtKey, modifiers, key.scanCode, key.text);
        if (key.shifted) sendKeyWithText(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, scanShift, "");
    }
}

} // namespace

class TypingTest : public DesktopTest {
    Q_OBJECT

  private slots:
    void init() {
        startFromDefaults();
        startFakedDesktop();
        options.language = 1;
        emulationTimer->stop();
        runTicks(100); // the firmware's title and prompt
    }

    void shortTapsAllReachTheMachine() {
        // Ten taps far quicker than a frame, as a program that types sends them.
        for (int i = 0; i < 10; ++i) {
            pressKey(Qt::Key_A, Qt::NoModifier, scanQ);
            releaseKey(Qt::Key_A, Qt::NoModifier, scanQ);
        }
        runTicks(60);
        QCOMPARE(editedLine(), std::string(10, 'Q'));
    }

    // PRINT "a" on an AZERTY keyboard: the capitals with Shift, the quote alone on the 3 key, the a
    // where a US keyboard has its Q. By position the keys are the MO5's at their places (the MO5's Shift
    // makes small letters); by character they type what they show.
    void aFrenchKeyboardTypesByPositionOrByCharacter_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::newRow("by position") << int(keyboardByPosition) << QString("print 3Q3");
        QTest::newRow("by character") << int(keyboardByCharacter) << QString("PRINT \"a\"");
    }
    void aFrenchKeyboardTypesByPositionOrByCharacter() {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        options.keyboardMode = mode;
        typeFrench({
            {Qt::Key_P, 33, "P", true},
            {Qt::Key_R, 27, "R", true},
            {Qt::Key_I, 31, "I", true},
            {Qt::Key_N, 57, "N", true},
            {Qt::Key_T, 28, "T", true},
            {Qt::Key_Space, 65, " ", false},
            {Qt::Key_QuoteDbl, 12, "\"", false},
            {Qt::Key_A, 24, "a", false},
            {Qt::Key_QuoteDbl, 12, "\"", false},
        });
        runTicks(150);
        QCOMPARE(QString::fromStdString(editedLine()), typed);
    }

    void byCharacterBackspaceErasesAndAnAccentedLetterReachesTheEditor() {
        options.keyboardMode = keyboardByCharacter;
        // "dé", Backspace, "e": the built-in firmware keeps the letter of an accent sequence.
        typeFrench({{Qt::Key_D, 40, "d", false}, {Qt::Key_Eacute, 11, "\u00E9", false}});
        runTicks(60);
        QCOMPARE(editedLine(), std::string("de"));
        typeFrench({{Qt::Key_Backspace, 22, "\b", false}, {Qt::Key_Z, 25, "Z", true}});
        runTicks(60);
        QCOMPARE(editedLine(), std::string("dZ"));
    }

    void aShortClickOnTheKeyboardPictureTypesItsKey() {
        runCommand(9201);
        QWidget* picture = keyboardPicture->findChild<QWidget*>("picture_1001");
        QVERIFY(picture != nullptr);
        // Press and release a few milliseconds apart, much less than the frame the ROM scans in.
        QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, QPoint(60, 75)); // Q
        runTicks(30);
        QCOMPARE(editedLine(), std::string("Q"));
    }

    void theSimulationWindowHasItsControlsAndTexts() {
        runCommand(9018);
        QVERIFY(simulationDialog != nullptr);
        QCOMPARE(simulationDialog->objectName(), QString("vexmirkeybsimulation"));
        QCOMPARE(simulationDialog->windowTitle(), QString(" VEXMIR keyboard simulation"));
        QCOMPARE(control<QGroupBox>("ctl_750")->title(), QString("Text file to send"));
        QCOMPARE(control<QPushButton>("ctl_751")->text(), QString("Browse..."));
        QVERIFY(
            control<QLabel>("ctl_753")->text().startsWith("Two keyboard simulation ways are available :\n"));
        QCOMPARE(control<QRadioButton>("ctl_754")->text(), QString("Refresh display after every keystroke"));
        QCOMPARE(control<QRadioButton>("ctl_755")->text(), QString("After every new line (faster)"));
        QCOMPARE(control<QPushButton>("ctl_2")->text(), QString("Quit"));
        QCOMPARE(control<QPushButton>("ctl_4")->text(), QString("Simulate with the clipboard"));
        QCOMPARE(control<QPushButton>("ctl_1")->text(), QString("Simulate with the text file"));
        QVERIFY(control<QPushButton>("ctl_1")->isDefault());
        // The command again: the same window, its texts set afresh in the language now, a line at a time.
        click("ctl_754");
        QCOMPARE(charactersPerBatch, 1);
        QDialog* first = simulationDialog;
        options.language = 0;
        simulationFile = "/texts/prog.txt";
        runCommand(9018);
        QCOMPARE(simulationDialog, first);
        QCOMPARE(simulationDialog->windowTitle(), QString(" Simulation du clavier VEXMIR"));
        QCOMPARE(control<QLineEdit>("ctl_752")->text(), QString("/texts/prog.txt"));
        QVERIFY(control<QRadioButton>("ctl_755")->isChecked());
        QCOMPARE(charactersPerBatch, 256);
    }

    void theClipboardIsTypedALineATick() {
        QGuiApplication::clipboard()->setText("HELP\nABC");
        runCommand(9018);
        click("ctl_4");
        QCOMPARE(simulationState, 1);
        // A tick types a line: HELP and its return, which the firmware takes when it runs on (each
        // character is taken when the next is sent, or when the emulation goes on).
        runTicks(1);
        QCOMPARE(editedLine(), std::string("HELP"));
        // The tick that reaches the end of the text runs the emulation too.
        runTicks(1);
        QCOMPARE(simulationState, 0);
        QCOMPARE(editedLine(), std::string("ABC "));
    }

    void aFileIsSentOnlyWhenOneIsNamed() {
        runCommand(9018);
        click("ctl_1");
        QCOMPARE(int(fakes.boxes.size()), 1);
        QCOMPARE(fakes.boxes[0].text, std::string("Select a text file."));
        QCOMPARE(simulationState, 0);
        // A path typed in the box is sent as one chosen with Browse would be.
        QVERIFY(writeFileBytes(folder.path() + "line.txt", {'L', 'I', 'S', 'T'}));
        control<QLineEdit>("ctl_752")->setText(QString::fromStdString(folder.path() + "line.txt"));
        click("ctl_1");
        runTicks(1);
        QCOMPARE(editedLine(), std::string("LIST "));
    }

    void closingTheWindowStopsTheTypingAndTheMachineRunsOn() {
        runCommand(9018);
        click("ctl_754"); // a character a tick
        QGuiApplication::clipboard()->setText(QString(200, 'X'));
        click("ctl_4");
        runTicks(3);
        QCOMPARE(editedLine(), std::string("XX")); // the third is taken when the machine runs on
        const int64_t before = emulatedCycles;
        click("ctl_2");
        QTRY_VERIFY(simulationDialog == nullptr);
        QCOMPARE(simulationState, 0);
        runTicks(2);
        QVERIFY(emulatedCycles > before);
        QCOMPARE(editedLine(), std::string("XXX"));
    }
};

QTEST_MAIN(TypingTest)
#include "typing_test.moc"
