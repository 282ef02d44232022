// VEXMIR: the Thomson MO5 on the desktop.

#include <QApplication>

#include "ui/qt/desktop.h"
#include "ui/qt/keyboard_watcher.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("VEXMIR");
    installKeyboardWatcher(&application);
    installDesktopHost();
    startDesktop();
    return QApplication::exec();
}
