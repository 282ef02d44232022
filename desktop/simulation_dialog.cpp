/*
 * Keeps a single window from which a text file or the clipboard is typed into the emulated
 * machine, by key or by line. openSimulationWindow creates it on first use and otherwise brings
 * the open one forward; setSimulationTexts fills in every text and resets the choice of pace. The
 * buttons pass their input on through the shared simulationFile and charactersPerBatch, and
 * closing the window stops the typing.
 */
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
#include "desktop/numbered_controls.h"
#include "desktop/qt_texts.h"
#include "desktop/tool_windows.h"
#include "host/host.h"
#include "input/keyboard_simulation.h"
#include "ui/file_chooser.h"
#include "ui/message_table.h"

// Null while the window is closed; the lookups by number and setSimulationTexts depend on it.
QDialog* simulationDialog = nullptr;

namespace {

constexpr int rowCaption = 220, rowFileGroup = 221, rowBrowse = 222, rowExplanation = 223, rowEveryKey = 224,
              rowEveryLine = 225, rowChooseFile = 226, rowQuit = 227, rowClipboard = 228, rowFile = 229,
              rowWarningCaption = 100;
// The two values given to charactersPerBatch by the radio buttons.
constexpr int everyKey = 1, everyLine = 256;

// Gives null while the window is closed, so the callers here use it only when the window exists.
template <typename T> T* control(int id) {
    return findControl<T>(simulationDialog, id);
}

void browse() {
    // Only a result of 0 updates the box; after any other the name already there stays.
    if (chooseFile(chooserListing) == 0) control<QLineEdit>(752)->setText(qtText(simulationFile));
}

// The file named in the box is sent: the one chosen with Browse, or a path typed there.
void sendFile() {
    const QString named = control<QLineEdit>(752)->text();
    if (named.isEmpty()) {
        // With no name the user is told to choose a file, and nothing is started.
        host.messageBox(msg(rowChooseFile), msg(rowWarningCaption), BoxButtons::ok, BoxIcon::warning);
        return;
    }
    // simulateFromFile takes no argument, so the name must be stored first, converted to UTF-8.
    simulationFile = utf8Text(named);
    simulateFromFile();
}

// Works through local pointers, because simulationDialog is assigned only after this returns. Most
// controls are left without text for setSimulationTexts to fill.
QDialog* createSimulationDialog() {
    QDialog* dialog = newToolWindow(mainWindow, "vexmirkeybsimulation");

    QGroupBox* fileGroup = numbered(new QGroupBox(dialog), 750);
    QHBoxLayout* fileLine = new QHBoxLayout(fileGroup);
    QPushButton* browseButton = makeButton(751, fileGroup, QString());
    QLineEdit* fileName = numbered(new QLineEdit(fileGroup), 752);
    fileName->setMinimumWidth(320);
    fileLine->addWidget(browseButton);
    fileLine->addWidget(fileName, 1);

    QLabel* explanation = numbered(new QLabel(dialog), 753);
    explanation->setWordWrap(true);
    explanation->setMinimumWidth(440);
    // Both radio buttons have the dialog as parent, so checking one unchecks the other.
    QRadioButton* eachKey = numbered(new QRadioButton(dialog), 754);
    QRadioButton* eachLine = numbered(new QRadioButton(dialog), 755);

    QPushButton* quit = makeButton(2, dialog, QString());
    QPushButton* clipboard = makeButton(4, dialog, QString());
    QPushButton* file = makeButton(1, dialog, QString());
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
    // `clicked` is sent for the user's clicks, not for setChecked, so code that checks a button
    // must set charactersPerBatch itself.
    QObject::connect(eachKey, &QRadioButton::clicked, [] { charactersPerBatch = everyKey; });
    QObject::connect(eachLine, &QRadioButton::clicked, [] { charactersPerBatch = everyLine; });
    QObject::connect(clipboard, &QPushButton::clicked, simulateFromClipboard);
    QObject::connect(file, &QPushButton::clicked, sendFile);
    QObject::connect(quit, &QPushButton::clicked, dialog, &QDialog::close);
    // Closing stops a simulation in progress; the emulation runs on from the next tick. A window opened
    // meanwhile, and its typing, stay when this one is deleted.
    forgetOnClose(dialog, simulationDialog, stopSimulation);
    return dialog;
}

} // namespace

void openSimulationWindow() {
    const bool opening = simulationDialog == nullptr;
    // The pointer must be set before the texts, which are looked up through it. The texts come
    // before show, so the window appears at its final size.
    if (opening) simulationDialog = createSimulationDialog();
    setSimulationTexts();
    if (opening) simulationDialog->show();
    bringToFront(simulationDialog);
}

// Does nothing while the window is closed, so a caller need not test for that.
void setSimulationTexts() {
    if (simulationDialog == nullptr) return;
    simulationDialog->setWindowTitle(qtText(msg(rowCaption)));
    control<QGroupBox>(750)->setTitle(qtText(msg(rowFileGroup)));
    control<QPushButton>(751)->setText(qtText(msg(rowBrowse)));
    control<QLineEdit>(752)->setText(qtText(simulationFile));
    control<QLabel>(753)->setText(qtText(msg(rowExplanation)));
    control<QRadioButton>(754)->setText(qtText(msg(rowEveryKey)));
    control<QRadioButton>(755)->setText(qtText(msg(rowEveryLine)));
    control<QRadioButton>(755)->setChecked(true);
    control<QPushButton>(2)->setText(qtText(msg(rowQuit)));
    control<QPushButton>(4)->setText(qtText(msg(rowClipboard)));
    control<QPushButton>(1)->setText(qtText(msg(rowFile)));
    // Texts of another language take another room.
    simulationDialog->adjustSize();
    // Matches the button checked above, as setChecked does not run its click handler.
    charactersPerBatch = everyLine;
}
