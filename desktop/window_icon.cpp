#include "desktop/window_icon.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

// One size of the icon: a screen in the MO5's start-up colours, a border and a text cursor.
QPixmap iconOfSize(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const int border = size / 8;
    painter.fillRect(0, 0, size, size, QColor(0x30, 0x30, 0x30));
    painter.fillRect(1, 1, size - 2, size - 2, QColor(0x00, 0xFF, 0xFF));
    painter.fillRect(border, border, size - 2 * border, size - 2 * border, QColor(0x28, 0x28, 0xFF));
    const int cell = std::max(1, size / 8);
    painter.fillRect(border + cell, size - border - 2 * cell, cell, cell, Qt::white);
    return pixmap;
}

} // namespace

QIcon windowIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(iconOfSize(size));
    return icon;
}
