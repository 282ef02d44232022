#pragma once
// The controls of the tool windows keep the numbers of their dialog templates as object names, "ctl_NNN",
// so that the windows' code and the tests find each control by its number.

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

inline QString controlName(int id) {
    return QString("ctl_%1").arg(id);
}

// `widget`, named by its control number.
template <class Widget> Widget* numbered(Widget* widget, int id) {
    widget->setObjectName(controlName(id));
    return widget;
}

// The control of `window` numbered `id`; null while the window is closed (null) or has no such control.
template <class Control> Control* findControl(const QWidget* window, int id) {
    return window == nullptr ? nullptr : window->findChild<Control*>(controlName(id));
}

// A control of a class made from a text (a label, a box, a button), named by its number.
template <class Control> Control* makeControl(int id, QWidget* parent, const QString& text = QString()) {
    return numbered(new Control(text, parent), id);
}

// A push button that Return does not press unless it is the window's default.
inline QPushButton* makeButton(int id, QWidget* parent, const QString& text) {
    QPushButton* button = makeControl<QPushButton>(id, parent, text);
    button->setAutoDefault(false);
    return button;
}

// A line that shows a text (a file name, a code) which the user reads but does not edit.
inline QLineEdit* makeShownLine(int id, QWidget* parent) {
    QLineEdit* line = numbered(new QLineEdit(parent), id);
    line->setReadOnly(true);
    line->setFocusPolicy(Qt::NoFocus);
    return line;
}
