#include "desktop/simulation_dialog.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/main_window.h"
#include "desktop/qt_texts.h"
#include "desktop/tool_windows.h"
#include "host/host.h"
#include "input/keyboard_simulation.h"
#include "ui/file_chooser.h"
#include "ui/message_table.h"

QDialog* simulationDialog = nullptr;

namespace {

constexpr int rowCaption = 220, rowFileGroup = 221, rowBrowse = 222, rowExplanation = 223, rowEveryKey = 224,
              rowEveryLine = 225, rowChooseFile = 226, rowQuit = 227, rowClipboard = 228, rowFile = 229,
              rowWarningCaption = 100;
constexpr int everyKey = 1, everyLine = 256;

template <typename T> T* control(const char* name) {
    return simulationDialog == nullptr ? nullptr : simulationDialog->findChild<T*>(name);
}

QPushButton* button(const char* name, QWidget* parent) {
    QPushButton* push = new QPushButton(parent);
    push->setObjectName(name);
    push->setAutoDefault(false);
    return push;
}

void browse() {
    if (chooseFile(chooserListing) == 0) control<QLineEdit>("ctl_752")->setText(qtText(simulationFile));
}

// The file named in the box is sent: the one chosen with Browse, or a path typed there.
void sendFile() {
    const QString named = control<QLineEdit>("ctl_752")->text();
    if (named.isEmpty()) {
        host.messageBox(msg(rowChooseFile), msg(rowWarningCaption), BoxButtons::ok, BoxIcon::warning);
        return;
    }
    simulationFile = utf8Text(named);
    simulateFromFile();
}

QDialog* createSimulationDialog() {
    QDialog* dialog = new QDialog(mainWindow, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog->setObjectName("vexmirkeybsimulation");
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    QGroupBox* fileGroup = new QGroupBox(dialog);
    fileGroup->setObjectName("ctl_750");
    QHBoxLayout* fileLine = new QHBoxLayout(fileGroup);
    QPushButton* browseButton = button("ctl_751", fileGroup);
    QLineEdit* fileName = new QLineEdit(fileGroup);
    fileName->setObjectName("ctl_752");
    fileName->setMinimumWidth(320);
    fileLine->addWidget(browseButton);
    fileLine->addWidget(fileName, 1);

    QLabel* explanation = new QLabel(dialog);
    explanation->setObjectName("ctl_753");
    explanation->setWordWrap(true);
    explanation->setMinimumWidth(440);
    QRadioButton* eachKey = new QRadioButton(dialog);
    eachKey->setObjectName("ctl_754");
    QRadioButton* eachLine = new QRadioButton(dialog);
    eachLine->setObjectName("ctl_755");

    QPushButton* quit = button("ctl_2", dialog);
    QPushButton* clipboard = button("ctl_4", dialog);
    QPushButton* file = button("ctl_1", dialog);
    file->setDefault(true);
    QHBoxLayout* buttons = new QHBoxLayout;
    buttons->addWidget(quit);
    buttons->addWidget(clipboard);
    buttons->addWidget(file);

    QVBoxLayout* layout = new QVBoxLayout(dialog);
    layout->addWidget(fileGroup);
    layout->addWidget(explanation);
    layout->addWidget(eachKey);
    layout->addWidget(eachLine);
    layout->addLayout(buttons);

    QObject::connect(browseButton, &QPushButton::clicked, browse);
    QObject::connect(eachKey, &QRadioButton::clicked, [] { charactersPerBatch = everyKey; });
    QObject::connect(eachLine, &QRadioButton::clicked, [] { charactersPerBatch = everyLine; });
    QObject::connect(clipboard, &QPushButton::clicked, simulateFromClipboard);
    QObject::connect(file, &QPushButton::clicked, sendFile);
    QObject::connect(quit, &QPushButton::clicked, dialog, &QDialog::close);
    // Closing stops a simulation in progress; the emulation runs on from the next tick. A window opened
    // meanwhile, and its typing, stay when this one is deleted.
    const auto closed = [dialog] {
        if (simulationDialog != dialog) return;
        simulationDialog = nullptr;
        stopSimulation();
    };
    QObject::connect(dialog, &QDialog::finished, closed);
    QObject::connect(dialog, &QObject::destroyed, closed);
    return dialog;
}

} // namespace

void openSimulationWindow() {
    const bool opening = simulationDialog == nullptr;
    if (opening) simulationDialog = createSimulationDialog();
    setSimulationTexts();
    if (opening) simulationDialog->show();
    bringToFront(simulationDialog);
}

void setSimulationTexts() {
    if (simulationDialog == nullptr) return;
    simulationDialog->setWindowTitle(qtText(msg(rowCaption)));
    control<QGroupBox>("ctl_750")->setTitle(qtText(msg(rowFileGroup)));
    control<QPushButton>("ctl_751")->setText(qtText(msg(rowBrowse)));
    control<QLineEdit>("ctl_752")->setText(qtText(simulationFile));
    control<QLabel>("ctl_753")->setText(qtText(msg(rowExplanation)));
    control<QRadioButton>("ctl_754")->setText(qtText(msg(rowEveryKey)));
    control<QRadioButton>("ctl_755")->setText(qtText(msg(rowEveryLine)));
    control<QRadioButton>("ctl_755")->setChecked(true);
    control<QPushButton>("ctl_2")->setText(qtText(msg(rowQuit)));
    control<QPushButton>("ctl_4")->setText(qtText(msg(rowClipboard)));
    control<QPushButton>("ctl_1")->setText(qtText(msg(rowFile)));
    // Texts of another language take another room.
    simulationDialog->adjustSize();
    charactersPerBatch = everyLine;
}
