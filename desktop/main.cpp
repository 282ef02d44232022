// VEXMIR: the Thomson MO5 on the desktop.

#include <QApplication>
#include <QMainWindow>

#include "desktop/desktop.h"
#include "desktop/keyboard_watcher.h"
#include "desktop/main_window.h"
#include "desktop/termination_signals.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("VEXMIR");
    installKeyboardWatcher(&application);
    installDesktopHost();
    startDesktop();
    closeOnTerminationSignals(mainWindow);
    return QApplication::exec();
}
