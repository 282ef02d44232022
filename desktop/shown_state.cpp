/*
 * Holds the last title and notice and shows them, with the pause, in the title bar, on the status
 * bar and over the picture. A change of pause or notice only asks for a repaint; paintOverPicture
 * then draws from what is held at that moment. Whether the pause shows is worked out afresh at
 * each use from `paused` and the option.
 */
#include "desktop/shown_state.h"

#include <QMainWindow>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "desktop/main_window.h"
#include "desktop/menu.h"
#include "desktop/qt_texts.h"
#include "persist/options.h"
#include "ui/main_services.h"
#include "ui/message_table.h"
#include "ui/status_bar.h"

namespace {

constexpr int rowPausedTitle = 372, rowPaused = 373;

std::string title;
QString notice;
int noticeNumber = 0; // the notice a timer takes away is the one it was started for

bool pauseShown() {
    return paused && options.showPause;
}

void showTitle() {
    // With no window yet the text still waits in `title`, and the next call that finds a window
    // shows it.
    if (mainWindow == nullptr) return;
    const std::string shown = pauseShown() ? title + msg(rowPausedTitle) : title;
    mainWindow->setWindowTitle(qtText(shown));
}

void repaintPicture() {
    if (pictureArea != nullptr) pictureArea->update();
}

// A box of text with a dark background, in the picture's corner or its middle.
void paintLabel(QPainter& painter, const QRect& picture, const QString& text, Qt::Alignment where, int size) {
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(10, size));
    painter.setFont(font);
    const int margin = size / 2;
    QRect box = painter.fontMetrics().boundingRect(picture.adjusted(margin, margin, -margin, -margin),
                                                   int(where) | Qt::TextWordWrap, text);
    // The box hugs the wrapped text and then grows within the margin kept free: at size 24 the
    // margin is 12, and the box gains 6 pixels at each side and 3 above and below.
    box.adjust(-margin / 2, -margin / 4, margin / 2, margin / 4);
    painter.fillRect(box, QColor(0, 0, 0, 170));
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

} // namespace

void setMainWindowTitle(const std::string& text) {
    title = text;
    showTitle();
}

void showPauseChange(int pausedNow) {
    showPauseMark(pausedNow);
    showTitle();
    showPaused(pauseShown());
    repaintPicture();
}

void showNotice(const std::string& text) {
    notice = qtText(text);
    // A notice at 0 ms and another at 3000: the first timer finds 1 against 2 and leaves the newer
    // text, which goes at 7000.
    const int number = ++noticeNumber;
    showPassingNotice(text);
    repaintPicture();
    QTimer::singleShot(noticeMilliseconds, [number] {
        if (number != noticeNumber) return;
        notice.clear();
        showPassingNotice(std::string());
        repaintPicture();
    });
}

void paintOverPicture(QPainter& painter, const QRect& picture) {
    // A picture 432 pixels high gives 24, and 48 for the pause; below 180 the size stays 10.
    const int size = std::max(picture.height() / 18, 10);
    if (pauseShown()) {
        // Dimmed before the labels are drawn, so that they keep their full brightness.
        painter.fillRect(picture, QColor(0, 0, 0, 110));
        paintLabel(painter, picture, qtText(msg(rowPaused)), Qt::AlignCenter, size * 2);
    }
    if (!notice.isEmpty()) paintLabel(painter, picture, notice, Qt::AlignBottom | Qt::AlignHCenter, size);
}
