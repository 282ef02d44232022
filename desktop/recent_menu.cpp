#include "desktop/recent_menu.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMetaObject>
#include <string>

#include "desktop/desktop.h"
#include "desktop/qt_texts.h"
#include "ui/message_table.h"
#include "ui/recent_media.h"

namespace {

constexpr int rowNone = 424, rowClear = 425;

// The file's name, with its folder when another file of the list has the same name.
QString itemText(const std::vector<std::string>& list, size_t index) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(list[index]));
    const QString name = QFileInfo(path).fileName();
    int sameName = 0;
    for (const std::string& other : list)
        if (QFileInfo(QFile::decodeName(QByteArray::fromStdString(other))).fileName() == name) ++sameName;
    const QString shown = sameName > 1 ? path : name;
    // The number is its shortcut letter; an ampersand of the name is shown as it is.
    return QString("&%1 %2").arg((index + 1) % 10).arg(QString(shown).replace("&", "&&"));
}

} // namespace

QMenu* createRecentMenu(QWidget* parent) {
    QMenu* menu = new QMenu(parent);
    menu->setObjectName("recentFiles");
    QObject::connect(menu, &QMenu::aboutToShow, [menu] { fillRecentMenu(menu); });
    fillRecentMenu(menu);
    return menu;
}

void fillRecentMenu(QMenu* menu) {
    menu->clear();
    const std::vector<std::string>& list = recentMedia();
    if (list.empty()) menu->addAction(qtText(msg(rowNone)))->setEnabled(false);
    for (size_t i = 0; i < list.size(); ++i) {
        QAction* item = menu->addAction(itemText(list, i));
        item->setStatusTip(QFile::decodeName(QByteArray::fromStdString(list[i])));
        item->setToolTip(item->statusTip());
        // Opened from the event loop, once the menu is closed: its boxes must not hold the menu up.
        QObject::connect(item, &QAction::triggered, menu, [menu, path = list[i]] {
            QMetaObject::invokeMethod(
                menu, [path] { openRecentMedium(path, autostartWanted()); }, Qt::QueuedConnection);
        });
    }
    menu->addSeparator();
    QAction* clear = menu->addAction(qtText(msg(rowClear)));
    clear->setObjectName("clearRecentFiles");
    clear->setEnabled(!list.empty());
    QObject::connect(clear, &QAction::triggered, [] { clearRecentMedia(); });
}
