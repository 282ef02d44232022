// Qt keys to the Windows virtual-key codes of the key map, and the names shown for them.

#include <QtTest>

#include "desktop/key_codes.h"
#include "desktop_fixture.h"
#include "input/keyboard_mapping.h"
#include "persist/options.h"

class KeyCodesTest : public QObject {
    Q_OBJECT

  private slots:
    void qtKeysBecomeRefinedHostKeys_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("scanCode");
        QTest::addColumn<int>("hostKey"); // after refineHostKey
        const int none = 0, keypad = int(Qt::KeypadModifier), shift = int(Qt::ShiftModifier);
        QTest::newRow("letter") << int(Qt::Key_Q) << none << 24 << 0x51;
        QTest::newRow("digit") << int(Qt::Key_7) << none << 16 << 0x37;
        QTest::newRow("shifted digit is its key") << int(Qt::Key_Ampersand) << shift << 16 << 0x37;
        QTest::newRow("keypad digit") << int(Qt::Key_7) << keypad << 79 << 0x67;
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << keypad << 86 << 0x6B;
        QTest::newRow("main plus is the = key") << int(Qt::Key_Plus) << shift << 21 << 0xBB;
        QTest::newRow("keypad divide") << int(Qt::Key_Slash) << keypad << 106 << 0x6F;
        QTest::newRow("keypad Home with Num Lock off") << int(Qt::Key_Home) << keypad << 79 << 0x24;
        QTest::newRow("main Enter") << int(Qt::Key_Return) << none << 36 << 0x0D;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << 104 << 0xFF;
        QTest::newRow("left Shift") << int(Qt::Key_Shift) << shift << 50 << 0xA0;
        QTest::newRow("right Shift") << int(Qt::Key_Shift) << shift << 62 << 0xA1;
        QTest::newRow("left Control") << int(Qt::Key_Control) << none << 37 << 0xA2;
        QTest::newRow("right Control") << int(Qt::Key_Control) << none << 105 << 0xA3;
        QTest::newRow("bracket") << int(Qt::Key_BracketLeft) << none << 34 << 0xDB;
        QTest::newRow("backslash") << int(Qt::Key_Backslash) << none << 51 << 0xDC;
        QTest::newRow("F12") << int(Qt::Key_F12) << none << 96 << 0x7B;
        QTest::newRow("Scroll Lock") << int(Qt::Key_ScrollLock) << none << 78 << 0x91;
        QTest::newRow("Pause") << int(Qt::Key_Pause) << none << 127 << 0x13;
        QTest::newRow("a key with no code") << int(Qt::Key_Eacute) << none << 11 << 0;
    }
    void qtKeysBecomeRefinedHostKeys() {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(int, scanCode);
        QFETCH(int, hostKey);
        const WindowsKey key = windowsKeyOf(qtKey, Qt::KeyboardModifiers(modifiers), quint32(scanCode));
        QCOMPARE(key.virtualKey == 0 ? 0 : refineHostKey(key.virtualKey, key.keyData), hostKey);
    }

    void keysHaveNamesForTheMappingWindow() {
        installDesktopFakes();
        options.language = 1;
        QCOMPARE(hostKeyName(0x41), std::string("A"));
        QCOMPARE(hostKeyName(0x70), std::string("F1"));
        QCOMPARE(hostKeyName(0xA0), windowsKeyName(0xA0) + " GAUCHE");
        QCOMPARE(hostKeyName(0xA3), windowsKeyName(0xA3) + " DROITE");
        QVERIFY(hostKeyName(0xA1) != hostKeyName(0xA0));
        // The page keys are named as themselves, the keypad keys as the keypad's.
        QCOMPARE(windowsKeyName(0x121), windowsKeyName(0x21 | 0x100));
        QVERIFY(windowsKeyName(0x21) != windowsKeyName(0x121));
        QVERIFY(hostKeyName(0xFF) != hostKeyName(0x0D));
        QVERIFY(hostKeyName(0x61) != hostKeyName(0x31));
        QCOMPARE(hostKeyName(0xE5), std::string("unknown key text"));
    }
};

QTEST_MAIN(KeyCodesTest)
#include "key_codes_test.moc"
