// Typing into the built-in firmware through the whole program: key events in the main window and the
// keyboard simulation window, run by the timer's ticks, read back from the line the firmware is editing.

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
#include "desktop/menu.h"
#include "desktop/simulation_dialog.h"
#include "desktop_fixture.h"
#include "input/keyboard_simulation.h"
#include "persist/options.h"
#include "sound/sound.h"

namespace {

constexpr int lineLength = 0x200C, lineText = 0x2100; // the firmware's line being edited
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
