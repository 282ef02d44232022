// Key events of the main window to the MO5 keyboard: both Shifts, both Controls, both Enters, the
// keypad option, auto-repeat, pause and resume, and the Shift state the host reports.

#include <QMainWindow>
#include <QtTest>

#include "desktop/key_codes.h"
#include "desktop/keyboard_watcher.h"
#include "desktop/main_window.h"
#include "desktop_fixture.h"
#include "input/host_key_queue.h"
#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"
#include "persist/options.h"
#include "sound/sound.h"
#include "ui/main_services.h"

namespace {

// Matrix codes of the MO5 keys the cases drive.
constexpr int matrixMajuscule = 0x38, matrixBasic = 0x39, matrixCnt = 0x35, matrixAcc = 0x36,
              matrixEntree = 0x34, matrixQ = 0x2D, matrixStop = 0x37, matrix1 = 0x2F;

bool onlyPressed(int matrixCode) {
    for (int code = 0; code < 256; ++code)
        if ((keyMatrix[code] == keyPressed) != (code == matrixCode)) return false;
    return true;
}

bool nonePressed() {
    return onlyPressed(-1);
}

// Emulated time passes, as a buffer of emulation lets it: long enough for the MO5 to have seen every key
// in its new state, so the changes held back are applied.
void machineSeesTheKeys() {
    emulatedCycles += keyHoldCycles;
    applyDueHostKeys(emulatedCycles);
}

} // namespace

class KeysTest : public DesktopTest {
    Q_OBJECT

  private slots:
    void init() {
        startFromDefaults();
        loadKeyboardMapping();
        releaseAllKeys();
        createBareWindow();
        setPause(0);
    }

