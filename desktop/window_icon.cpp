/*
 * Draws the icon as filled rectangles, each over the one before, with border and cursor scaled
 * from the size, and gathers four such drawings into one QIcon.
 */
#include "desktop/window_icon.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

QImage iconImage(int size) {
    // A screen in the MO5's start-up colours, a border and a text cursor.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const int border = size / 8;
    painter.fillRect(0, 0, size, size, QColor(0x30, 0x30, 0x30));
    painter.fillRect(1, 1, size - 2, size - 2, QColor(0x00, 0xFF, 0xFF));
    painter.fillRect(border, border, size - 2 * border, size - 2 * border, QColor(0x28, 0x28, 0xFF));
    const int cell = std::max(1, size / 8);
    // One cell in from the blue's left and bottom edges: at size 32, border and cell are 4 and the
    // cursor's corner is at (8, 20).
    painter.fillRect(border + cell, size - border - 2 * cell, cell, cell, Qt::white);
    return image;
}

QIcon windowIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(iconImage(size)));
    return icon;
}
