/*
 * Makes the tool windows and keeps their callers' handles true to whether they are open. A window
 * deletes itself on closing, so its handle must go through forgetOnClose or it would dangle;
 * bringToFront relies on that null to report a closed window.
 */
#include "desktop/tool_windows.h"

#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QListWidget>

#include "desktop/numbered_controls.h"
#include "desktop/window_placement.h"

namespace {
constexpr const char* toolWindowProperty = "vexmirToolWindow";
}

QDialog* newToolWindow(QWidget* owner, const char* name, Qt::WindowFlags flags) {
    QDialog* window = new QDialog(owner, flags | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setProperty(toolWindowProperty, true);
    keepToolWindowPlace(window);
    return window;
}

bool isToolWindow(const QWidget* window) {
    // A widget without the property gives an invalid QVariant, which reads as false.
    return window != nullptr && window->property(toolWindowProperty).toBool();
}

bool bringToFront(QDialog* window) {
    if (window == nullptr) return false;
    window->raise();
    window->activateWindow();
    return true;
}

// Only while the handle still names this window: a new one may have taken its place meanwhile.
void forgetOnClose(QDialog* window, QDialog*& handle, void (*alsoForget)()) {
    // The handle is captured by reference, so it must outlive the window; the window's pointer is
    // only compared, never followed, as it is already being destroyed in the second case below.
    const auto forget = [&handle, window, alsoForget] {
        if (handle != window) return;
        handle = nullptr;
        if (alsoForget != nullptr) alsoForget();
    };
    // A window deleted along with its owner may never send finished, hence destroyed as well.
    // After a normal close the second call finds the handle changed, so `alsoForget` runs once.
    QObject::connect(window, &QDialog::finished, forget);
    QObject::connect(window, &QObject::destroyed, forget);
}

QFont fixedPitchFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QListWidget* makeReadingList(int id, QWidget* parent) {
    QListWidget* list = numbered(new QListWidget(parent), id);
    list->setFont(fixedPitchFont());
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    return list;
}
