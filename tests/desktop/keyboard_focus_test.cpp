// Where the keys go when the keyboard moves: MO5 keys let go when the main window loses the keyboard
// (a box, a menu, a tool window, another program), a release followed from whichever window receives
// it, menus that give the keyboard back once closed and open with Alt or F10 only, and the tool windows
// without a text field, whose keys go to the MO5.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QtTest>

#include "desktop/debugger_window.h"
#include "desktop/display.h"
#include "desktop/help_window.h"
#include "desktop/key_codes.h"
#include "desktop/keyboard_picture_window.h"
#include "desktop/main_window.h"
#include "desktop/menu.h"
#include "desktop_fixture.h"
#include "input/host_key_queue.h"
#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"
#include "sound/sound.h"
#include "ui/main_services.h"
#include "video/present.h"

namespace {

constexpr int matrixEntree = 0x34, matrixF = 0x13, matrixQ = 0x2D, matrixMajuscule = 0x38;
constexpr quint32 scanReturn = 36, scanF = 41, scanQ = 24, scanAlt = 64, scanAltGr = 108, scanF10 = 76,
                  scanZ = 25;

// Emulated time passes: every change held back has been applied.
void machineSeesTheKeys() {
    emulatedCycles += keyHoldCycles;
    applyDueHostKeys(emulatedCycles);
}

bool down(int matrixCode) {
    return keyMatrix[size_t(matrixCode)] == keyPressed;
}

bool nonePressed() {
    for (int code = 0; code < 64; ++code)
        if (keyMatrix[size_t(code)] == keyPressed) {
            return false;
        }
    return true;
}

// A key event delivered to `target`, as the application delivers it to the focus widget.
void keyTo(QWidget* target, QEvent::Type type, int qtKey, quint32 scanCode,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString()) {
    QKeyEvent event(type, qtKey, modifiers, scanCode, 0, 0, text);
    QApplication::sendEvent(target, &event);
}

// The widget the keyboard goes to now.
QWidget* keyboardWidget() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    return QApplication::focusWidget();
}

