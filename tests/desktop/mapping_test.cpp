// The keyboard mapping window: its controls and texts, the capture box reading the keys held, the
// confirm with its conflict question, cancel, restore, and the mapping file it writes or deletes.

#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

#include "desktop/key_codes.h"
#include "desktop/keyboard_picture_window.h"
#include "desktop/main_window.h"
#include "desktop/mapping_dialog.h"
#include "desktop/menu.h"
#include "desktop_fixture.h"
#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"
#include "input/mapping_window.h"

namespace {

constexpr int stopKey = 0;    // index of "STOP (INSTR)", bound to Tab (0x09)
constexpr int mo5QIndex = 16; // "Q (RETURN)", bound to host Q (0x51)
constexpr quint32 scanF1 = 67, scanQ = 24, scanTab = 23, scanKeypadEnter = 104;

template <typename T> T* control(const char* name) {
    return mappingDialog == nullptr ? nullptr : mappingDialog->findChild<T*>(name);
}

QString field(const char* name) {
    QLineEdit* edit = control<QLineEdit>(name);
    return edit == nullptr ? QString("<missing>") : edit->text();
}

void click(const char* name) {
    QPushButton* button = control<QPushButton>(name);
    QVERIFY(button != nullptr);
    button->click();
}

// Keys the user holds while clicking go to the mapping window, as on the screen.
void holdKey(int qtKey, quint32 scanCode, bool down = true) {
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, Qt::NoModifier, scanCode, 0, 0);
    QApplication::sendEvent(control<QPushButton>("ctl_6"), &event);
}

void captureWhileHolding(int qtKey, quint32 scanCode) {
    holdKey(qtKey, scanCode);
    click("ctl_6");
    holdKey(qtKey, scanCode, false);
}

