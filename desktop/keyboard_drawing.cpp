/*
 * Paints the MO5 keyboard into one image with every key at rest: no key state is read here, so
 * marks for keys that are down must be added by the code that shows the image. keyboardImage lays
 * down the casing and the title, then has each entry of the key table drawn in its own rectangle,
 * and the help badge last. For each key the label is cut into cap and keyword, and the cap text
 * alone then settles the colours.
 */
#include "desktop/keyboard_drawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "desktop/qt_texts.h"
#include "input/keyboard_mapping.h"
#include "input/keyboard_picture.h"

namespace {

const QColor casing(43, 43, 46), casingEdge(85, 85, 92);
const QColor plainCap(214, 208, 196), plainCapEdge(150, 144, 132), plainText(30, 30, 30);
const QColor commandCap(92, 92, 100), commandCapEdge(58, 58, 64), commandText(240, 240, 240);
const QColor keywordText(170, 30, 30), badge(40, 90, 170);

// "1 ! (GR$)": the cap "1 !" and the keyword "GR$"; "MAJUSCULE" has no keyword.
void splitLabel(const QString& label, QString& cap, QString& keyword) {
    // Only a bracket that closes the label counts. In "1 ! (GR$)" the " (" is at 3, so the cap is
    // the first 3 characters and the keyword is "GR$)" less its last one. A label without " ("
    // stays whole, even if it ends in ")".
    const qsizetype open = label.endsWith(QLatin1Char(')')) ? label.lastIndexOf(" (") : -1;
    cap = open < 0 ? label : label.left(open);
    keyword = open < 0 ? QString() : label.mid(open + 2).chopped(1);
}

// The keys that name a command rather than type a character (STOP, CNT, ENTREE, ...) are darker.
bool commandKey(const QString& cap) {
    if (cap.size() < 2) return false;
    for (const QChar c : cap)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

// A font of at most `pixels` pixels in which `text` fits in `width`.
QFont fitted(const QString& text, int pixels, int width, bool bold) {
    QFont font;
    font.setBold(bold);
    // The smallest size tried is 6: a text still too wide then keeps it and is not shortened.
    for (; pixels > 5; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(text) <= width) break;
    }
    return font;
}

void drawKey(QPainter& painter, int index) {
    const KeyRectangle r = mo5KeyRectangle(index);
    QString cap, keyword;
    splitLabel(qtText(mo5Keys[index].label), cap, keyword);
    const bool command = commandKey(cap);
    // The half pixels centre the 1-pixel outline on whole pixels. A key 30 wide at 10 is outlined
    // from 11.5 to 39.5, so column 10 stays free as a gap to its neighbour.
    const QRectF outer(r.left + 1.5, r.top + 1.5, r.width - 2, r.height - 2);
    painter.setPen(QPen(command ? commandCapEdge : plainCapEdge, 1));
    painter.setBrush(command ? commandCap : plainCap);
    painter.drawRoundedRect(outer, 3, 3);
    // The top of the cap, a little lighter, where the finger rests.
    painter.setPen(Qt::NoPen);
    painter.setBrush((command ? commandCap : plainCap).lighter(112));
    painter.drawRoundedRect(outer.adjusted(3, 2, -3, -6), 2, 2);
    const int room = r.width - 6;
    painter.setPen(command ? commandText : plainText);
    painter.setFont(fitted(cap, 11, room, true));
    // With a keyword the cap keeps to the upper 16 pixels, leaving the strip from 18 down to the
    // keyword; alone, it is centred over nearly the full height.
    painter.drawText(QRectF(r.left + 3, r.top + 3, room, keyword.isEmpty() ? r.height - 8 : 16),
                     Qt::AlignCenter, cap);
    if (keyword.isEmpty()) return;
    painter.setPen(command ? commandText.darker(120) : keywordText);
    painter.setFont(fitted(keyword, 8, room, false));
    painter.drawText(QRectF(r.left + 3, r.top + 18, room, 10), Qt::AlignCenter, keyword);
}

void drawHelpBadge(QPainter& painter) {
    const QRectF r(helpBadge.left + 0.5, helpBadge.top + 0.5, helpBadge.width - 1, helpBadge.height - 1);
    painter.setPen(QPen(badge.darker(140), 1));
    painter.setBrush(badge);
    painter.drawRoundedRect(r, 4, 4);
    QFont font;
    font.setBold(true);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(r, Qt::AlignCenter, "?");
}

} // namespace

QImage keyboardImage() {
    QImage image(keyboardPictureWidth, keyboardPictureHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A new QImage has undefined pixels, and fill overwrites all of them, so this must come before
    // anything is drawn.
    image.fill(casing);
    painter.setPen(QPen(casingEdge, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(1, 1, keyboardPictureWidth - 2, keyboardPictureHeight - 2));
    QFont name;
    name.setBold(true);
    name.setPixelSize(16);
    painter.setFont(name);
    painter.setPen(QColor(200, 40, 40));
    painter.drawText(QRectF(8, 6, 120, 22), Qt::AlignLeft | Qt::AlignVCenter, "MO5");
    for (int index = 0; index < mo5KeyCount; ++index)
        drawKey(painter, index);
    drawHelpBadge(painter);
    return image;
}