// The window takes the keyboard, as the window manager gives it to a window that opens.
void activate(QWidget* window) {
    QApplication::setActiveWindow(window);
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

QMenu* openMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

class KeyboardFocusTest : public DesktopTest {
    Q_OBJECT

  private slots:
    void init() {
        startFromDefaults();
        loadKeyboardMapping();
        releaseAllKeys();
        createBareWindow();
        sizeWindowForZoom();
        activate(mainWindow);
        pictureArea->setFocus();
        setPause(0);
    }

    void aKeyHeldWhenABoxOpensIsLetGoAndItsReleaseInTheBoxChangesNothingMore() {
        keyTo(pictureArea, QEvent::KeyPress, Qt::Key_Return, scanReturn);
        QVERIFY(down(matrixEntree));
        // A box opens over the main window (a protected tape, a dialog opened by a key).
        QMessageBox box(QMessageBox::Warning, "VEXMIR", "K7 is write protected", QMessageBox::Ok, mainWindow);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        activate(&box);
        machineSeesTheKeys();
        QVERIFY(!down(matrixEntree));
        // Return comes up while the box has the keyboard: still nothing down.
        keyTo(&box, QEvent::KeyRelease, Qt::Key_Return, scanReturn);
        machineSeesTheKeys();
        QVERIFY(nonePressed());
    }

    void aReleaseIsFollowedToWhicheverWindowReceivesIt() {
        // The window kept the keyboard (no window manager to move it), but the release went elsewhere.
        keyTo(pictureArea, QEvent::KeyPress, Qt::Key_Shift, scanLeftShift, Qt::ShiftModifier);
        QVERIFY(down(matrixMajuscule));
        QDialog other(mainWindow);
        other.show();
        keyTo(&other, QEvent::KeyRelease, Qt::Key_Shift, scanLeftShift);
        machineSeesTheKeys();
        QVERIFY(nonePressed());
        // A key the MO5 never saw changes nothing there when it comes up elsewhere.
        setMo5Key(matrixQ, keyPressed); // held with the mouse on the keyboard picture, say
        keyTo(&other, QEvent::KeyPress, Qt::Key_A, scanQ);
        keyTo(&other, QEvent::KeyRelease, Qt::Key_A, scanQ);
        machineSeesTheKeys();
        QVERIFY(down(matrixQ));
    }

    void aKeyHeldWhenAMenuOpensIsLetGo() {
        keyTo(pictureArea, QEvent::KeyPress, Qt::Key_A, scanQ);
        QVERIFY(down(matrixQ));
        mainWindow->menuBar()->setActiveAction(mainWindow->menuBar()->actions().first());
        QTRY_VERIFY(openMenu() != nullptr);
        // Keys typed in the menu stay the menu's.
        keyTo(openMenu(), QEvent::KeyPress, Qt::Key_F, scanF);
        keyTo(openMenu(), QEvent::KeyRelease, Qt::Key_F, scanF);
        machineSeesTheKeys();
        QVERIFY(nonePressed());
        openMenu()->close();
    }

    void aMenuClosedWithEscapeGivesTheKeyboardBackToTheMo5() {
        QMenuBar* bar = mainWindow->menuBar();
        bar->setActiveAction(bar->actions().first()); // as a click on "Fichier" opens it
        QTRY_VERIFY(openMenu() != nullptr);
        QTest::keyClick(openMenu(), Qt::Key_Escape);
        QTRY_VERIFY(openMenu() == nullptr);
        // The window has the keyboard again, as the window manager gives it back once the menu is gone.
        QTest::qWait(20);
        activate(mainWindow);
        QCOMPARE(QApplication::focusWidget(), pictureArea);
        // F (the first letter of "Fichier") and Return: MO5 keys, no menu, no command.
        keyTo(keyboardWidget(), QEvent::KeyPress, Qt::Key_F, scanF, Qt::NoModifier, "f");
        QVERIFY(down(matrixF));
        QTest::qWait(20);
        QVERIFY(openMenu() == nullptr);
        keyTo(keyboardWidget(), QEvent::KeyRelease, Qt::Key_F, scanF, Qt::NoModifier, "f");
        keyTo(keyboardWidget(), QEvent::KeyPress, Qt::Key_Return, scanReturn, Qt::NoModifier, "\r");
        machineSeesTheKeys();
        QVERIFY(down(matrixEntree));
        keyTo(keyboardWidget(), QEvent::KeyRelease, Qt::Key_Return, scanReturn, Qt::NoModifier, "\r");
        QTest::qWait(20);
        QVERIFY(openMenu() == nullptr);
        QVERIFY(folder.files().isEmpty()); // no screenshot, no snapshot
    }

    void menusOpenWithAltAloneOrF10ButNotWithAltGrOrAltHeldForAnotherKey() {
        keyTo(pictureArea, QEvent::KeyPress, Qt::Key_F10, scanF10);
        QTRY_VERIFY(openMenu() != nullptr);
        QCOMPARE(mainWindow->menuBar()->activeAction(), mainWindow->menuBar()->actions().first());
        QTest::keyClick(openMenu(), Qt::Key_Escape);
        QTRY_VERIFY(openMenu() == nullptr);
        QTest::qWait(20);
        activate(mainWindow);

        keyTo(pictureArea, QEvent::KeyPress, Qt::Key_Alt, scanAlt, Qt::AltModifier);
        keyTo(pictureArea, QEvent::KeyRelease, Qt::Key_Alt, scanAlt);
        QTRY_VERIFY(openMenu() != nullptr);
        openMenu()->close();
        QTRY_VERIFY(openMenu() == nullptr);
        QTest::qWait(20);
        activate(mainWindow);

        // AltGr types characters on a French keyboard; Alt held for a key that names no menu opens none.
        keyTo(pictureArea, QEvent::KeyPress, Qt::Key_AltGr, scanAltGr);
        keyTo(pictureArea, QEvent::KeyRelease, Qt::Key_AltGr, scanAltGr);
        keyTo(pictureArea, QEvent::KeyPress, Qt::Key_Alt, scanAlt, Qt::AltModifier);
        keyTo(pictureArea, QEvent::KeyPress, Qt::Key_Z, scanZ, Qt::AltModifier);
        keyTo(pictureArea, QEvent::KeyRelease, Qt::Key_Z, scanZ, Qt::AltModifier);
        keyTo(pictureArea, QEvent::KeyRelease, Qt::Key_Alt, scanAlt);
        QTest::qWait(20);
        QVERIFY(openMenu() == nullptr);
        machineSeesTheKeys();
        QVERIFY(nonePressed());
        // Alt with the letter a menu title underlines opens that menu.
        keyTo(pictureArea, QEvent::KeyPress, Qt::Key_Alt, scanAlt, Qt::AltModifier);
        keyTo(pictureArea, QEvent::KeyPress, Qt::Key_A, scanQ, Qt::AltModifier);
        QTRY_VERIFY(openMenu() != nullptr);
        QCOMPARE(openMenu()->title(), QString("&Aide"));
        keyTo(openMenu(), QEvent::KeyRelease, Qt::Key_A, scanQ, Qt::AltModifier);
        keyTo(openMenu(), QEvent::KeyRelease, Qt::Key_Alt, scanAlt);
        QVERIFY(nonePressed());
    }

    void altWithReturnSwitchesFullScreen() {
        keyTo(pictureArea, QEvent::KeyPress, Qt::Key_Alt, scanAlt, Qt::AltModifier);
        keyTo(pictureArea, QEvent::KeyPress, Qt::Key_Return, scanReturn, Qt::AltModifier);
        QCOMPARE(fullScreen, 1);
        QVERIFY(!down(matrixEntree));
        keyTo(pictureArea, QEvent::KeyRelease, Qt::Key_Return, scanReturn, Qt::AltModifier);
        keyTo(pictureArea, QEvent::KeyPress, Qt::Key_Return, scanReturn, Qt::AltModifier);
        QCOMPARE(fullScreen, 0);
        keyTo(pictureArea, QEvent::KeyRelease, Qt::Key_Return, scanReturn, Qt::AltModifier);
        keyTo(pictureArea, QEvent::KeyRelease, Qt::Key_Alt, scanAlt);
        QTest::qWait(20);
        QVERIFY(openMenu() == nullptr); // Alt was not alone
    }

    void keysPressedInAToolWindowWithoutATextFieldGoToTheMo5() {
        runCommand(9201);
        QVERIFY(keyboardPicture != nullptr);
        activate(keyboardPicture);
        QWidget* target = keyboardWidget() != nullptr ? keyboardWidget() : keyboardPicture;
        keyTo(target, QEvent::KeyPress, Qt::Key_A, scanQ, Qt::NoModifier, "a");
        QVERIFY(down(matrixQ));
        keyTo(target, QEvent::KeyRelease, Qt::Key_A, scanQ, Qt::NoModifier, "a");
        machineSeesTheKeys();
        QVERIFY(nonePressed());
        // The help window too; there Escape still closes it.
        runCommand(9301);
        QVERIFY(helpWindow != nullptr);
        keyTo(helpWindow, QEvent::KeyPress, Qt::Key_Return, scanReturn, Qt::NoModifier, "\r");
        QVERIFY(down(matrixEntree));
        keyTo(helpWindow, QEvent::KeyRelease, Qt::Key_Return, scanReturn, Qt::NoModifier, "\r");
        QTest::keyClick(helpWindow, Qt::Key_Escape);
        QTRY_VERIFY(helpWindow == nullptr);
    }

    void keysOfAToolWindowWithATextFieldStayThere() {
        runCommand(9203); // the debugger, all fields to edit
        QVERIFY(debuggerDialog != nullptr);
        QLineEdit* field = debuggerDialog->findChild<QLineEdit*>();
        QVERIFY(field != nullptr);
        keyTo(field, QEvent::KeyPress, Qt::Key_A, scanQ, Qt::NoModifier, "a");
        keyTo(field, QEvent::KeyRelease, Qt::Key_A, scanQ, Qt::NoModifier, "a");
        QVERIFY(nonePressed());
    }
};

QTEST_MAIN(KeyboardFocusTest)
#include "keyboard_focus_test.moc"