QByteArray mappingFile() {
    QFile file(keyboardMappingFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A click on the keyboard picture, in its own pixels.
void clickPicture(int x, int y) {
    QWidget* picture =
        keyboardPicture == nullptr ? nullptr : keyboardPicture->findChild<QWidget*>("picture_1001");
    QVERIFY(picture != nullptr);
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

} // namespace

class MappingTest : public DesktopTest {
    Q_OBJECT

  private slots:
    void init() {
        startFromDefaults(1);
        QFile::remove(keyboardMappingFile);
        loadKeyboardMapping();
        createBareWindow();
        // The way in: the keyboard picture, then a click outside its keys.
        runCommand(9201);
        clickPicture(200, 10);
        QVERIFY(mappingDialog != nullptr);
        QCOMPARE(mappingDialog->parent(), keyboardPicture);
    }

    void windowShowsItsControlsAndTheFirstKey() {
        QCOMPARE(mappingDialog->objectName(), QString("vexmirkeybmapping"));
        QCOMPARE(mappingDialog->windowTitle(), QString("VEXMIR - PC keyboard mapping"));
        QCOMPARE(control<QGroupBox>("ctl_1280")->title(), QString("Thomson key"));
        QCOMPARE(control<QGroupBox>("ctl_1283")->title(), QString("PC key"));
        QCOMPARE(control<QLabel>("ctl_1289")->text(), QString("To change the PC keyboard map :"));
        QCOMPARE(control<QLabel>("ctl_1296")->text(),
                 QString("Click a box, then press the corresponding PC key"));
        QVERIFY(control<QLabel>("ctl_1296")->alignment() & Qt::AlignRight);
        QCOMPARE(control<QLabel>("ctl_1297")->text(),
                 QString("Don't use keys your desktop keeps for itself, nor vexmir shortcuts."));
        QCOMPARE(control<QPushButton>("ctl_6")->text(), QString());
        QCOMPARE(control<QPushButton>("ctl_2")->text(), QString("Cancel"));
        QCOMPARE(control<QPushButton>("ctl_1")->text(), QString("Confirmer le choix"));
        QCOMPARE(control<QPushButton>("ctl_3")->text(), QString("Quitter"));
        QCOMPARE(control<QPushButton>("ctl_4")->text(), QString("Restore default mapping"));
        QVERIFY(control<QPushButton>("ctl_4")->isDefault());
        QCOMPARE(field("ctl_1281"), QString("37"));
        QCOMPARE(field("ctl_1282"), QString("STOP (INSTR)"));
        QCOMPARE(field("ctl_1284"), QString("09"));
        QVERIFY(!field("ctl_1285").isEmpty() && field("ctl_1285") != QString("unknown key text"));
        // A second request opens no second window.
        QDialog* first = mappingDialog;
        clickPicture(200, 10);
        QCOMPARE(mappingDialog, first);
    }

    void captureAndConfirmWriteTheMappingFile() {
        captureWhileHolding(Qt::Key_F1, scanF1);
        QCOMPARE(field("ctl_1284"), QString("70"));
        QCOMPARE(field("ctl_1285"), QString("F1"));
        QVERIFY(keyMatrix[0x37] == keyReleased); // the held key typed nothing
        click("ctl_1");
        QCOMPARE(int(hostKeyMap[0x70]), stopKey);
        QCOMPARE(int(hostKeyMap[0x09]), int(noMo5Key));
        QCOMPARE(int(fakes.boxes.size()), 0);
        const QByteArray file = mappingFile();
        QCOMPARE(file.size(), 256);
        QCOMPARE(int(uint8_t(file[0x70])), stopKey);
        QCOMPARE(int(uint8_t(file[0x09])), 0xFF);
        QCOMPARE(field("ctl_1284"), QString("70")); // the binding as it now is

        // Back to its default key: the map equals the default again and the file goes.
        captureWhileHolding(Qt::Key_Tab, scanTab);
        click("ctl_1");
        QVERIFY(hostKeyMap == defaultHostKeyMap);
        QVERIFY(!QFile::exists(keyboardMappingFile));
    }

    void aKeyInUseIsTakenOnlyAfterOk() {
        captureWhileHolding(Qt::Key_Q, scanQ);
        fakes.answers = {boxCancel};
        click("ctl_1");
        QCOMPARE(int(fakes.boxes.size()), 1);
        QCOMPARE(fakes.boxes[0].caption, std::string(" VEXMIR - Warning"));
        QCOMPARE(fakes.boxes[0].buttons, BoxButtons::okCancel);
        QVERIFY(fakes.boxes[0].text.rfind("This 051 PC key is already in use.", 0) == 0);
        QVERIFY(fakes.boxes[0].text.find("&H10 ") != std::string::npos);
        QVERIFY(hostKeyMap == defaultHostKeyMap);
        QVERIFY(!QFile::exists(keyboardMappingFile));

        QCOMPARE(field("ctl_1284"), QString("09")); // the binding as it still is
        click("ctl_1");                             // OK this time
        QCOMPARE(int(hostKeyMap[0x51]), stopKey);
        QCOMPARE(int(hostKeyMap[0x09]), int(noMo5Key));
        QVERIFY(std::find(hostKeyMap.begin(), hostKeyMap.end(), uint8_t(mo5QIndex)) == hostKeyMap.end());
        QCOMPARE(mappingFile().size(), 256);
    }

    void cancelShowsTheBindingAgainAndRestoreBringsTheDefaultBack() {
        captureWhileHolding(Qt::Key_F1, scanF1);
        click("ctl_2");
        QCOMPARE(field("ctl_1284"), QString("09"));
        click("ctl_1"); // the pending key stays pending
        QCOMPARE(int(hostKeyMap[0x70]), stopKey);
        QVERIFY(QFile::exists(keyboardMappingFile));
        click("ctl_4");
        QVERIFY(hostKeyMap == defaultHostKeyMap);
        QVERIFY(!QFile::exists(keyboardMappingFile));
        QCOMPARE(field("ctl_1284"), QString("09"));
    }

    void captureWorksInBothOrders() {
        // The box first, then the key: the box stays down until a key is pressed in the window.
        QPushButton* box = control<QPushButton>("ctl_6");
        click("ctl_6");
        QVERIFY(box->isChecked());
        QCOMPARE(field("ctl_1284"), QString("09"));
        QCOMPARE(mappingWindow.pendingHostKey, 0);
        holdKey(Qt::Key_F1, scanF1);
        holdKey(Qt::Key_F1, scanF1, false);
        QVERIFY(!box->isChecked());
        QCOMPARE(field("ctl_1284"), QString("70"));
        // A key pressed once the box is up again is not taken.
        holdKey(Qt::Key_Q, scanQ);
        holdKey(Qt::Key_Q, scanQ, false);
        QCOMPARE(field("ctl_1284"), QString("70"));
        click("ctl_1");
        QCOMPARE(int(hostKeyMap[0x70]), stopKey);
        // The key held first, then the box; a second click lets a waiting box up without a key.
        captureWhileHolding(Qt::Key_Q, scanQ);
        QVERIFY(!box->isChecked());
        QCOMPARE(field("ctl_1284"), QString("51"));
        click("ctl_6");
        click("ctl_6");
        QVERIFY(!box->isChecked());
    }

    void confirmWithNoKeyCapturedIsRefused() {
        click("ctl_1");
        QCOMPARE(int(fakes.boxes.size()), 1);
        QCOMPARE(fakes.boxes[0].text, std::string("No PC key chosen: click the box, then press the PC key."));
        QVERIFY(hostKeyMap == defaultHostKeyMap);
        QVERIFY(!QFile::exists(keyboardMappingFile));
        QCOMPARE(field("ctl_1284"), QString("09"));
    }

    void theKeyboardPictureChoosesTheKeyToMap() {
        clickPicture(60, 75); // the MO5's Q
        QCOMPARE(field("ctl_1282"), QString("Q (RETURN)"));
        QCOMPARE(field("ctl_1284"), QString("51"));
        QCOMPARE(keyMatrix[0x2D], keyReleased); // only chosen, not pressed
        captureWhileHolding(Qt::Key_F1, scanF1);
        click("ctl_1");
        QCOMPARE(int(hostKeyMap[0x70]), mo5QIndex);
        QCOMPARE(int(hostKeyMap[0x51]), int(noMo5Key));
    }

    void quitterClosesAndTheNextRequestOpensAFreshWindow() {
        selectMappingKey(mo5QIndex);
        QCOMPARE(field("ctl_1282"), QString("Q (RETURN)"));
        click("ctl_3");
        QVERIFY(mappingDialog == nullptr);
        selectMappingKey(5); // closed: nothing happens
        clickPicture(200, 10);
        QVERIFY(mappingDialog != nullptr);
        QCOMPARE(field("ctl_1282"), QString("STOP (INSTR)"));
        // The keyboard picture asked for again closes the mapping window.
        runCommand(9201);
        QTRY_VERIFY(mappingDialog == nullptr);
    }
};

QTEST_MAIN(MappingTest)
#include "mapping_test.moc"
