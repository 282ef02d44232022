/*
 * Shows the MO5 keyboard as a clickable picture in its own dialog. Mouse presses and releases go
 * through one click handler to clickKeyboard, whose answer decides whether to repaint, hand a key
 * to the mapping window or open that window. Painting reads keyMatrix afresh each time, so a timer
 * is enough to show keys changed elsewhere. The global window pointer is replaced on each opening,
 * after the mapping window and the previous picture have been closed.
 */
#include "desktop/keyboard_picture_window.h"

#include <QDialog>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "desktop/keyboard_drawing.h"
#include "desktop/main_window.h"
#include "desktop/mapping_dialog.h"
#include "desktop/qt_texts.h"
#include "desktop/tool_windows.h"
#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"
#include "input/keyboard_picture.h"
#include "sound/sound.h"
#include "ui/message_table.h"

QDialog* keyboardPicture = nullptr;

namespace {

constexpr int rowCaption = 233;
constexpr int repaintMs = 50; // the marks follow the host keyboard too

// Three nested rectangles, drawn by inverting the pixels, around each key down now.
void markPressedKeys(QImage& image) {
    QPainter painter(&image);
    // XOR with a white pen flips the colour bits beneath it, so the dots show on light and dark
    // caps alike.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    for (int index = 0; index < mo5KeyCount; ++index) {
        if (keyMatrix[mo5Keys[index].matrixCode] == keyReleased) continue;
        const KeyRectangle r = mo5KeyRectangle(index);
        // Each step moves in by one pixel on every side: a key 40 wide gets rectangles 40, 38 and
        // 36 wide.
        for (int inset = 0; inset < 3; ++inset)
            painter.drawRect(r.left + inset, r.top + inset, r.width - 2 * inset, r.height - 2 * inset);
    }
}

class KeyboardPictureWidget : public QWidget {
  public:
    explicit KeyboardPictureWidget(QWidget* parent) : QWidget(parent), keyboard(keyboardImage()) {
        setObjectName("picture_1001");
        setFixedSize(keyboardPictureWidth, keyboardPictureHeight);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        // The marks go on a fresh copy; drawn on the kept image they would stay after the release,
        // and a second XOR would erase them.
        QImage shown = keyboard.copy();
        markPressedKeys(shown);
        QPainter(this).drawImage(0, 0, shown);
    }
    // Qt sends the second press of a double click here too by default, so fast clicking loses no
    // press.
    void mousePressEvent(QMouseEvent* event) override { click(event, keyPressed); }
    // Released away from the key (outside the window too, the widget keeps the mouse until then): the
    // key stays down.
    void mouseReleaseEvent(QMouseEvent* event) override { click(event, keyReleased); }

  private:
    void click(QMouseEvent* event, int state) {
        if (event->button() != Qt::LeftButton) return;
        const QPoint at = event->position().toPoint();
        const PictureClickResult result =
            clickKeyboard(at.x(), at.y(), state, mappingDialog != nullptr, emulatedCycles);
        switch (result.what) {
        // Repaints without waiting for the next timer tick, up to 50 ms away.
        case PictureClick::keyChanged: update(); break;
        case PictureClick::selectKey: selectMappingKey(result.key); break;
        case PictureClick::openMapping: openMappingWindow(); break;
        case PictureClick::nothing: break;
        }
    }

    QImage keyboard;
};

QDialog* createKeyboardPicture() {
    QDialog* window =
        newToolWindow(mainWindow, "keyboardpicture", Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    window->setWindowTitle(qtText(msg(rowCaption)));
    QVBoxLayout* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QWidget* picture = new KeyboardPictureWidget(window);
    layout->addWidget(picture);
    // Owned by the dialog, so the ticks end when it is destroyed.
    QTimer* repaint = new QTimer(window);
    QObject::connect(repaint, &QTimer::timeout, picture, qOverload<>(&QWidget::update));
    repaint->start(repaintMs);
    return window;
}

} // namespace

void openKeyboardPicture() {
    if (mappingDialog != nullptr) mappingDialog->close();
    if (keyboardPicture != nullptr) {
        QDialog* old = keyboardPicture;
        // Cleared before close(), so that code run by the closing finds no picture window open.
        keyboardPicture = nullptr;
        old->close();
    }
    keyboardPicture = createKeyboardPicture();
    forgetOnClose(keyboardPicture, keyboardPicture);
    keyboardPicture->show();
    keyboardPicture->raise();
}
