// Typing into the built-in firmware through the whole program: key events in the main window, run by
// the timer's emulation steps, read back from the line the firmware is editing.

#include <QMainWindow>
#include <QTimer>
#include <QtTest>

#include "cpu/memory_map.h"
#include "desktop/desktop.h"
#include "desktop_fixture.h"
#include "sound/sound.h"

namespace {

constexpr int lineLength = 0x200C, lineText = 0x2100; // the firmware's line being edited
constexpr quint32 scanQ = 24;                         // the MO5's Q on every layout

// Timer ticks of emulation, run here rather than by the timer, so that nothing runs in between.
void runTicks(int ticks) {
    for (int i = 0; i < ticks; ++i)
        emulationStep();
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
};

QTEST_MAIN(TypingTest)
#include "typing_test.moc"
