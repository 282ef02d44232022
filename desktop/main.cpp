// VEXMIR: the Thomson MO5 on the desktop.

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <cstdio>
#include <string>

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

// --help is answered before Qt starts, so that it works without a display.
bool helpAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") return false;
        if (argument == "--help" || argument == "-h") return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (helpAsked(argc, argv)) {
        std::fputs(desktopUsage().c_str(), stdout);
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("VEXMIR");
    const DesktopArguments arguments = readDesktopArguments(programArguments());
    if (!arguments.error.empty()) {
        std::fprintf(stderr, "vexmir: %s\n", arguments.error.c_str());
        return 2;
    }
    installKeyboardWatcher(&application);
    installDesktopHost();
    startDesktop(arguments);
    closeOnTerminationSignals(mainWindow);
    return QApplication::exec();
}
