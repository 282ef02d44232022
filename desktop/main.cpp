// VEXMIR: the Thomson MO5 on the desktop.

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <cstdio>

#include "desktop/command_line.h"
#include "desktop/desktop.h"
#include "desktop/keyboard_watcher.h"
#include "desktop/main_window.h"
#include "desktop/termination_signals.h"

namespace {

// The arguments Qt left, as the bytes the file system knows them by.
std::vector<std::string> programArguments() {
    std::vector<std::string> arguments;
    const QStringList given = QCoreApplication::arguments();
    for (qsizetype i = 1; i < given.size(); ++i)
        arguments.push_back(QFile::encodeName(given[i]).toStdString());
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("VEXMIR");
    const DesktopArguments arguments = readDesktopArguments(programArguments());
    if (!arguments.error.empty()) {
        std::fprintf(stderr, "vexmir: %s\n", arguments.error.c_str());
        return 2;
    }
    if (arguments.help) {
        std::fputs(desktopUsage().c_str(), stdout);
        return 0;
    }
    installKeyboardWatcher(&application);
    installDesktopHost();
    startDesktop(arguments);
    closeOnTerminationSignals(mainWindow);
    return QApplication::exec();
}
