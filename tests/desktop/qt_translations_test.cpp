// Qt's own texts (here the file dialog's) follow the language option wherever it changes, and the program
// starts and changes language as well without Qt's translation files, those texts then in English.

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "desktop/main_window.h"
#include "desktop/numbered_controls.h"
#include "desktop/options_dialog.h"
#include "desktop/qt_translations.h"
#include "desktop_fixture.h"
#include "persist/options.h"
#include "persist/snapshot.h"
#include "ui/message_table.h"

namespace {

constexpr int frenchButton = 601, englishButton = 602, italianButton = 603, okButton = 1, applyButton = 6;
constexpr int rowFileMenu = 10;

// The file dialog as Qt draws it, not the desktop's own.
std::unique_ptr<QFileDialog> qtFileDialog() {
    auto dialog = std::make_unique<QFileDialog>();
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

// "Look in:" and the Cancel button, as the dialog shows them now.
QString shownTexts(const QFileDialog& dialog) {
    const QLabel* lookIn = dialog.findChild<QLabel*>("lookInLabel");
    const QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    if (lookIn == nullptr || buttons == nullptr) return "(no such control)";
    return lookIn->text() + " | " + buttons->button(QDialogButtonBox::Cancel)->text();
}

const QString english = "Look in: | Cancel", french = "Voir dans : | Annuler",
              italian = "Cerca in: | Annulla";

// Chooses a language in the options dialog and confirms it with `confirm` (OK or Apply).
void chooseInOptions(int languageButton, int confirm) {
    std::unique_ptr<QDialog> dialog(createOptionsDialog());
    dialog->findChild<QAbstractButton*>(controlName(languageButton))->click();
    dialog->findChild<QAbstractButton*>(controlName(confirm))->click();
}

QString fileMenuText() {
    return mainWindow->menuBar()->actions().first()->text();
}

} // namespace

class QtTranslationsTest : public DesktopTest {
    Q_OBJECT

  private slots:
    void init() { startFromDefaults(); }

    void qtTextsFollowEveryLanguageChange() {
        const QString installed = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!QFile::exists(installed + "/qtbase_fr.qm") || !QFile::exists(installed + "/qtbase_it.qm"))
            QSKIP("Qt's French and Italian translations are not installed (qt6-translations-l10n)");
        startFakedDesktop(); // a first start: French
        // Open through every change, which reaches it from the event loop.
        const auto open = qtFileDialog();
        QTRY_COMPARE(shownTexts(*open), french);

        chooseInOptions(italianButton, applyButton);
        QTRY_COMPARE(shownTexts(*open), italian);
        QCOMPARE(shownTexts(*qtFileDialog()), italian);
        const std::string snapshot = folder.path() + "italian.mrx";
        QVERIFY(saveSnapshot(snapshot).ok);

        chooseInOptions(englishButton, okButton);
        QTRY_COMPARE(shownTexts(*open), english);

        QVERIFY(loadSnapshot(snapshot).ok);
        QCOMPARE(options.language, 2);
        QTRY_COMPARE(shownTexts(*open), italian);

        chooseInOptions(frenchButton, okButton);
        QTRY_COMPARE(shownTexts(*open), french);
    }

    void withoutTheTranslationsQtTextsStayEnglishAndNothingIsSaid() {
        qtTranslationsFolder = QString::fromStdString(folder.path()); // holds no translation file
        startFakedDesktop();
        QVERIFY(mainWindow->isVisible());
        QCOMPARE(fileMenuText(), QString::fromUtf8(msg(rowFileMenu)));
        QCOMPARE(shownTexts(*qtFileDialog()), english);

        chooseInOptions(italianButton, applyButton);
        QCOMPARE(options.language, 2);
        QCOMPARE(fileMenuText(), QString::fromUtf8(msg(rowFileMenu)));
        QCOMPARE(shownTexts(*qtFileDialog()), english);
        QVERIFY(fakes.boxes.empty());
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
