#include "desktop/boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMetaObject>

#include "desktop/qt_texts.h"
#include "ui/main_services.h"
#include "ui/message_table.h"

namespace {

constexpr int rowCancel = 92, rowOk = 330, rowYes = 331, rowNo = 332;

// The buttons carry the table's words, as every other text does, also where Qt's own translations are
// missing. Yes and No keep a mnemonic, as Qt gives them one.
struct ButtonWord {
    QMessageBox::StandardButton button;
    int row;
    bool mnemonic;
};
constexpr ButtonWord buttonWords[] = {
    {QMessageBox::Ok, rowOk, false},
    {QMessageBox::Cancel, rowCancel, false},
    {QMessageBox::Yes, rowYes, true},
    {QMessageBox::No, rowNo, true},
};

void nameButtons(QMessageBox& box) {
    for (const ButtonWord& word : buttonWords) {
        QAbstractButton* button = box.button(word.button);
        if (button == nullptr) continue;
        const QString text = qtText(msg(word.row));
        button->setText(word.mnemonic ? '&' + text : text);
    }
}

QMessageBox::Icon qtIcon(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::information: return QMessageBox::Information;
    case BoxIcon::warning: return QMessageBox::Warning;
    case BoxIcon::error: return QMessageBox::Critical;
    case BoxIcon::none: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::okCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxButtons::yesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case BoxButtons::ok: break;
    }
    return QMessageBox::Ok;
}

BoxAnswer answerOf(int button) {
    switch (button) {
    case QMessageBox::Ok: return boxOk;
    case QMessageBox::Yes: return boxYes;
    case QMessageBox::No: return boxNo;
    default: return boxCancel; // also a box closed by its title bar or Escape
    }
}

// A box is at least as wide as its caption, which the window manager would otherwise cut short: a short
// text under a long caption ("Nouvelle copie d'écran enregistrée" over a file name). The room beside the
// caption is for the window manager's icon and buttons.
constexpr int titleBarButtonsRoom = 120;

void widenForCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + titleBarButtonsRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// A key held since before the box opened (the Return that ran the command which found the condition)
// repeats: its repeats are not an answer, or the box would close before it is read.
class HeldKeysAnswerNothing : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        return key && static_cast<QKeyEvent*>(event)->isAutoRepeat();
    }
};

} // namespace

BoxAnswer runMessageBox(const std::string& text, const std::string& caption, BoxButtons buttons,
                        BoxIcon icon) {
    QMessageBox box(qtIcon(icon), qtText(caption), qtText(text), qtButtons(buttons));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    nameButtons(box);
    widenForCaption(box);
    box.setDefaultButton(buttons == BoxButtons::yesNoCancel ? QMessageBox::Yes : QMessageBox::Ok);
    HeldKeysAnswerNothing heldKeys;
    for (QWidget* widget : box.findChildren<QWidget*>())
        widget->installEventFilter(&heldKeys);
    box.installEventFilter(&heldKeys);
    return answerOf(box.exec());
}

// The box opens from the event loop, never from inside the emulation step that found the condition.
void queueWarning(int row) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [row] { showWarning(row); }, Qt::QueuedConnection);
}

QStringList nameFiltersOf(const std::string& filter) {
    const QStringList parts = qtText(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << parts[i] + " (" + patterns + ")";
    }
    return filters;
}

bool runFileDialog(const FileDialogRequest& request, std::string& path) {
    QFileDialog dialog;
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // A save dialog says so on its button and asks, in the language of Qt's texts, before it gives the
    // name of a file that exists.
    dialog.setAcceptMode(request.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mayCreate || request.saving ? QFileDialog::AnyFile
                                                           : QFileDialog::ExistingFile);
    dialog.setNameFilters(nameFiltersOf(request.filter));
    // The descriptions name their patterns already: the patterns Qt appends would stand there twice.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDefaultSuffix(qtText(request.defaultExtension));
    if (!request.initialFolder.empty()) dialog.setDirectory(qtText(request.initialFolder));
    if (!request.proposedName.empty()) dialog.selectFile(qtText(request.proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = utf8Text(dialog.selectedFiles().first());
    return true;
}

std::string clipboardText() {
    return utf8Text(QApplication::clipboard()->text());
}
