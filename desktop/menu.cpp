#include "desktop/menu.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QTimer>

#include "desktop/about_box.h"
#include "desktop/debugger_window.h"
#include "desktop/help_window.h"
#include "desktop/joysticks_window.h"
#include "desktop/keyboard_picture_window.h"
#include "desktop/main_window.h"
#include "desktop/mapping_dialog.h"
#include "desktop/media_window.h"
#include "desktop/options_dialog.h"
#include "desktop/qt_texts.h"
#include "desktop/recent_menu.h"
#include "desktop/simulation_dialog.h"
#include "machine/reset.h"
#include "persist/rewind.h"
#include "persist/screenshot.h"
#include "persist/snapshot_commands.h"
#include "sound/warp.h"
#include "ui/main_services.h"
#include "ui/media_files.h"
#include "ui/message_table.h"

namespace {

constexpr int pauseCommand = 9020;
constexpr int warpCommand = 9205;
constexpr int recentMenuItem = 9012; // not a command: the place of the Recent files sub-menu

struct MenuItem {
    int command; // 0: a separator
    int row;     // its text in the message table
};

// One entry of the menu bar: a pop-up with its items, or a plain command on the bar itself.
struct BarEntry {
    int row;
    int command; // 0 for a pop-up
    const MenuItem* items;
    int itemCount;
};

constexpr MenuItem fileItems[] = {
    {9011, 422}, {recentMenuItem, 423},
    {0, 0},      {9015, 12},
    {9016, 13},  {9017, 14},
    {9018, 15},  {0, 0},
    {9020, 16},  {9021, 17},
    {9022, 18},  {0, 0},
    {9099, 19},
};
constexpr MenuItem toolsItems[] = {{9201, 24}, {9202, 25}, {9203, 26}, {9204, 300}, {9205, 320}};
constexpr MenuItem helpItems[] = {{9301, 28}, {9302, 29}};

// A zero command selects the pop-up branch in createMenu: the entry with row 10 becomes a pop-up
// of ten items, two of them separators, while the entry with row 21 becomes a plain action running
// 9101.
constexpr BarEntry menuBarEntries[] = {
    {10, 0, fileItems, int(std::size(fileItems))},
    {21, 9101, nullptr, 0},
    {20, 9102, nullptr, 0},
    {23, 0, toolsItems, int(std::size(toolsItems))},
    {27, 0, helpItems, int(std::size(helpItems))},
};

// The check mark follows the flag, also when the debugger keeps the flag from changing.
void togglePause() {
    setPause(1 - paused);
    // Qt has already flipped the mark of a checkable action when it is triggered, so the mark is
    // set again from the flag as it stands after setPause.
    showPauseMark(paused);
}

// The window closes from the event loop, as a posted close request does.
void requestClose() {
    QMetaObject::invokeMethod(mainWindow, "close", Qt::QueuedConnection);
}

struct CommandEntry {
    int command;
    void (*run)(); // null: the window it opens does not exist yet, so the item is greyed
};

// One command a line.
// clang-format off
constexpr CommandEntry commands[] = {
    {9011, loadAndRun},
    {9015, saveScreenshotAs},
    {9016, saveSnapshotAs},
    {9017, loadSnapshotFrom},
    {9018, openSimulationWindow},
    {9020, togglePause},
    {9021, programReset},
    {9022, hardReset},
    {9099, requestClose},
    {9101, openMediaWindow},
    {9102, runOptionsDialog},
    {9201, openKeyboardPicture},
    {9202, openJoysticksWindow},
    {9203, openDebuggerWindow},
    {9204, rewindFiveSeconds},
    {9205, toggleWarp},
    {9301, openHelpWindow},
    {9302, runAboutBox},
};
// clang-format on

const CommandEntry* commandEntry(int command) {
    for (const CommandEntry& entry : commands)
        if (entry.command == command) return &entry;
    return nullptr;
}

// Every action with a text, and the row its text comes from.
struct Labelled {
    QAction* action;
    int row;
};
// The present tables fill 20 places: five bar entries and fifteen pop-up items, separators not
// counted.
Labelled labelled[32];
int labelledCount = 0;

// An action beyond the array's end is dropped silently: it would stay without text and menuAction
// would not find it, so the array must grow with the tables.
void label(QAction* action, int row) {
    if (labelledCount < int(std::size(labelled))) labelled[labelledCount++] = {action, row};
}

QAction* commandAction(QObject* parent, int command) {
    QAction* action = new QAction(parent);
    action->setData(command);
    const CommandEntry* entry = commandEntry(command);
    action->setEnabled(entry != nullptr && entry->run != nullptr);
    if (command == pauseCommand || command == warpCommand) action->setCheckable(true);
    // Only the number is captured, so a click takes the same path through runCommand as a call
    // from elsewhere.
    QObject::connect(action, &QAction::triggered, [command] { runCommand(command); });
    return action;
}

// Once the menu has closed (and no other one opened instead), the picture takes the keyboard back and
// the bar leaves its keyboard navigation. Only the arrows, moving the bar on to one of its plain
// commands, keep it there.
void giveTheKeyboardBack() {
    QTimer::singleShot(0, [] {
        if (pictureArea == nullptr || mainWindow == nullptr || QApplication::activePopupWidget() != nullptr)
            return;
        QMenuBar* bar = mainWindow->menuBar();
        const QAction* onTheBar = bar->activeAction();
        if (onTheBar != nullptr && onTheBar->menu() == nullptr) return;
        bar->setActiveAction(nullptr);
        pictureArea->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace

void createMenu(QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    bar->setObjectName("vexmirmenu");
    labelledCount = 0;
    for (const BarEntry& entry : menuBarEntries) {
        if (entry.command != 0) {
            QAction* action = commandAction(bar, entry.command);
            bar->addAction(action);
            label(action, entry.row);
            continue;
        }
        QMenu* popup = bar->addMenu(QString());
        QObject::connect(popup, &QMenu::aboutToHide, giveTheKeyboardBack);
        label(popup->menuAction(), entry.row);
        for (int i = 0; i < entry.itemCount; ++i) {
            const MenuItem& item = entry.items[i];
            if (item.command == 0) {
                popup->addSeparator();
                continue;
            }
            if (item.command == recentMenuItem) {
                QMenu* recent = createRecentMenu(popup);
                popup->addMenu(recent);
                recent->menuAction()->setData(recentMenuItem);
                label(recent->menuAction(), item.row);
                continue;
            }
            QAction* action = commandAction(popup, item.command);
            popup->addAction(action);
            label(action, item.row);
        }
    }
    translateMenu();
}

void translateMenu() {
    for (int i = 0; i < labelledCount; ++i)
        labelled[i].action->setText(qtText(msg(labelled[i].row)));
}

void openMenuBar() {
    if (mainWindow == nullptr || !mainWindow->menuBar()->isVisible()) return;
    for (QAction* action : mainWindow->menuBar()->actions()) {
        if (action->menu() == nullptr) continue;
        mainWindow->activateWindow();
        mainWindow->menuBar()->setActiveAction(nullptr); // a menu still marked on the bar opens again
        mainWindow->menuBar()->setActiveAction(action);
        return;
    }
}

// Gives null for an unknown number or before the menu is built, which callers must test. Zero is
// not a usable number: a pop-up title's empty data also reads as 0.
QAction* menuAction(int command) {
    for (int i = 0; i < labelledCount; ++i)
        if (labelled[i].action->data().toInt() == command) return labelled[i].action;
    return nullptr;
}

// A number without an entry or a function is ignored.
void runCommand(int command) {
    const CommandEntry* entry = commandEntry(command);
    if (entry != nullptr && entry->run != nullptr) entry->run();
}

void showPauseMark(int paused) {
    if (QAction* action = menuAction(pauseCommand)) action->setChecked(paused != 0);
}

// The subtraction relies on warpOn being 0 or 1. The mark is read back from warpOn after the call,
// and setChecked does not emit triggered, so the command does not run again.
void toggleWarp() {
    setWarp(1 - warpOn);
    if (QAction* action = menuAction(warpCommand)) action->setChecked(warpOn != 0);
}
