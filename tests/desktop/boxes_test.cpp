// The deferred warnings (one box at a time, opened from the event loop) and the real Qt boxes: buttons,
// icon, caption, on top, and the answers they give.

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "desktop/boxes.h"
#include "desktop_fixture.h"
#include "persist/options.h"
#include "ui/main_services.h"
#include "ui/message_table.h"

namespace {

// A warning found while the first box is on screen reaches the loop that box runs.
void warnAgainWhileShown() {
    // The size check makes this hook post once: it posts 121 while a single box is recorded, and
    // if a second box did open, its own call would find two and post nothing, so the hook cannot
    // feed itself.
    if (fakes.boxes.size() == 1) postWarning(121);
    // Runs what is queued while the first box still counts as open. Without it the warning just
    // posted would wait until after the box, and the overlap would not be tested.
    QCoreApplication::processEvents();
}

// Answers the box that is open next with one of its buttons, after checking what it shows.
struct BoxSeen {
    // Holds copies taken just before the click, because the tests compare them after runMessageBox
    // has returned. A field still at its default means that no box was found.
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool onTop = false;
    QStringList buttonTexts; // of OK, Yes, No and Cancel, those the box has
    int width = 0;
    int captionWidth = 0; // of the caption in the box's font, bold as title bars have it
};

// The width is in pixels. The bold setting goes on a copy of the font, so the measured box keeps
// its own.
int boldWidth(const QMessageBox& box, const QString& text) {
    QFont bold = box.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(text);
}

// The texts come in the fixed order of the list below, whatever order the platform lays the
// buttons out in. QMessageBox::button gives null for a button the box lacks, and that one is
// skipped.
QStringList buttonTextsOf(const QMessageBox& box) {
    QStringList texts;
    for (const QMessageBox::StandardButton button :
         {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        if (const QAbstractButton* shown = box.button(button)) texts << shown->text();
    return texts;
}

// Call it before the call that opens the box: runMessageBox blocks, and the zero timer fires
// inside the event loop the box runs. One call serves one box, and seen must outlive the timer
// because it is captured by reference.
void answerNextBox(BoxSeen& seen, QMessageBox::StandardButton answer) {
    QTimer::singleShot(0, [&seen, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        // The values are matched to the fields of BoxSeen by position, so a field added or moved
        // there has to be added or moved here as well.
        seen = {box->windowTitle(),
                box->text(),
                box->icon(),
                box->standardButtons(),
                bool(box->windowFlags() & Qt::WindowStaysOnTopHint),
                buttonTextsOf(*box),
                box->width(),
                boldWidth(*box, box->windowTitle())};
        // The click comes last because it ends the box. The answer must be one of the box's own
        // buttons, since button() returns null for any other.
        box->button(answer)->click();
    });
}

} // namespace

class BoxesTest : public DesktopTest {
    Q_OBJECT

  private slots:
    // Qt Test calls init before each test slot, so a test does not have to build its own window or
    // defaults.
    void init() {
        startFromDefaults(1);
        createBareWindow();
    }

    void aWarningOpensFromTheEventLoopNotFromItsCaller() {
        postWarning(120);
        // Still zero right after the call: nothing has run the event loop yet, so a box counted
        // here would have been opened by postWarning itself.
        QCOMPARE(int(fakes.boxes.size()), 0);
        // QTRY_COMPARE keeps running the event loop until the count is 1 or its timeout passes,
        // which lets the deferred warning open.
        QTRY_COMPARE(int(fakes.boxes.size()), 1);
        QCOMPARE(fakes.boxes[0].caption, std::string(" VEXMIR - Warning"));
        QCOMPARE(fakes.boxes[0].icon, BoxIcon::warning);
        QCOMPARE(fakes.boxes[0].buttons, BoxButtons::ok);
        // rfind with position 0 tests for a prefix, so the text may go on after this sentence.
        QVERIFY(fakes.boxes[0].text.rfind("End of tape. Please rewind.", 0) == 0);
        QCOMPARE(warningBusy, 0);
    }

    void ofTwoWarningsOnlyTheFirstIsShown() {
        fakes.whileBoxShown = warnAgainWhileShown;
        postWarning(120);
        // A fixed wait, because the expected result is that no second box appears and there is no
        // event to wait for.
        QTest::qWait(50);
        QCOMPARE(int(fakes.boxes.size()), 1);
        QVERIFY(fakes.boxes[0].text.rfind("End of tape.", 0) == 0);
        // Once the box is closed, the next warning is shown again.
        fakes.whileBoxShown = nullptr;
        // Box 1 must carry the text of 125. Had 121 been kept for later instead of dropped, it
        // would have taken this place.
        postWarning(125);
        QTRY_COMPARE(int(fakes.boxes.size()), 2);
        QVERIFY(fakes.boxes[1].text.rfind("K7 is write protected", 0) == 0);
    }

    void theQtBoxHasTheButtonsIconAndCaptionAskedFor() {
        BoxSeen seen;
        answerNextBox(seen, QMessageBox::Cancel);
        const BoxAnswer answer =
            runMessageBox("Reboot needed - Do you want to continue ?", " VEXMIR - Acknowlegment",
                          BoxButtons::okCancel, BoxIcon::warning);
        QCOMPARE(answer, boxCancel);
        QCOMPARE(seen.caption, QString(" VEXMIR - Acknowlegment"));
        QCOMPARE(seen.text, QString("Reboot needed - Do you want to continue ?"));
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QVERIFY(seen.onTop);

        answerNextBox(seen, QMessageBox::Ok);
        QCOMPARE(runMessageBox("Window creation failed\nError #0", " VEXMIR - Fatal error", BoxButtons::ok,
                               BoxIcon::error),
                 boxOk);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

        // A short text under a long caption: the box is wide enough for the whole caption and, beside it,
        // the icon and buttons of a title bar.
        answerNextBox(seen, QMessageBox::Ok);
        runMessageBox("/tmp/a.bmp", " Nouvelle copie d'écran enregistrée", BoxButtons::ok,
                      BoxIcon::information);
        QVERIFY2(seen.width >= seen.captionWidth + 100,
                 qPrintable(QString("%1 %2").arg(seen.width).arg(seen.captionWidth)));

        // Each Qt button is paired with the answer runMessageBox must return for it, so all three
        // ways out of the question are tried.
        const std::pair<QMessageBox::StandardButton, BoxAnswer> questionAnswers[] = {
            {QMessageBox::Yes, boxYes}, {QMessageBox::No, boxNo}, {QMessageBox::Cancel, boxCancel}};
        for (const auto& [button, expected] : questionAnswers) {
            // Queued again in each round, since a single-shot timer answers one box and the next
            // would block without it.
            answerNextBox(seen, button);
            QCOMPARE(runMessageBox("Including right column ?", "Copy to clipboard", BoxButtons::yesNoCancel,
                                   BoxIcon::warning),
                     expected);
            QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            QVERIFY(seen.onTop);
        }
    }

    void theButtonsSpeakTheLanguageOfTheTexts() {
        // Rows list the texts in the order of buttonTextsOf: OK, Yes, No, Cancel. The texts show 0
        // as French, 1 as English and 2 as Italian. An ampersand marks the shortcut letter and is
        // part of what text() returns.
        struct Case {
            int language;
            BoxButtons buttons;
            QStringList texts;
        } cases[] = {
            {0, BoxButtons::okCancel, {"OK", "Annuler"}},
            {0, BoxButtons::yesNoCancel, {"&Oui", "&Non", "Annuler"}},
            {1, BoxButtons::okCancel, {"OK", "Cancel"}},
            {1, BoxButtons::yesNoCancel, {"&Yes", "&No", "Cancel"}},
            {2, BoxButtons::ok, {"OK"}},
            {2, BoxButtons::yesNoCancel, {"&Sì", "&No", "Annulla"}},
        };
        for (const Case& c : cases) {
            options.language = c.language;
            // A fresh record for each case, so a box that was missed gives an empty list and not
            // the texts of the case before.
            BoxSeen seen;
            // A box with OK alone has no Cancel to click, so it is answered with OK; the other
            // cases all have Cancel.
            answerNextBox(seen, c.buttons == BoxButtons::ok ? QMessageBox::Ok : QMessageBox::Cancel);
            runMessageBox("?", "?", c.buttons, BoxIcon::warning);
            QCOMPARE(seen.buttonTexts, c.texts);
        }
    }

    void rebootConfirmationPausesAroundTheBox() {
        // Puts the real Qt box behind the host's message box, so that confirmReboot opens a
        // QMessageBox the timers below can find.
        host.messageBox = runMessageBox;
        BoxSeen seen;
        int pausedDuringBox = -1;
        // Queued before the answering timer, so it reads paused while the box is still open. The
        // starting value -1 would show that it never ran.
        QTimer::singleShot(0, [&pausedDuringBox] { pausedDuringBox = paused; });
        answerNextBox(seen, QMessageBox::Ok);
        QCOMPARE(confirmReboot(106), int(boxOk));
        QCOMPARE(pausedDuringBox, 1);
        QCOMPARE(paused, 0);
        QCOMPARE(seen.caption, QString(" VEXMIR - Acknowlegment"));
    }

    // The Return held since it ran the command that opens the box repeats: its repeats do not answer.
    void aHeldKeyDoesNotAnswerABox() {
        bool stillOpen = false;
        QTimer::singleShot(0, [&stillOpen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            // Keys go to the widget with the focus, as they would from a keyboard, or to the box
            // itself when none has it.
            QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box;
            for (int i = 0; i < 3; ++i) {
                // The last argument marks the event as an auto-repeat, which is what sets it apart
                // from the new press sent afterwards.
                QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"), true);
                QApplication::sendEvent(target, &repeat);
            }
            // sendEvent delivers at once, so by now the three repeats have been handled and a box
            // they had answered would be hidden.
            stillOpen = box->isVisible();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"));
            QApplication::sendEvent(target, &press); // a new press answers
        });
        QCOMPARE(
            runMessageBox("K7 is write protected", " VEXMIR - Warning", BoxButtons::ok, BoxIcon::warning),
            boxOk);
        QVERIFY(stillOpen);
    }

    void fileDialogOffersTheKindsFiltersFolderAndNewNames() {
        const QString start = QString::fromStdString(folder.path());
        QStringList filters;
        QString suffix, directory, shownKind;
        // Starts as a mode the test does not expect, so the comparison fails if the timer finds no
        // dialog.
        QFileDialog::FileMode mode = QFileDialog::Directory;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            filters = dialog->nameFilters();
            // fileTypeCombo is the object name of the filter list in Qt's own file dialog; a
            // native dialog has no such child.
            if (const auto* kinds = dialog->findChild<QComboBox*>("fileTypeCombo"))
                shownKind = kinds->itemText(0);
            suffix = dialog->defaultSuffix();
            directory = dialog->directory().absolutePath();
            mode = dialog->fileMode();
            dialog->selectFile("blank"); // a name that does not exist yet, typed without its extension
            // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the
            // call through the base still runs the file dialog's version.
            static_cast<QDialog*>(dialog)->accept(); // as the Open button does
        });
        const FileDialogRequest request{"K7 Files (*.k7, *.k5)|*.k7;*.k5|All Files (*.*)|*.*|", "k7", "",
                                        folder.path(), true};
        std::string path;
        QVERIFY(runFileDialog(request, path));
        // Qt takes the patterns from the last parentheses, separated by spaces. The label keeps
        // its own, so "K7 Files (*.k7, *.k5)" gains a second group "(*.k7 *.k5)".
        QCOMPARE(filters, QStringList({"K7 Files (*.k7, *.k5) (*.k7 *.k5)", "All Files (*.*) (*.*)"}));
        QCOMPARE(shownKind, QString("K7 Files (*.k7, *.k5)")); // the patterns are not shown twice
        QCOMPARE(suffix, QString("k7"));
        QCOMPARE(directory + "/", start);
        QCOMPARE(mode, QFileDialog::AnyFile);
        // The typed "blank" gets the default suffix k7, which gives blank.k7 in the start folder.
        QCOMPARE(QString::fromStdString(path), start + "blank.k7");
    }

