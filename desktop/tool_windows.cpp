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

// Only while the handle still names this window: a new one may have taken its place meanwhile.
void forgetOnClose(QDialog* window, QDialog*& handle) {
    const auto forget = [&handle, window] {
        if (handle == window) handle = nullptr;
    };
    QObject::connect(window, &QDialog::finished, forget);
    QObject::connect(window, &QObject::destroyed, forget);
}

QFont fixedPitchFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}
