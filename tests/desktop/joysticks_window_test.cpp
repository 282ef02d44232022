// The joysticks window: its twenty buttons hold their directions and buttons while they are down, and
// the removable media and the options are greyed while it is open.

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QtTest>

#include "desktop/joysticks_window.h"
#include "desktop/menu.h"
#include "desktop_fixture.h"
#include "machine/io.h"

// Presses buttons of the joysticks window with a simulated mouse and reads the result in two
// shared values, joystickPortA and joystickPortB. Qt Test runs init() before each test and data
// row, so each begins with defaults and a window freshly opened by command 9202. The ports are
// active low: a press clears bits, and the release must bring back 0xFF and 0xCC.
class JoysticksWindowTest : public DesktopTest {
    Q_OBJECT

  private slots:
    void init() {
        startFromDefaults(1);
        createBareWindow();
        runCommand(9202);
        QVERIFY(joysticksWindow != nullptr);
    }

    void opensOnceAndGreysTheMediaAndTheOptions() {
        QCOMPARE(joysticksWindow->objectName(), QString("joysticktool"));
        QCOMPARE(joysticksWindow->windowTitle(), QString(" VEXMIR - Joysticks"));
        QCOMPARE(int(joysticksWindow->findChildren<QPushButton*>().size()), 20);
        QVERIFY(!menuAction(9101)->isEnabled());
        QVERIFY(!menuAction(9102)->isEnabled());
        QDialog* first = joysticksWindow;
        runCommand(9202);
        QCOMPARE(joysticksWindow, first);
        joysticksWindow->close();
        // The pointer may be cleared only once events are processed, so this waits instead of
        // checking at once.
        QTRY_VERIFY(joysticksWindow == nullptr);
        QVERIFY(menuAction(9101)->isEnabled());
        QVERIFY(menuAction(9102)->isEnabled());
    }

    void eachButtonHoldsItsCombinationWhileItIsDown_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("portA");
        QTest::addColumn<int>("portB");
        // Bits 0 to 3 stand for up, down, left and right; a diagonal clears two, so up and right
        // is 0xFF - 0x01 - 0x08 = 0xF6.
        const int a[8] = {0xFE, 0xF6, 0xF7, 0xF5, 0xFD, 0xF9, 0xFB, 0xFA}; // joystick 0, clockwise from up
        for (int i = 0; i < 8; ++i) {
            QTest::addRow("joystick 0, direction %d", i) << i << a[i] << 0xCC;
            // Joystick 1 uses the high half of port A, with the low half left at 1s: up, 0xFE,
            // becomes 0xEF.
            QTest::addRow("joystick 1, direction %d", i) << 8 + i << (((a[i] << 4) | 0x0F) & 0xFF) << 0xCC;
        }
        // Buttons clear one bit of the resting 0xCC: here bit 2, giving 0xC8.
        QTest::newRow("second button of joystick 0") << 16 << 0xFF << 0xC8;
        QTest::newRow("fire of joystick 0") << 17 << 0xFF << 0x8C;
        QTest::newRow("second button of joystick 1") << 18 << 0xFF << 0xC4;
        QTest::newRow("fire of joystick 1") << 19 << 0xFF << 0x4C;
    }
    void eachButtonHoldsItsCombinationWhileItIsDown() {
        QFETCH(int, button);
        QFETCH(int, portA);
        QFETCH(int, portB);
        QPushButton* push = joysticksWindow->findChild<QPushButton*>(QString("button_%1").arg(button));
        QVERIFY(push != nullptr);
        QTest::mousePress(push, Qt::LeftButton);
        QCOMPARE(joystickPortA, portA);
        QCOMPARE(joystickPortB, portB);
        QTest::mouseRelease(push, Qt::LeftButton);
        QCOMPARE(joystickPortA, 0xFF);
        QCOMPARE(joystickPortB, 0xCC);
    }
};

QTEST_MAIN(JoysticksWindowTest)
#include "joysticks_window_test.moc"