    void fileDialogForAnExistingFileProposesItsNameAndCanBeCancelled() {
        // The file has to exist before the dialog opens, because the mode expected below accepts
        // existing files.
        QFile existing(QString::fromStdString(folder.path()) + "game.rom");
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QStringList selected;
        QFileDialog::FileMode mode = QFileDialog::Directory;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            selected = dialog->selectedFiles();
            mode = dialog->fileMode();
            dialog->reject();
        });
        const FileDialogRequest request{"Memo Files (*.rom, *.m7, *m5)|*.rom;*.m7;*.m5|", "rom", "game.rom",
                                        folder.path(), false};
        // A marker value: a cancelled dialog must leave the caller's path as it was.
        std::string path = "unchanged";
        QVERIFY(!runFileDialog(request, path));
        QCOMPARE(path, std::string("unchanged"));
        QCOMPARE(mode, QFileDialog::ExistingFile);
        QCOMPARE(selected, QStringList{QString::fromStdString(folder.path()) + "game.rom"});
    }

    // Saving: a save dialog, whose button says so, and which asks before it replaces a file; No keeps
    // it open on the same file.
    void aSaveDialogSavesAndAsksBeforeReplacingAFile() {
        const QString existing = QString::fromStdString(folder.path()) + "vexmir.mrx";
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Starts as the opposite of the expected mode, so a dialog that was never reached cannot
        // pass.
        QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
        QString button, question;
        bool stillOpenAfterNo = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            acceptMode = dialog->acceptMode();
            if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
                if (QPushButton* accept = buttons->button(QDialogButtonBox::Save)) button = accept->text();
            // Queued before accept(), which opens the question and does not return until it is
            // answered. This timer therefore fires in the loop of the question and finds it as the
            // active modal widget.
            QTimer::singleShot(0, [&, dialog] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    question = box->text();
                    box->button(QMessageBox::No)->click();
                }
                // A third step, queued after the No, looks at the dialog once the question is
                // answered. It then rejects the dialog, so that runFileDialog returns false.
                QTimer::singleShot(0, [&, dialog] {
                    stillOpenAfterNo = dialog->isVisible();
                    dialog->reject();
                });
            });
            static_cast<QDialog*>(dialog)->accept(); // as the Save button does
        });
        const FileDialogRequest request{
            "Vexmir Save File (*.mrx)|*.mrx|", "mrx", "vexmir.mrx", folder.path(), true, true};
        std::string path = "unchanged";
        QVERIFY(!runFileDialog(request, path));
        QCOMPARE(acceptMode, QFileDialog::AcceptSave);
        QCOMPARE(button, QString("&Save"));
        QVERIFY2(question.contains("already exists"), qPrintable(question));
        QVERIFY(stillOpenAfterNo);
        QCOMPARE(path, std::string("unchanged"));
    }

    void fileFiltersBecomeQtNameFilters() {
        // The input alternates label and patterns, each ended by a bar. Semicolons between
        // patterns become spaces, and the bar at the end adds no further filter.
        QCOMPARE(nameFiltersOf("K7 Files (*.k7, *.k5)|*.k7;*.k5|All Files (*.*)|*.*|"),
                 QStringList({"K7 Files (*.k7, *.k5) (*.k7 *.k5)", "All Files (*.*) (*.*)"}));
        QCOMPARE(nameFiltersOf("Bitmap Files (*.bmp)|*.bmp|"), QStringList({"Bitmap Files (*.bmp) (*.bmp)"}));
        QCOMPARE(nameFiltersOf(""), QStringList());
    }
};

// Supplies a main that creates the QApplication and runs the slots. The moc file is included
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(BoxesTest)
#include "boxes_test.moc"
