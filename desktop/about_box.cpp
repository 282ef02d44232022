/*
 * Builds the About box from rows of the message table and runs it modally. The texts are fetched
 * while the box is built, so a box already built keeps the language it was made in. Building gives
 * a hidden dialog that the caller must delete; the modal run does this itself once exec returns,
 * and the controls go with the dialog as its children.
 */
#include "desktop/about_box.h"

#include <cstdio>

#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "desktop/help_window.h"
#include "desktop/main_window.h"
#include "desktop/numbered_controls.h"
#include "desktop/qt_texts.h"
#include "ui/installed_files.h"
#include "ui/message_table.h"
#include "ui/version.h"

namespace {

constexpr int rowVersion = 1, rowPurpose = 2, rowProjectPage = 3, rowCredits = 4, rowLicence = 5,
              rowLicenceText = 6, rowCaption = 8;

// Row 1 with the version in place of its %s.
std::string versionLine() {
    // The row serves as the format itself, so it may hold no conversion but one %s. A longer
    // result is cut at 127 bytes, not written past the buffer.
    char text[128];
    std::snprintf(text, sizeof text, msg(rowVersion), versionString().c_str());
    return text;
}

QLabel* centredText(const QString& text, int id, QWidget* parent) {
    QLabel* label = makeControl<QLabel>(id, parent, text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

QDialog* createAboutBox() {
    QDialog* box = new QDialog(mainWindow, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box->setObjectName("vexmirabout");
    box->setWindowTitle(qtText(msg(rowCaption)));

    QGroupBox* version = makeControl<QGroupBox>(840, box, qtText(versionLine()));
    QVBoxLayout* versionLayout = new QVBoxLayout(version);
    versionLayout->addWidget(centredText(qtText(msg(rowPurpose)), 841, version));
    QPushButton* page = makeButton(842, version, qtText(msg(rowProjectPage)));
    // The project has no home page: the README installed with the program stands for it, and the help
    // window for a program that was not installed. The box stays open.
    QObject::connect(page, &QPushButton::clicked, [] {
        // The path is looked up at the click, not when the box is built.
        const std::string readme = installedReadme();
        if (readme.empty())
            openHelpWindow();
        else
            QDesktopServices::openUrl(
                QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(readme))));
    });
    versionLayout->addWidget(page);
    versionLayout->addWidget(centredText(qtText(msg(rowCredits)), 843, version));

    QGroupBox* licence = makeControl<QGroupBox>(844, box, qtText(msg(rowLicence)));
    QVBoxLayout* licenceLayout = new QVBoxLayout(licence);
    QLabel* licenceText = makeControl<QLabel>(845, licence, qtText(msg(rowLicenceText)));
    licenceText->setWordWrap(true);
    licenceText->setMinimumWidth(460);
    licenceLayout->addWidget(licenceText);

    QPushButton* ok = makeControl<QPushButton>(1, box, "&OK");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, box, &QDialog::accept);

    QVBoxLayout* layout = new QVBoxLayout(box);
    layout->addWidget(version);
    layout->addWidget(licence);
    // The alignment keeps the button at its own width; without it the layout would stretch it
    // across the box.
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    return box;
}

void runAboutBox() {
    QDialog* box = createAboutBox();
    box->exec();
    // The main window is the parent, so without this each run would leave a hidden box behind
    // until that window goes.
    delete box;
}
