#include "desktop/help_window.h"

#include <QDialog>
#include <QFontDatabase>
#include <QListWidget>
#include <QMainWindow>
#include <QVBoxLayout>

#include "desktop/main_window.h"
#include "desktop/qt_texts.h"
#include "persist/options.h"
#include "ui/help_texts.h"
#include "ui/message_table.h"

QDialog* helpWindow = nullptr;

namespace {

constexpr int rowCaption = 7;

void forgetHelpWindow() {
    helpWindow = nullptr;
}

// The texts line up their columns with blanks, so they are shown in a fixed-pitch font.
QFont fixedPitchFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QDialog* createHelpWindow() {
    QDialog* window = new QDialog(mainWindow, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                  Qt::WindowMinMaxButtonsHint);
    window->setObjectName("vexmirhelp");
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(qtText(msg(rowCaption)));
    window->setSizeGripEnabled(true);

    // The list fills the whole window and follows its size.
    QListWidget* list = new QListWidget(window);
    list->setObjectName("ctl_800");
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFont(fixedPitchFont());
    for (const std::string& line : helpListLines(helpText(options.language)))
        list->addItem(qtText(line));
    QVBoxLayout* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    // Wide enough for the longest lines and the scroll bar; the rules run on past the edge.
    window->resize(QFontMetrics(list->font()).horizontalAdvance(QString(92, 'x')) + 40, 520);

    QObject::connect(window, &QDialog::finished, forgetHelpWindow);
    QObject::connect(window, &QObject::destroyed, forgetHelpWindow);
    return window;
}

} // namespace

void openHelpWindow() {
    if (helpWindow != nullptr) {
        helpWindow->raise();
        helpWindow->activateWindow();
        return;
    }
    helpWindow = createHelpWindow();
    helpWindow->show();
}
