#include "desktop/status_parts.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "desktop/qt_texts.h"
#include "ui/status_bar.h"

namespace {

// The last part reaches the window's edge; it is made wide enough for any screen and clipped.
constexpr int lastPartWidth = 8192;

QLabel* parts[statusBarParts] = {};

} // namespace

// The parts stand at fixed places, as on a status bar of parts: a narrow window clips them from the
// right instead of squeezing them, so the window can be made as small as the zoom asks.
void createStatusBar(QMainWindow* window) {
    QStatusBar* bar = window->statusBar();
    bar->setObjectName("statusBar");
    QWidget* strip = new QWidget(bar);
    strip->setObjectName("statusParts");
    int left = 0;
    int height = 0;
    for (int part = 0; part < statusBarParts; ++part) {
        const int right = statusBarRightEdges[part] < 0 ? left + lastPartWidth : statusBarRightEdges[part];
        QLabel* label = new QLabel(strip);
        label->setObjectName(QString("statusPart%1").arg(part));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        height = std::max(height, label->sizeHint().height());
        label->setGeometry(left, 0, right - left, 0);
        parts[part] = label;
        left = right;
    }
    for (QLabel* label : parts)
        label->resize(label->width(), height);
    strip->setFixedHeight(height);
    strip->setMinimumWidth(0);
    bar->addWidget(strip, 1);
}

void setStatusPart(int part, const std::string& text) {
    if (part < 0 || part >= statusBarParts || parts[part] == nullptr) return;
    parts[part]->setText(qtText(text));
}

QLabel* statusPart(int part) {
    return part >= 0 && part < statusBarParts ? parts[part] : nullptr;
}
