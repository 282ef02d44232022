#include "desktop/joysticks_window.h"

#include <QAction>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <initializer_list>

#include "desktop/main_window.h"
#include "desktop/menu.h"
#include "desktop/qt_texts.h"
#include "desktop/tool_windows.h"
#include "input/joysticks.h"
#include "machine/io.h"
#include "ui/message_table.h"

QDialog* joysticksWindow = nullptr;

namespace {

constexpr int rowCaption = 231, rowJoystick1 = 85, rowUp = 86, rowLeft = 87, rowRight = 88, rowDown = 89,
              rowJoystick0 = 90, rowFire = 93, rowSecondButton = 253;
constexpr int greyedCommands[] = {9101, 9102};
constexpr int pictureSize = 96;
constexpr int repaintMs = 40; // the pictures follow the keypad and the host joysticks too

// A push button: the actions it holds down (one or two), its text and its tip.
struct PushButton {
    int actions[2]; // -1: none
    const char* text;
    int tipRows[2]; // message rows of its directions, -1: none
};

// The eight directions of joystick 0, clockwise from up; joystick 1 has the same on actions 4..7.
constexpr PushButton directions[8] = {
    {{0, -1}, "\u2191", {rowUp, -1}},    {{0, 3}, "\u2197", {rowUp, rowRight}},
    {{3, -1}, "\u2192", {rowRight, -1}}, {{3, 1}, "\u2198", {rowDown, rowRight}},
    {{1, -1}, "\u2193", {rowDown, -1}},  {{1, 2}, "\u2199", {rowDown, rowLeft}},
    {{2, -1}, "\u2190", {rowLeft, -1}},  {{2, 0}, "\u2196", {rowUp, rowLeft}},
};
// Where each direction stands around the picture: row, column of a 3 x 3 grid.
constexpr int gridPlaces[8][2] = {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}};

constexpr int pressed = 0, released = 1;

void hold(const int (&actions)[2], int offset, int state) {
    for (int action : actions)
        if (action >= 0) joystickAction(action + offset, state);
}

// One joystick as the MO5 reads it: the stick leans the way its contacts are closed, the fire and
// the second button light while they are held.
class JoystickPicture : public QWidget {
  public:
    JoystickPicture(int joystick, QWidget* parent) : QWidget(parent), joystick(joystick) {
        setObjectName(joystick == 0 ? "picture_0" : "picture_1");
        setFixedSize(pictureSize, pictureSize);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const int contacts = ~joystickPortA >> (4 * joystick);
        const int dx = (contacts & 8 ? 1 : 0) - (contacts & 4 ? 1 : 0);
        const int dy = (contacts & 2 ? 1 : 0) - (contacts & 1 ? 1 : 0);
        const bool fire = !(joystickPortB & (0x40 << joystick));
        const bool second = !(joystickPortB & (0x04 << joystick));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(width() / 2.0, height() / 2.0 + 8);
        // The base, its two buttons, the stick and its knob.
        painter.setPen(QPen(QColor(30, 30, 30), 2));
        painter.setBrush(QColor(70, 70, 78));
        painter.drawRoundedRect(QRectF(8, 34, width() - 16, height() - 40), 10, 10);
        painter.setBrush(fire ? QColor(255, 70, 50) : QColor(140, 20, 20));
        painter.drawEllipse(QPointF(22, 46), 7, 7);
        painter.setBrush(second ? QColor(255, 200, 40) : QColor(120, 90, 20));
        painter.drawEllipse(QPointF(width() - 22, 46), 6, 6);
        // Pushed away (up) the stick looks longer, pulled back (down) shorter.
        const QPointF top = centre + QPointF(dx * 16, dy * 12 - 32);
        painter.setPen(QPen(QColor(20, 20, 20), 7, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre, top);
        painter.setPen(QPen(QColor(20, 20, 20), 1));
        painter.setBrush(dx || dy ? QColor(255, 70, 50) : QColor(190, 30, 30));
        painter.drawEllipse(top, 9, 9);
    }

  private:
    int joystick;
};

QPushButton* pushButton(int number, const QString& text, const QString& tip, QWidget* parent) {
    QPushButton* button = new QPushButton(text, parent);
    button->setObjectName(QString("button_%1").arg(number));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Each button holds its actions while it is down.
void connectHold(QPushButton* button, const int (&actions)[2], int offset) {
    QObject::connect(button, &QPushButton::pressed, [&actions, offset] { hold(actions, offset, pressed); });
    QObject::connect(button, &QPushButton::released, [&actions, offset] { hold(actions, offset, released); });
}

QString tipOf(const PushButton& button) {
    QString tip = qtText(msg(button.tipRows[0]));
    if (button.tipRows[1] >= 0) tip += " + " + qtText(msg(button.tipRows[1]));
    return tip;
}

// Buttons 0..7 (joystick 0) or 8..15 (joystick 1) around the picture, then the second button and the
// fire: 16 and 17 for joystick 0, 18 and 19 for joystick 1.
QGroupBox* joystickGroup(int joystick, QWidget* parent) {
    static constexpr int secondButtons[2][2] = {{joystick0SecondButton, -1}, {joystick1SecondButton, -1}};
    static constexpr int fires[2][2] = {{joystick0Fire, -1}, {joystick1Fire, -1}};
    QGroupBox* group = new QGroupBox(qtText(msg(joystick == 0 ? rowJoystick0 : rowJoystick1)), parent);
    group->setObjectName(joystick == 0 ? "joystick_0" : "joystick_1");
    QGridLayout* grid = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        const PushButton& direction = directions[i];
        QPushButton* button =
            pushButton(8 * joystick + i, QString::fromUtf8(direction.text), tipOf(direction), group);
        button->setFixedSize(40, 32);
        connectHold(button, direction.actions, 4 * joystick);
        grid->addWidget(button, gridPlaces[i][0], gridPlaces[i][1], Qt::AlignCenter);
    }
    grid->addWidget(new JoystickPicture(joystick, group), 1, 1);
    QPushButton* second = pushButton(16 + 2 * joystick, qtText(msg(rowSecondButton)), QString(), group);
    QPushButton* fire = pushButton(17 + 2 * joystick, qtText(msg(rowFire)), QString(), group);
    connectHold(second, secondButtons[joystick], 0);
    connectHold(fire, fires[joystick], 0);
    QHBoxLayout* buttons = new QHBoxLayout;
    buttons->addWidget(fire);
    buttons->addWidget(second);
    QVBoxLayout* layout = new QVBoxLayout(group);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    return group;
}

void greyCommands(bool greyed) {
    for (int command : greyedCommands)
        if (QAction* action = menuAction(command)) action->setEnabled(!greyed);
}

QDialog* createJoysticksWindow() {
    QDialog* window = newToolWindow(mainWindow, "joysticktool");
    window->setWindowTitle(qtText(msg(rowCaption)));
    QHBoxLayout* layout = new QHBoxLayout(window);
    layout->addWidget(joystickGroup(0, window));
    layout->addWidget(joystickGroup(1, window));
    QTimer* repaint = new QTimer(window);
    QObject::connect(repaint, &QTimer::timeout, window, [window] { window->update(); });
    repaint->start(repaintMs);
    // Closed by the user: the commands come back. (Gone with the main window, the menu is gone first.)
    QObject::connect(window, &QDialog::finished, [] { greyCommands(false); });
    return window;
}

} // namespace

void openJoysticksWindow() {
    if (bringToFront(joysticksWindow)) return;
    joysticksWindow = createJoysticksWindow();
    forgetOnClose(joysticksWindow, joysticksWindow);
    greyCommands(true);
    joysticksWindow->show();
}
