// VEXMIR: the Thomson MO5 on the desktop.

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "desktop/command_line.h"
#include "desktop/desktop.h"
#include "desktop/keyboard_watcher.h"
#include "desktop/main_window.h"
#include "desktop/termination_signals.h"
#include "persist/user_folders.h"
#include "ui/recent_media.h"

namespace {

// The arguments Qt left, as the bytes the file system knows them by.
std::vector<std::string> programArguments() {
    std::vector<std::string> arguments;
    const QStringList given = QCoreApplication::arguments();
    for (qsizetype i = 1; i < given.size(); ++i)
        arguments.push_back(QFile::encodeName(given[i]).toStdString());
    return arguments;
}

// --help and --version are answered before Qt starts, so that they work without a display.
bool asked(int argc, char** argv, std::initializer_list<const char*> names) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") return false;
        for (const char* name : names)
            if (argument == name) return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (asked(argc, argv, {"--help", "-h"})) {
        std::fputs(desktopUsage().c_str(), stdout);
        return 0;
    }
    if (asked(argc, argv, {"--version"})) {
        std::fputs(desktopVersionLine().c_str(), stdout);
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("VEXMIR");
    // The desktop entry the windows belong to, for the desktops that group windows by it.
    QGuiApplication::setDesktopFileName("org.vexmir.vexmir");
    const DesktopArguments arguments = readDesktopArguments(programArguments());
    if (!arguments.error.empty()) {
        std::fprintf(stderr, "vexmir: %s\n", arguments.error.c_str());
        return 2;
    }
    endOnTerminationSignals();
    installKeyboardWatcher(&application);
    installDesktopHost();
    // The recent files are the user's, kept by this program alone (the tests keep theirs elsewhere).
    const std::string stateFolder = userStateFolder();
    if (!stateFolder.empty()) useRecentMediaFile(stateFolder + recentMediaFileName);
    startDesktop(arguments);
    return QApplication::exec();
}
