#include "desktop/mapping_dialog.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/keyboard_picture_window.h"
#include "desktop/keyboard_watcher.h"
#include "desktop/main_window.h"
#include "desktop/numbered_controls.h"
#include "desktop/qt_texts.h"
#include "desktop/tool_windows.h"
#include "input/keyboard_mapping.h"
#include "input/mapping_window.h"
#include "ui/message_table.h"

QDialog* mappingDialog = nullptr;

namespace {

constexpr int rowCaption = 80, rowChangeMap = 81, rowClickBox = 82, rowNoSpecialKeys = 83, rowRestore = 91,
              rowCancel = 92, rowThomsonKey = 98, rowPcKey = 99;

QLineEdit* fieldEdits[4] = {};     // 1281, 1282, 1284, 1285
QPushButton* captureBox = nullptr; // 6: down while it waits for a key

// No button takes the focus: a key pressed in the window is a key to capture, never a button press.
QPushButton* button(const QString& text, int id, QWidget* parent) {
    QPushButton* push = makeButton(id, parent, text);
    push->setFocusPolicy(Qt::NoFocus);
    return push;
}

QLabel* text(int row, int id, Qt::Alignment alignment, QWidget* parent) {
    QLabel* label = makeControl<QLabel>(id, parent, qtText(msg(row)));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

void show(const MappingFields& fields) {
    const std::string* texts[4] = {&fields.matrixCode, &fields.label, &fields.hostCode, &fields.hostName};
    for (int i = 0; i < 4; ++i)
        if (fieldEdits[i] != nullptr) fieldEdits[i]->setText(qtText(*texts[i]));
}

// The capture box works in both orders. Clicked while a key is held, it takes that key at once;
// clicked with none held, it stays down and takes the next key pressed in the window (a second click
// lets it up again without taking one).
void capture(bool waiting) {
    if (captureMappingKey(heldKeys())) {
        captureBox->setChecked(false);
        show(mappingPendingFields());
        return;
    }
    captureBox->setChecked(waiting);
}

// After a confirm the window shows the binding as it now is, whether it changed or not.
void confirm() {
    captureBox->setChecked(false);
    confirmMapping();
    refreshMappingWindow();
}

void forgetControls() {
    for (QLineEdit*& edit : fieldEdits)
        edit = nullptr;
    captureBox = nullptr;
}

// The group `id` with the code field `id` + 1 and the text field `id` + 2.
QGroupBox* fieldGroup(int row, int id, int first, QWidget* parent) {
    QGroupBox* group = makeControl<QGroupBox>(id, parent, qtText(msg(row)));
    QHBoxLayout* layout = new QHBoxLayout(group);
    fieldEdits[first] = makeShownLine(id + 1, group);
    fieldEdits[first]->setMaximumWidth(40);
    fieldEdits[first + 1] = makeShownLine(id + 2, group);
    layout->addWidget(fieldEdits[first]);
    layout->addWidget(fieldEdits[first + 1], 1);
    return group;
}

QDialog* createMappingDialog() {
    // It belongs to the keyboard picture it was opened from, and goes with it.
    QWidget* owner = keyboardPicture != nullptr ? static_cast<QWidget*>(keyboardPicture) : mainWindow;
    QDialog* dialog = newToolWindow(owner, "vexmirkeybmapping");
    dialog->setWindowTitle("VEXMIR" + qtText(msg(rowCaption)));

    QGroupBox* thomson = fieldGroup(rowThomsonKey, 1280, 0, dialog);
    QGroupBox* pc = fieldGroup(rowPcKey, 1283, 2, dialog);
    captureBox = button(QString(), 6, dialog);
    captureBox->setFixedSize(24, 24);
    captureBox->setCheckable(true);
    QPushButton* cancel = button(qtText(msg(rowCancel)), 2, dialog);
    QPushButton* confirmButton = button("Confirmer le choix", 1, dialog);
    QPushButton* quit = button("Quitter", 3, dialog);
    QPushButton* restore = button(qtText(msg(rowRestore)), 4, dialog);
    restore->setDefault(true);

    QHBoxLayout* clickLine = new QHBoxLayout;
    clickLine->addWidget(text(rowClickBox, 1296, Qt::AlignRight, dialog), 1);
    clickLine->addWidget(captureBox);
    QHBoxLayout* choiceLine = new QHBoxLayout;
    choiceLine->addWidget(cancel);
    choiceLine->addWidget(confirmButton);
    QHBoxLayout* closingLine = new QHBoxLayout;
    closingLine->addWidget(quit);
    closingLine->addWidget(restore);

    QVBoxLayout* layout = new QVBoxLayout(dialog);
    layout->addWidget(thomson);
    layout->addWidget(text(rowChangeMap, 1289, Qt::AlignLeft, dialog));
    layout->addWidget(pc);
    layout->addLayout(clickLine);
    layout->addLayout(choiceLine);
    layout->addWidget(text(rowNoSpecialKeys, 1297, Qt::AlignHCenter, dialog));
    layout->addLayout(closingLine);

    QObject::connect(captureBox, &QPushButton::clicked, capture);
    QObject::connect(confirmButton, &QPushButton::clicked, confirm);
    QObject::connect(cancel, &QPushButton::clicked, [] {
        captureBox->setChecked(false);
        show(cancelMapping());
    });
    QObject::connect(restore, &QPushButton::clicked, [] {
        restoreDefaultMapping();
        refreshMappingWindow();
    });
    QObject::connect(quit, &QPushButton::clicked, dialog, &QDialog::close);
    // Closed, or gone with its owner: the next request opens a new window (and one opened meanwhile is
    // not forgotten when this one is deleted).
    forgetOnClose(dialog, mappingDialog, forgetControls);
    return dialog;
}

} // namespace

void openMappingWindow() {
    if (bringToFront(mappingDialog)) return;
    mappingDialog = createMappingDialog();
    mappingWindowOpened();
    refreshMappingWindow();
    // The keys are chosen on the keyboard picture while the window is open: it opens beside the picture
    // rather than over it.
    mappingDialog->show();
}

void selectMappingKey(int index) {
    if (mappingDialog == nullptr) return;
    selectMappingIndex(index);
    refreshMappingWindow();
}

void refreshMappingWindow() {
    if (mappingDialog != nullptr) show(mappingRefreshFields());
}

void mappingWindowKeyPressed(const WindowsKey& key) {
    if (captureBox == nullptr || !captureBox->isChecked() || key.virtualKey == 0) return;
    captureMappingHostKey(refineHostKey(key.virtualKey, key.keyData));
    captureBox->setChecked(false);
    show(mappingPendingFields());
}
