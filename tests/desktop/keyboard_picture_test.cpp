// The keyboard picture window: opened by menu 9201 in the main window's corner, keys pressed with the
// mouse and marked while down, a shift key held by letting go outside it, and the mapping window that
// belongs to it.

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QtTest>

#include "desktop/keyboard_picture_window.h"
#include "desktop/main_window.h"
#include "desktop/mapping_dialog.h"
#include "desktop/menu.h"
#include "desktop_fixture.h"
#include "input/host_key_queue.h"
#include "input/key_matrix.h"
#include "input/keyboard_picture.h"
#include "sound/sound.h"

namespace {

constexpr int majusculeMatrix = 0x38;
constexpr QPoint onMajuscule(30, 140), onQ(60, 75), onNoKey(200, 10), offTheWindow(700, 400);

QWidget* picture() {
    return keyboardPicture == nullptr ? nullptr : keyboardPicture->findChild<QWidget*>("picture_1001");
}

QImage shown() {
    return picture()->grab().toImage();
}

} // namespace

class KeyboardPictureTest : public DesktopTest {
    Q_OBJECT

  private slots:
    void init() {
        startFromDefaults(1);
        createBareWindow();
        runCommand(9201);
        QVERIFY(picture() != nullptr);
    }

    // Where it opens is the tool windows' rule (window_places_test).
    void opensAtThePicturesSizeAndANewOneTakesThePlaceOfTheOld() {
        QCOMPARE(keyboardPicture->windowTitle(), QString(" VEXMIR - Thomson keyboard"));
        QCOMPARE(picture()->size(), QSize(keyboardPictureWidth, keyboardPictureHeight));
        // Asked for again: the old window goes, with its mapping window, and a new one comes.
        QTest::mouseClick(picture(), Qt::LeftButton, Qt::NoModifier, onNoKey);
        QVERIFY(mappingDialog != nullptr);
        QDialog* first = keyboardPicture;
        runCommand(9201);
        QVERIFY(keyboardPicture != first && keyboardPicture != nullptr);
        QTRY_VERIFY(mappingDialog == nullptr);
        QTest::qWait(10); // the old window is deleted meanwhile; the new one is still known
        QVERIFY(keyboardPicture != nullptr);
    }

    void aKeyLetGoOutsideStaysDownAndMarked() {
        const QImage before = shown();
        QTest::mousePress(picture(), Qt::LeftButton, Qt::NoModifier, onMajuscule);
        QCOMPARE(keyMatrix[majusculeMatrix], keyPressed);
        QTest::mouseRelease(picture(), Qt::LeftButton, Qt::NoModifier, offTheWindow);
        QCOMPARE(keyMatrix[majusculeMatrix], keyPressed);
        // The marks invert the pixels along the key's edge, and go when the key is let up.
        const QImage held = shown();
        QVERIFY(held.pixel(4, 131) != before.pixel(4, 131) || held.pixel(6, 131) != before.pixel(6, 131));
        QCOMPARE(held.pixel(60, 75), before.pixel(60, 75)); // the other keys as they were
        QTest::mouseClick(picture(), Qt::LeftButton, Qt::NoModifier, onMajuscule);
        // The click's release waits until the MO5 has seen the key down as long as a tapped host key.
        QCOMPARE(keyMatrix[majusculeMatrix], keyPressed);
        emulatedCycles += keyHoldCycles;
        applyDueHostKeys(emulatedCycles);
        QCOMPARE(keyMatrix[majusculeMatrix], keyReleased);
        QCOMPARE(shown(), before);
        // A key pressed from the host keyboard is marked too.
        setMo5Key(0x2D, keyPressed);
        QVERIFY(shown() != before);
    }

    void withTheMappingWindowOpenAClickChoosesTheKeyToMap() {
        QTest::mouseClick(picture(), Qt::LeftButton, Qt::NoModifier, onNoKey);
        QVERIFY(mappingDialog != nullptr);
        QCOMPARE(mappingDialog->parent(), keyboardPicture);
        QTest::mouseClick(picture(), Qt::LeftButton, Qt::NoModifier, onQ);
        QCOMPARE(keyMatrix[0x2D], keyReleased);
        QLineEdit* label = mappingDialog->findChild<QLineEdit*>("ctl_1282");
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), QString("Q (RETURN)"));
        // Closing the picture closes its mapping window.
        keyboardPicture->close();
        QTRY_VERIFY(mappingDialog == nullptr);
        QVERIFY(keyboardPicture == nullptr);
    }
};

QTEST_MAIN(KeyboardPictureTest)
#include "keyboard_picture_test.moc"
