// VEXMIR: the Thomson MO5 on the desktop.

#include <QApplication>
#include <QMainWindow>

#include "ui/qt/desktop.h"
#include "ui/qt/keyboard_watcher.h"
#include "ui/qt/main_window.h"
#include "ui/qt/termination_signals.h"

int main(int argc, char** argv) {
    // Qt needs the application object before any widget exists, so it is built first; it lives
    // until main returns, after the event loop ends.
    QApplication application(argc, argv);
    QApplication::setApplicationName("VEXMIR");
    installKeyboardWatcher(&application);
    installDesktopHost();
    startDesktop();
    closeOnTerminationSignals(mainWindow);
    return QApplication::exec();
}