    void eachKeyDrivesItsMo5Key_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("scanCode");
        QTest::addColumn<int>("matrixCode"); // -1: no MO5 key
        QTest::newRow("left Shift") << int(Qt::Key_Shift) << 0 << int(scanLeftShift) << matrixMajuscule;
        QTest::newRow("right Shift") << int(Qt::Key_Shift) << 0 << int(scanRightShift) << matrixBasic;
        QTest::newRow("left Control") << int(Qt::Key_Control) << 0 << int(scanLeftControl) << matrixCnt;
        QTest::newRow("right Control") << int(Qt::Key_Control) << 0 << int(scanRightControl) << matrixAcc;
        QTest::newRow("main Enter") << int(Qt::Key_Return) << 0 << 36 << matrixEntree;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 104 << -1;
        QTest::newRow("the place of the US Q and the French A is the MO5 Q")
            << int(Qt::Key_A) << 0 << 24 << matrixQ;
        QTest::newRow("the French 1 (&)") << int(Qt::Key_Ampersand) << 0 << 10 << matrix1;
        QTest::newRow("Tab is STOP, not a move between controls")
            << int(Qt::Key_Tab) << 0 << 23 << matrixStop;
        QTest::newRow("F1 drives nothing") << int(Qt::Key_F1) << 0 << 67 << -1;
    }
    void eachKeyDrivesItsMo5Key() {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(int, scanCode);
        QFETCH(int, matrixCode);
        const auto mods = Qt::KeyboardModifiers(modifiers);
        pressKey(qtKey, mods, scanCode);
        QVERIFY(onlyPressed(matrixCode));
        releaseKey(qtKey, mods, scanCode);
        machineSeesTheKeys();
        QVERIFY(nonePressed());
    }

    void keypadKeysNeedTheKeypadOption() {
        hostKeyMap[0x61] = 1;      // keypad 1 bound, as a mapping file may do, to the MO5 key "1"
        options.numericKeypad = 1; // joysticks only
        pressKey(Qt::Key_1, Qt::KeypadModifier, 87);
        QVERIFY(nonePressed());
        releaseKey(Qt::Key_1, Qt::KeypadModifier, 87);
        machineSeesTheKeys();
        options.numericKeypad = 3;
        pressKey(Qt::Key_1, Qt::KeypadModifier, 87);
        machineSeesTheKeys();
        QVERIFY(onlyPressed(matrix1));
        releaseKey(Qt::Key_1, Qt::KeypadModifier, 87);
        machineSeesTheKeys();
        QVERIFY(nonePressed());
    }

    void autoRepeatIsDroppedEntirely() {
        pressKey(Qt::Key_Q, Qt::NoModifier, 24);
        // The X server repeats a held key as release and press pairs, both marked as repeats.
        for (int i = 0; i < 3; ++i) {
            machineSeesTheKeys();
            sendKey(QEvent::KeyRelease, Qt::Key_Q, Qt::NoModifier, 24, true);
            QVERIFY(onlyPressed(matrixQ));
            sendKey(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, 24, true);
        }
        releaseKey(Qt::Key_Q, Qt::NoModifier, 24);
        machineSeesTheKeys();
        QVERIFY(nonePressed());
        // Shortcuts too: a repeated Pause does not pause.
        sendKey(QEvent::KeyPress, Qt::Key_Pause, Qt::NoModifier, 127, true);
        QCOMPARE(paused, 0);
    }

    void aKeyReleasedAfterShiftChangedItsSymbolStillReleases() {
        pressKey(Qt::Key_1, Qt::NoModifier, 10);
        pressKey(Qt::Key_Shift, Qt::ShiftModifier, scanLeftShift);
        releaseKey(Qt::Key_Exclam, Qt::ShiftModifier, 10);
        machineSeesTheKeys();
        QVERIFY(onlyPressed(matrixMajuscule));
        releaseKey(Qt::Key_Shift, Qt::NoModifier, scanLeftShift);
        machineSeesTheKeys();
        QVERIFY(nonePressed());
    }

    void aPausedMachineResumesOnAKeyWhichIsTyped() {
        pressKey(Qt::Key_Pause, Qt::NoModifier, 127);
        QCOMPARE(paused, 1);
        releaseKey(Qt::Key_Pause, Qt::NoModifier, 127);
        pressKey(Qt::Key_Q, Qt::NoModifier, 24);
        QCOMPARE(paused, 0);
        QVERIFY(onlyPressed(matrixQ));
    }

    void altAndF10AreMenuKeys() {
        setPause(1);
        pressKey(Qt::Key_Alt, Qt::AltModifier, 64);
        pressKey(Qt::Key_F10, Qt::NoModifier, 76);
        pressKey(Qt::Key_Q, Qt::AltModifier, 24);
        QCOMPARE(paused, 1);
        QVERIFY(nonePressed());
    }

    void shiftStateComesFromTheKeysSeen() {
        pressKey(Qt::Key_Shift, Qt::ShiftModifier, scanLeftShift);
        QCOMPARE(host.shiftKeysDown(), 1);
        pressKey(Qt::Key_Shift, Qt::ShiftModifier, scanRightShift);
        QCOMPARE(host.shiftKeysDown(), 3);
        releaseKey(Qt::Key_Shift, Qt::ShiftModifier, scanLeftShift);
        QCOMPARE(host.shiftKeysDown(), 2);
        QVERIFY(heldKeys()[0x10]); // the right one still holds Shift
        releaseKey(Qt::Key_Shift, Qt::NoModifier, scanRightShift);
        QCOMPARE(host.shiftKeysDown(), 0);
        QVERIFY(!heldKeys()[0x10]);
    }

    void shiftRepairReleasesTheShiftWhoseReleaseWasLost() {
        pressKey(Qt::Key_Shift, Qt::ShiftModifier, scanLeftShift);
        pressKey(Qt::Key_Shift, Qt::ShiftModifier, scanRightShift);
        QVERIFY(keyMatrix[matrixMajuscule] == keyPressed && keyMatrix[matrixBasic] == keyPressed);
        // The left Shift comes up somewhere the window does not see (the release is lost), while the
        // right one stays held: one buffer of emulation repairs it.
        forgetHeldKeys();
        pressKey(Qt::Key_Shift, Qt::ShiftModifier, scanRightShift);
        emulationStep();
        QCOMPARE(keyMatrix[matrixMajuscule], keyReleased);
        QCOMPARE(keyMatrix[matrixBasic], keyPressed);
    }

    void keysHeldWhenTheProgramLosesTheKeyboardAreReleased() {
        pressKey(Qt::Key_Q, Qt::NoModifier, 24);
        pressKey(Qt::Key_Shift, Qt::ShiftModifier, scanRightShift);
        QApplicationStateChangeEvent away(Qt::ApplicationInactive);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &away);
        machineSeesTheKeys();
        QVERIFY(nonePressed());
        QCOMPARE(host.shiftKeysDown(), 0);
    }

    void keysForAnotherWindowDoNotReachTheMachine() {
        QWidget other;
        other.show();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 0, 0); // US A, French Q
        QApplication::sendEvent(&other, &press);
        QVERIFY(nonePressed());
        QVERIFY(heldKeys()[0x41]); // but the held-key state sees it
    }
};

QTEST_MAIN(KeysTest)
#include "keys_test.moc"
