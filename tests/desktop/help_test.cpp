// The help window: its list of lines in the current language, one window at most, and the list
// following the window's size.

#include <QDialog>
#include <QListWidget>
#include <QMainWindow>
#include <QtTest>

#include "desktop/help_window.h"
#include "desktop/main_window.h"
#include "desktop/menu.h"
#include "desktop_fixture.h"
#include "persist/options.h"
#include "ui/help_texts.h"

// Runs in Italian, language 2, rather than the default 0, so that a window ignoring the option
// would show the wrong texts.
class HelpTest : public DesktopTest {
    Q_OBJECT

  private slots:
    void init() {
        startFromDefaults(2);
        createBareWindow();
    }

    void helpCommandOpensTheTextOfTheLanguageOnce() {
        QVERIFY(menuAction(9301)->isEnabled());
        menuAction(9301)->trigger();
        QVERIFY(helpWindow != nullptr && helpWindow->isVisible());
        QCOMPARE(helpWindow->objectName(), QString("vexmirhelp"));
        QCOMPARE(helpWindow->windowTitle(), QString(" Guida di VEXMIR"));
        QListWidget* list = helpWindow->findChild<QListWidget*>("ctl_800");
        QVERIFY(list != nullptr);
        QCOMPARE(list->selectionMode(), QAbstractItemView::NoSelection);
        const std::vector<std::string> lines = helpListLines(helpText(2));
        QCOMPARE(list->count(), int(lines.size()));
        QCOMPARE(list->item(0)->text(), QString("    Questa guida"));
        // The row is 130 characters long: four spaces of indent and 126 dashes.
        QCOMPARE(list->item(1)->text(), "    " + QString(126, '-'));

        QDialog* first = helpWindow;
        menuAction(9301)->trigger();
        QCOMPARE(helpWindow, first);
        // Counting the main window's children would reveal a second dialog even if helpWindow
        // still pointed to the first.
        QCOMPARE(mainWindow->findChildren<QDialog*>("vexmirhelp").size(), qsizetype(1));
    }

    void listFillsTheWindowAsItIsResized() {
        openHelpWindow();
        QListWidget* list = helpWindow->findChild<QListWidget*>("ctl_800");
        helpWindow->resize(400, 300);
        // Waits, because the list may follow the resize only after further events. Shrinking and
        // then growing checks both directions.
        QTRY_COMPARE(list->geometry(), helpWindow->rect());
        helpWindow->resize(900, 700);
        QTRY_COMPARE(list->geometry(), helpWindow->rect());
    }

    void escapeClosesTheWindowAndTheNextCommandOpensANewOne() {
        openHelpWindow();
        QTest::keyClick(helpWindow, Qt::Key_Escape);
        // The pointer must be null before the next opening, or the old window could be taken for
        // the new one.
        QTRY_VERIFY(helpWindow == nullptr);
        // Changed between two openings: the English first line shows that the text is chosen when
        // the window opens.
        options.language = 1;
        openHelpWindow();
        QCOMPARE(helpWindow->findChild<QListWidget*>("ctl_800")->item(0)->text(),
                 QString("    About this help"));
    }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
