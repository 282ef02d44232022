// The menu "vexmirmenu": its layout, command numbers, texts in the three languages, greyed items and
// the pause command's check mark.

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "desktop/main_window.h"
#include "desktop/menu.h"
#include "desktop_fixture.h"
#include "persist/options.h"
#include "ui/main_services.h"

namespace {

// Every text of the menu, in bar order (pop-up title, then its items; 0 stands for a separator).
struct MenuText {
    int command; // -1: a pop-up title, 0: a separator
    // French, English and Italian, in the order options.language counts them from 0 to 2. A
    // separator leaves all three null, so its texts must not be read.
    const char* texts[3];
};

// The order is the test: entry i here is compared with entry i of flattenedMenu(), so a command
// added to the menu needs its row at the same place. 9101 and 9102 follow no title of their own
// because they are commands standing directly on the bar.
const MenuText expected[] = {
    {-1, {"&Fichier", "&File", "&File"}},
    {9011, {"Charger et lancer...", "Load and run...", "Carica ed esegui..."}},
    {9012, {"Fichiers récents", "Recent files", "File recenti"}}, // the sub-menu
    {0, {}},
    {9015,
     {"Copier l' écran...          F12", "Save screenshot...     F12",
      "Salva screenshot...             F12"}},
    {9016,
     {"Sauver état actuel...    F11", "Save snapshot...        F11", "Salva snapshot attuale...   F11"}},
    {9017,
     {"Restaurer état...           F8", "Restore snapshot...   F8", "Ripristina snapshot...         F8"}},
    {9018, {"Simuler le clavier...", "Simulate keyboard...", "Simulare la tastiera..."}},
    {0, {}},
    {9020,
     {"Pause processeur       Pause", "Processor pause        Pause", "Pausa del processore         Pause"}},
    {9021,
     {"Initialisation prog.      Echap", "Reset program           Esc", "Reset del programma        Esc"}},
    {9022,
     {"Démarrage à froid      Arrêt Défil", "Hard reset                  Scroll Lock",
      "Reset hardware                   Bloc Scorr"}},
    {0, {}},
    {9099, {"Quitter", "Exit", "Esci"}},
    {9101, {"Supports amovibles", "Removable media", "Supporti rimovibili"}},
    {9102, {"Options", "Options", "Opzioni"}},
    {-1, {"Outils", "Tools", "Strumenti"}},
    {9201, {"Clavier...", "Keyboard...", "Tastiera..."}},
    {9202, {"Manettes...", "Joysticks...", "Joysticks..."}},
    {9203, {"Mise au point...     F9", "Debugger...     F9", "Debugger...            F9"}},
    {9204,
     {"Revenir de 5 s        Ctrl+Retour arrière", "Rewind 5 s        Ctrl+Backspace",
      "Riavvolgi 5 s        Ctrl+Backspace"}},
    {9205, {"Turbo        F7", "Warp        F7", "Turbo        F7"}},
    {-1, {"&Aide", "&Help", "&Aiuto"}},
    {9301, {"Aide de VEXMIR...", "VEXMIR help...", "Aiuto su VEXMIR..."}},
    {9302, {"A propos de VEXMIR...", "About VEXMIR...", "A proposito di VEXMIR..."}},
};

// The menu as it stands, flattened in the same order as `expected`.
struct Entry {
    // Coded as in MenuText: -1 for a pop-up title, 0 for a separator, otherwise the number kept in
    // the action's data.
    int command;
    QString text;
    bool enabled;
};

// Walks the bar from left to right and lists each pop-up's title just before its items. It goes
// down one level only: the recent files sub-menu counts as the single entry 9012, whatever it
// holds.
QList<Entry> flattenedMenu() {
    QList<Entry> entries;
    for (QAction* barAction : mainWindow->menuBar()->actions()) {
        if (QMenu* popup = barAction->menu()) {
            entries.append({-1, barAction->text(), barAction->isEnabled()});
            for (QAction* item : popup->actions())
                entries.append(
                    {item->isSeparator() ? 0 : item->data().toInt(), item->text(), item->isEnabled()});
        } else {
            // An action without a pop-up is itself a command, so its number is read from its data
            // as for an item.
            entries.append({barAction->data().toInt(), barAction->text(), barAction->isEnabled()});
        }
    }
    return entries;
}

} // namespace

class MenuTest : public DesktopTest {
    Q_OBJECT

  private slots:
    // Qt Test runs this before each test function, so every test starts from default options and a
    // new window.
    void init() {
        startFromDefaults();
        createBareWindow();
    }

    void menuHasEveryCommandInPlaceAndInEachLanguage() {
        QCOMPARE(mainWindow->menuBar()->objectName(), QString("vexmirmenu"));
        for (int language = 0; language < 3; ++language) {
            options.language = language;
            // The one menu built by init() is translated again in place, so this also checks that
            // a change of language keeps the order and the command numbers.
            translateMenu();
            const QList<Entry> entries = flattenedMenu();
            // Compared before the loop because i also indexes `expected`; a failing QCOMPARE
            // leaves the function, so a longer menu cannot read past the table.
            QCOMPARE(entries.size(), qsizetype(std::size(expected)));
            for (qsizetype i = 0; i < entries.size(); ++i) {
                QCOMPARE(entries[i].command, expected[i].command);
                if (expected[i].command != 0)
                    QCOMPARE(entries[i].text, QString::fromUtf8(expected[i].texts[language]));
            }
        }
    }

    void commandsWithoutTheirWindowAreGreyed() {
        // Commands that must be disabled. With the list empty, contains() gives false for every
        // number and each command has to be enabled; a number added here would have to be found
        // greyed instead.
        const QList<int> greyed = {};
        for (const Entry& entry : flattenedMenu()) {
            // Titles (-1) and separators (0) are not commands and are left out.
            if (entry.command <= 0) continue;
            QVERIFY2(entry.enabled != greyed.contains(entry.command),
                     qPrintable(QString::number(entry.command)));
        }
    }

    void pauseCommandTogglesTheFlagAndItsCheckMark() {
        QAction* pause = menuAction(9020);
        QVERIFY(pause != nullptr && pause->isCheckable());
        pause->trigger();
        QCOMPARE(paused, 1);
        QVERIFY(pause->isChecked());
        pause->trigger();
        QCOMPARE(paused, 0);
        QVERIFY(!pause->isChecked());
        // A pause set from elsewhere shows in the menu too.
        setPause(1);
        QVERIFY(pause->isChecked());
    }

    // Triggering a checkable QAction flips its mark by itself. Here the flag stays 0 while the
    // debugger is open, so the mark has to be put back to agree with it.
    void pauseMarkStaysTrueWhileTheDebuggerKeepsTheFlag() {
        debuggerWindowOpen = 1;
        menuAction(9020)->trigger();
        QCOMPARE(paused, 0);
        QVERIFY(!menuAction(9020)->isChecked());
        debuggerWindowOpen = 0;
    }

    void exitClosesTheWindowFromTheEventLoop() {
        menuAction(9099)->trigger();
        QVERIFY(mainWindow->isVisible()); // the close request is posted, not carried out at once
        // QTRY_VERIFY runs the event loop while it waits, which lets the posted close request be
        // carried out.
        QTRY_VERIFY(!mainWindow->isVisible());
    }
};

QTEST_MAIN(MenuTest)
#include "menu_test.moc"
