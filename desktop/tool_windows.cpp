#include "desktop/tool_windows.h"

#include <QDialog>
#include <QFont>
#include <QFontDatabase>

bool bringToFront(QDialog* window) {
    if (window == nullptr) return false;
    window->raise();
    window->activateWindow();
    return true;
}

void forgetOnClose(QDialog* window, QDialog*& handle) {
    QObject::connect(window, &QDialog::finished, [&handle] { handle = nullptr; });
    QObject::connect(window, &QObject::destroyed, [&handle] { handle = nullptr; });
}

QFont fixedPitchFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}
