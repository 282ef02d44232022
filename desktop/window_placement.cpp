#include "desktop/window_placement.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdint>

#include "persist/window_places.h"

namespace {

constexpr int gap = 8; // between a tool window and the window it stands beside
// The time a window manager takes to map and frame a window, and a first look before it is over.
constexpr int settleMs = 500, settleCheckMs = 60;

QRect availableAround(const QRect& frame) {
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) screen = QGuiApplication::screenAt(frame.topLeft());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The frame moved onto the screen it is mostly on (else the first), its top-left corner first, so that
// the title bar is always within reach.
QPoint onScreen(const QRect& frame) {
    const QRect screen = availableAround(frame);
    if (screen.isEmpty()) return frame.topLeft();
    const int x =
        std::clamp(frame.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width()));
    const int y =
        std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height()));
    return {x, y};
}

// Right of the owner, else left of it, below it, above it: the first place wholly on the screen, or
// when none is, the one of them that, brought onto the screen, covers the least of the owner.
QPoint besideOwner(const QRect& owner, const QSize& size) {
    const QRect screen = availableAround(owner);
    const QPoint places[] = {
        {owner.right() + 1 + gap, owner.top()},
        {owner.left() - gap - size.width(), owner.top()},
        {owner.left(), owner.bottom() + 1 + gap},
        {owner.left(), owner.top() - gap - size.height()},
    };
    for (const QPoint& place : places)
        if (screen.contains(QRect(place, size))) return place;
    QPoint best = onScreen(QRect(places[0], size));
    int64_t leastCovered = INT64_MAX;
    for (const QPoint& place : places) {
        const QPoint shown = onScreen(QRect(place, size));
        const QRect covered = QRect(shown, size).intersected(owner);
        const int64_t area = int64_t(covered.width()) * covered.height();
        if (area < leastCovered) {
            leastCovered = area;
            best = shown;
        }
    }
    return best;
}

bool inNormalState(const QWidget* window) {
    return !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// Keeps the place of a window as it changes; a tool window is placed at its first showing.
class PlaceKeeper : public QObject {
  public:
    PlaceKeeper(QWidget* window, bool placeWhenShown) : QObject(window), placed(!placeWhenShown) {}

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        QWidget* window = static_cast<QWidget*>(object);
        switch (event->type()) {
        case QEvent::Show:
            if (!placed) place(window);
            placed = true;
            remember(window);
            break;
        case QEvent::Move:
        case QEvent::Resize:
            settling(window);
            if (placed && window->isVisible()) remember(window);
            break;
        case QEvent::WindowStateChange:
            if (placed)
                windowPlaces[name(window)].maximised = bool(window->windowState() & Qt::WindowMaximized);
            break;
        default: break;
        }
        return false;
    }

  private:
    static std::string name(const QWidget* window) { return window->objectName().toStdString(); }

    // The place a window is left at: its frame's corner and its size, while it is neither maximised nor
    // in full screen.
    static void remember(const QWidget* window) {
        if (!inNormalState(window)) return;
        WindowPlace& place = windowPlaces[name(window)];
        place.x = window->x();
        place.y = window->y();
        place.width = window->width();
        place.height = window->height();
    }

    // Where the window's frame goes: its remembered place, or beside its owner.
    static QPoint target(QWidget* window) {
        const auto known = windowPlaces.find(name(window));
        const QWidget* owner = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
        if (known != windowPlaces.end() && window->minimumSize() != window->maximumSize())
            window->resize(known->second.width, known->second.height); // the size the user gave it
        // Before the window manager has framed it, the window's frame is taken to be its owner's.
        QSize size = window->frameGeometry().size();
        if (owner != nullptr && window->frameGeometry() == window->geometry())
            size += owner->frameGeometry().size() - owner->size();
        if (known != windowPlaces.end())
            return onScreen(QRect(QPoint(known->second.x, known->second.y), size));
        if (owner != nullptr) return besideOwner(owner->frameGeometry(), size);
        return onScreen(QRect(window->pos(), size));
    }

    // The window manager frames a window as it maps it, and may take the place asked for that of the
    // window itself, its title bar then above it (off the screen at the top): while it settles, a window
    // found so is moved once more, now that its frame is known. A move made by anyone else stays.
    void place(QWidget* window) {
        wanted = target(window);
        window->move(wanted);
        sinceShown.start();
        for (const int ms : {settleCheckMs, settleMs - settleCheckMs})
            QTimer::singleShot(ms, this, [this, window] {
                settling(window);
                remember(window);
            });
    }

    bool settling(QWidget* window) {
        if (!sinceShown.isValid() || sinceShown.elapsed() > settleMs) return false;
        if (window->geometry().topLeft() == wanted && window->pos() != wanted) window->move(wanted);
        return true;
    }

    QPoint wanted;
    QElapsedTimer sinceShown;
    bool placed;
};

} // namespace

void placeMainWindow(QWidget* window) {
    const auto known = windowPlaces.find(window->objectName().toStdString());
    if (known != windowPlaces.end())
        window->move(onScreen(QRect(QPoint(known->second.x, known->second.y), window->size())));
    window->installEventFilter(new PlaceKeeper(window, false));
}

void restoreMainWindowState(QWidget* window) {
    const auto known = windowPlaces.find(window->objectName().toStdString());
    if (known != windowPlaces.end() && known->second.maximised) window->showMaximized();
}

void keepToolWindowPlace(QWidget* window) {
    window->installEventFilter(new PlaceKeeper(window, true));
}
