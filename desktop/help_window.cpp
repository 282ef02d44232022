#include "desktop/help_window.h"

#include <QDialog>
#include <QListWidget>
#include <QMainWindow>
#include <QVBoxLayout>

#include "desktop/main_window.h"
#include "desktop/qt_texts.h"
#include "desktop/tool_windows.h"
#include "persist/options.h"
#include "ui/help_texts.h"
#include "ui/message_table.h"

QDialog* helpWindow = nullptr;

namespace {

constexpr int rowCaption = 7;

QDialog* createHelpWindow() {
    QDialog* window = newToolWindow(mainWindow, "vexmirhelp", Qt::Window | Qt::WindowMinMaxButtonsHint);
    window->setWindowTitle(qtText(msg(rowCaption)));
    window->setSizeGripEnabled(true);

    // The list fills the whole window and follows its size.
    QListWidget* list = makeReadingList(800, window); // the texts line up their columns with blanks
    for (const std::string& line : helpListLines(helpText(options.language)))
        list->addItem(qtText(line));
    QVBoxLayout* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    // Wide enough for the longest lines and the scroll bar; the rules run on past the edge.
    window->resize(QFontMetrics(list->font()).horizontalAdvance(QString(92, 'x')) + 40, 520);

    forgetOnClose(window, helpWindow);
    return window;
}

} // namespace

void openHelpWindow() {
    if (bringToFront(helpWindow)) return;
    helpWindow = createHelpWindow();
    helpWindow->show();
}
