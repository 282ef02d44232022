#include "desktop/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "persist/window_places.h"

namespace {

constexpr int gap = 8; // between a tool window and the window it stands beside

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

// Right of the owner, else left of it, below it, above it: the first place wholly on the screen.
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
    return onScreen(QRect(places[0], size));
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

    static void place(QWidget* window) {
        const auto known = windowPlaces.find(name(window));
        QSize size = window->frameGeometry().size();
        if (known != windowPlaces.end()) {
            // The size the user gave it, unless the window keeps its own.
            if (window->minimumSize() != window->maximumSize()) {
                window->resize(known->second.width, known->second.height);
                size = window->frameGeometry().size();
            }
            window->move(onScreen(QRect(QPoint(known->second.x, known->second.y), size)));
            return;
        }
        const QWidget* owner = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
        window->move(owner != nullptr ? besideOwner(owner->frameGeometry(), size)
                                      : onScreen(QRect(window->pos(), size)));
    }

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
