// Qt keys to the Windows virtual-key codes of the key map, and the names shown for them.

#include <QtTest>
#include <map>
#include <vector>

#include "desktop/key_codes.h"
#include "desktop_fixture.h"
#include "input/keyboard_mapping.h"
#include "persist/options.h"

// Checks the path from a Qt key event to the host key code used by the key map, and from that code
// to its displayed name. windowsKeyOf() turns Qt key, modifiers and scan code into a virtual key
// with key data, and refineHostKey() then tells apart keys that share a virtual key, such as the
// two Shifts. The first test runs a table of single events, the second sweeps a whole keyboard for
// collisions, and the third compares names under different values of options.language. No main
// window is needed, since the functions are called directly.
class KeyCodesTest : public QObject {
    Q_OBJECT

  private slots:
    // Key events as the X server delivers them under a US and a French layout: the same place gives the
    // same host key code whatever symbol the layout puts there.
    void qtKeysBecomeRefinedHostKeys_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("scanCode");
        QTest::addColumn<int>("hostKey"); // after refineHostKey
        // Plain ints, because the type streamed into a data row must match its column's type; the
        // flags are rebuilt from the int in the test itself.
        const int none = 0, keypad = int(Qt::KeypadModifier), shift = int(Qt::ShiftModifier);
        struct Place {
            const char* name;
            int scanCode, hostKey;
            int usKey, frenchKey; // what Qt reports there without Shift
            int usShifted, frenchShifted;
        };
        // The symbols differ between layouts while the expected code does not: scan code 24 is Q
        // on the US layout and A on the French one, and both must give 0x51.
        const Place places[] = {
            {"1", 10, 0x31, Qt::Key_1, Qt::Key_Ampersand, Qt::Key_Exclam, Qt::Key_1},
            {"2", 11, 0x32, Qt::Key_2, Qt::Key_Eacute, Qt::Key_At, Qt::Key_2},
            {"3", 12, 0x33, Qt::Key_3, Qt::Key_QuoteDbl, Qt::Key_NumberSign, Qt::Key_3},
            {"4", 13, 0x34, Qt::Key_4, Qt::Key_Apostrophe, Qt::Key_Dollar, Qt::Key_4},
            {"5", 14, 0x35, Qt::Key_5, Qt::Key_ParenLeft, Qt::Key_Percent, Qt::Key_5},
            {"6", 15, 0x36, Qt::Key_6, Qt::Key_Minus, Qt::Key_AsciiCircum, Qt::Key_6},
            {"7", 16, 0x37, Qt::Key_7, Qt::Key_Egrave, Qt::Key_Ampersand, Qt::Key_7},
            {"8", 17, 0x38, Qt::Key_8, Qt::Key_Underscore, Qt::Key_Asterisk, Qt::Key_8},
            {"9", 18, 0x39, Qt::Key_9, Qt::Key_Ccedilla, Qt::Key_ParenLeft, Qt::Key_9},
            {"0", 19, 0x30, Qt::Key_0, Qt::Key_Agrave, Qt::Key_ParenRight, Qt::Key_0},
            {"after 0", 20, 0xBD, Qt::Key_Minus, Qt::Key_ParenRight, Qt::Key_Underscore, Qt::Key_degree},
            {"before Backspace", 21, 0xBB, Qt::Key_Equal, Qt::Key_Equal, Qt::Key_Plus, Qt::Key_Plus},
            {"top left letter", 24, 0x51, Qt::Key_Q, Qt::Key_A, Qt::Key_Q, Qt::Key_A},
            {"second letter", 25, 0x57, Qt::Key_W, Qt::Key_Z, Qt::Key_W, Qt::Key_Z},
            {"after P", 34, 0xDB, Qt::Key_BracketLeft, Qt::Key_Dead_Circumflex, Qt::Key_BraceLeft,
             Qt::Key_Dead_Diaeresis},
            {"after that", 35, 0xDD, Qt::Key_BracketRight, Qt::Key_Dollar, Qt::Key_BraceRight,
             Qt::Key_sterling},
            {"home row left", 38, 0x41, Qt::Key_A, Qt::Key_Q, Qt::Key_A, Qt::Key_Q},
            {"after L", 47, 0xBA, Qt::Key_Semicolon, Qt::Key_M, Qt::Key_Colon, Qt::Key_M},
            {"after that on the home row", 48, 0xDE, Qt::Key_Apostrophe, Qt::Key_Ugrave, Qt::Key_QuoteDbl,
             Qt::Key_Percent},
            {"left of 1", 49, 0xC0, Qt::Key_QuoteLeft, Qt::Key_twosuperior, Qt::Key_AsciiTilde,
             Qt::Key_twosuperior},
            {"beside Enter", 51, 0xDC, Qt::Key_Backslash, Qt::Key_Asterisk, Qt::Key_Bar, Qt::Key_mu},
            {"left of Z", 94, 0xE2, Qt::Key_Less, Qt::Key_Less, Qt::Key_Greater, Qt::Key_Greater},
            {"bottom left letter", 52, 0x5A, Qt::Key_Z, Qt::Key_W, Qt::Key_Z, Qt::Key_W},
            {"after N", 58, 0x4D, Qt::Key_M, Qt::Key_Comma, Qt::Key_M, Qt::Key_Question},
            {"after that on the bottom row", 59, 0xBC, Qt::Key_Comma, Qt::Key_Semicolon, Qt::Key_Less,
             Qt::Key_Period},
            {"next", 60, 0xBE, Qt::Key_Period, Qt::Key_Colon, Qt::Key_Greater, Qt::Key_Slash},
            {"before right Shift", 61, 0xBF, Qt::Key_Slash, Qt::Key_Exclam, Qt::Key_Question,
             Qt::Key_section},
        };
        // Four rows per place, one for each layout with and without Shift, all expecting the same
        // host key. This catches a conversion that lets the symbol override the scan code:
        // Key_Ampersand is 0x31 at scan code 10 but 0x37 at scan code 16.
        for (const Place& place : places) {
            QTest::addRow("US %s", place.name) << place.usKey << none << place.scanCode << place.hostKey;
            QTest::addRow("French %s", place.name)
                << place.frenchKey << none << place.scanCode << place.hostKey;
            QTest::addRow("US %s with Shift", place.name)
                << place.usShifted << shift << place.scanCode << place.hostKey;
            QTest::addRow("French %s with Shift", place.name)
                << place.frenchShifted << shift << place.scanCode << place.hostKey;
        }
        // The keypad gives its digits with Num Lock on, the keys it doubles as with Num Lock off.
        QTest::newRow("keypad 7") << int(Qt::Key_7) << keypad << 79 << 0x67;
        // On the keypad the scan code alone is not enough, as the symbol tells the Num Lock state:
        // scan code 79 gives 0x67 for the digit and 0x24 for Home, the same code as the separate
        // Home key.
        QTest::newRow("keypad 7 without Num Lock") << int(Qt::Key_Home) << keypad << 79 << 0x24;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << keypad << 84 << 0x65;
        QTest::newRow("keypad 5 without Num Lock") << int(Qt::Key_Clear) << keypad << 84 << 0x0C;
        QTest::newRow("keypad 2 without Num Lock") << int(Qt::Key_Down) << keypad << 88 << 0x28;
        QTest::newRow("keypad decimal") << int(Qt::Key_Period) << keypad << 91 << 0x6E;
        // The decimal key reports a comma or a period depending on the layout, and both must give
        // 0x6E.
        QTest::newRow("French keypad decimal") << int(Qt::Key_Comma) << keypad << 91 << 0x6E;
        QTest::newRow("keypad decimal without Num Lock") << int(Qt::Key_Delete) << keypad << 91 << 0x2E;
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << keypad << 86 << 0x6B;
        QTest::newRow("keypad minus") << int(Qt::Key_Minus) << keypad << 82 << 0x6D;
        QTest::newRow("keypad times") << int(Qt::Key_Asterisk) << keypad << 63 << 0x6A;
        QTest::newRow("keypad divide") << int(Qt::Key_Slash) << keypad << 106 << 0x6F;
        // Keypad Enter has a code of its own, 0xFF, so that it can be bound separately from main
        // Enter, 0x0D.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << 104 << 0xFF;
        QTest::newRow("Num Lock") << int(Qt::Key_NumLock) << none << 77 << 0x90;
        // The keys told apart by side, and the rest of the keyboard.
        QTest::newRow("main Enter") << int(Qt::Key_Return) << none << 36 << 0x0D;
        // Qt reports Key_Shift for both sides, so only the scan code, 50 or 62, can separate 0xA0
        // from 0xA1.
        QTest::newRow("left Shift") << int(Qt::Key_Shift) << shift << 50 << 0xA0;
        QTest::newRow("right Shift") << int(Qt::Key_Shift) << shift << 62 << 0xA1;
        QTest::newRow("left Control") << int(Qt::Key_Control) << none << 37 << 0xA2;
        QTest::newRow("right Control") << int(Qt::Key_Control) << none << 105 << 0xA3;
        // Alt is not split by side: AltGr gives the general Alt code 0x12.
        QTest::newRow("AltGr") << int(Qt::Key_AltGr) << none << 108 << 0x12;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << 9 << 0x1B;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << 23 << 0x09;
        // Qt reports Tab with Shift held as Key_Backtab; it is still the key at scan code 23 and
        // must stay 0x09.
        QTest::newRow("Backtab") << int(Qt::Key_Backtab) << shift << 23 << 0x09;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << 22 << 0x08;
        QTest::newRow("Caps Lock") << int(Qt::Key_CapsLock) << none << 66 << 0x14;
        QTest::newRow("Space") << int(Qt::Key_Space) << none << 65 << 0x20;
        QTest::newRow("F1") << int(Qt::Key_F1) << none << 67 << 0x70;
        QTest::newRow("F11") << int(Qt::Key_F11) << none << 95 << 0x7A;
        QTest::newRow("F12") << int(Qt::Key_F12) << none << 96 << 0x7B;
        QTest::newRow("Print Screen") << int(Qt::Key_Print) << none << 107 << 0x2C;
        QTest::newRow("Scroll Lock") << int(Qt::Key_ScrollLock) << none << 78 << 0x91;
        QTest::newRow("Pause") << int(Qt::Key_Pause) << none << 127 << 0x13;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << none << 118 << 0x2D;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << 119 << 0x2E;
        QTest::newRow("Home") << int(Qt::Key_Home) << none << 110 << 0x24;
        QTest::newRow("End") << int(Qt::Key_End) << none << 115 << 0x23;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << none << 112 << 0x21;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << none << 117 << 0x22;
        QTest::newRow("Up") << int(Qt::Key_Up) << none << 111 << 0x26;
        QTest::newRow("Left") << int(Qt::Key_Left) << none << 113 << 0x25;
        QTest::newRow("Right") << int(Qt::Key_Right) << none << 114 << 0x27;
        QTest::newRow("Down") << int(Qt::Key_Down) << none << 116 << 0x28;
        QTest::newRow("left Windows key") << int(Qt::Key_Super_L) << none << 133 << 0x5B;
        QTest::newRow("Menu") << int(Qt::Key_Menu) << none << 135 << 0x5D;
        // Without a scan code (an event a program made up), the symbol read as on a US keyboard.
        QTest::newRow("no scan code: a letter") << int(Qt::Key_Q) << none << 0 << 0x51;
        // On a US keyboard & is Shift with 7, hence 0x37. The same symbol at scan code 10 gives
        // 0x31, so a scan code of 0 has to be treated as absent and not as a place.
        QTest::newRow("no scan code: a shifted digit") << int(Qt::Key_Ampersand) << shift << 0 << 0x37;
        QTest::newRow("no scan code: keypad Enter") << int(Qt::Key_Enter) << keypad << 0 << 0xFF;
        // é is not on a US keyboard and there is no place to fall back on, so the result is 0,
        // meaning no key.
        QTest::newRow("no scan code: a symbol with no code") << int(Qt::Key_Eacute) << none << 0 << 0;
    }
    void qtKeysBecomeRefinedHostKeys() {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(int, scanCode);
        QFETCH(int, hostKey);
        // The key data has to travel with the virtual key, as refineHostKey() takes both.
        const WindowsKey key = windowsKeyOf(qtKey, Qt::KeyboardModifiers(modifiers), quint32(scanCode));
        // A virtual key of 0 means no code was found; it is compared as it is, without being
        // refined.
        QCOMPARE(key.virtualKey == 0 ? 0 : refineHostKey(key.virtualKey, key.keyData), hostKey);
    }

    // Each of the 105 keys of an ISO keyboard gives a code of its own (the two Alt keys are both Alt, as
    // on Windows), and every MO5 key is driven by default by one of them.
    void everyKeyGivesItsCodeAndEveryMo5KeyHasOne() {
        // Inclusive ranges of X scan codes, with the numbers between them left out: 83 + 3 + 5 +
        // 10 + 1 + 3 = 105 keys.
        const std::pair<quint32, quint32> rows[] = {{9, 91},    {94, 96},   {104, 108},
                                                    {110, 119}, {127, 127}, {133, 135}};
        std::vector<quint32> places;
        for (const auto& [first, last] : rows)
            for (quint32 scanCode = first; scanCode <= last; ++scanCode)
                places.push_back(scanCode);
        QCOMPARE(int(places.size()), 105);
        // Host key code to the scan code that gave it; the codes found here are also what the MO5
        // defaults are checked against below.
        std::map<int, quint32> given;
        for (const quint32 scanCode : places) {
            // A digit, so that the keypad keys give their Num Lock codes.
            const WindowsKey key = windowsKeyOf(Qt::Key_5, Qt::KeypadModifier, scanCode);
            // The scan code is the failure message, so a failing run names the key at fault.
            QVERIFY2(key.virtualKey != 0, qPrintable(QString::number(scanCode)));
            const int code = refineHostKey(key.virtualKey, key.keyData);
            // A code seen before is a collision, which would make two keys impossible to bind
            // apart. Only 0x12 may come twice, from scan codes 64 and 108.
            QVERIFY2(!given.count(code) || code == 0x12, qPrintable(QString::number(scanCode)));
            given[code] = scanCode;
        }
        // A default host key missing from the sweep would leave that MO5 key out of reach until
        // the user remapped it. The failure message is the MO5 key's label.
        for (const Mo5Key& key : mo5Keys)
            QVERIFY2(given.count(key.defaultHostKey) == 1, key.label);
    }

    void keysHaveNamesForTheMappingWindow() {
        // This class does not derive from DesktopTest, so the fakes are installed here, before the
        // language is set and names are asked for.
        installDesktopFakes();
        options.language = 1;
        QCOMPARE(hostKeyName(0x41), std::string("A"));
        QCOMPARE(hostKeyName(0x70), std::string("F1"));
        // The side is a suffix added to the plain key name. It stays French for these two keys
        // even with language 1, unlike the right Shift checked at the end.
        QCOMPARE(hostKeyName(0xA0), windowsKeyName(0xA0) + " GAUCHE");
        QCOMPARE(hostKeyName(0xA3), windowsKeyName(0xA3) + " DROITE");
        QVERIFY(hostKeyName(0xA1) != hostKeyName(0xA0));
        // The page keys are named as themselves, the keypad keys as the keypad's.
        QCOMPARE(windowsKeyName(0x121), windowsKeyName(0x21 | 0x100));
        // Bit 0x100 selects between two keys that share virtual key 0x21, so dropping it would
        // give both the same name.
        QVERIFY(windowsKeyName(0x21) != windowsKeyName(0x121));
        QVERIFY(hostKeyName(0xFF) != hostKeyName(0x0D));
        // Keypad 1 and the 1 of the main row are bound separately, so their names must differ too.
        QVERIFY(hostKeyName(0x61) != hostKeyName(0x31));
        // A code without a name gives this fixed text, not an empty string.
        QCOMPARE(hostKeyName(0xE5), std::string("unknown key text"));
        // Qt names both Shift keys alike; the right one is named in the language of the window.
        const std::pair<int, std::string> rightShiftNames[] = {
            {0, "Shift DROITE"}, {1, "Right Shift"}, {2, "Shift destro"}};
        for (const auto& [language, name] : rightShiftNames) {
            // The name must follow the language at the time of the call, so changing the option
            // between calls is enough.
            options.language = language;
            QCOMPARE(hostKeyName(0xA1), name);
        }
    }
};

QTEST_MAIN(KeyCodesTest)
#include "key_codes_test.moc"
