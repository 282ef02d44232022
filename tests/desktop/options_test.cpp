// The options dialog: its controls, the frequency, gamma, volume and zoom controls, Restore default,
// and what OK and Apply put in force, with or without the reboot question.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "desktop/keyboard_picture_window.h"
#include "desktop/main_window.h"
#include "desktop/menu.h"
#include "desktop/numbered_controls.h"
#include "desktop/options_dialog.h"
#include "desktop_fixture.h"
#include "machine/memory.h"
#include "persist/options.h"
#include "ui/main_services.h"
#include "ui/message_table.h"

namespace {

// Row of the message table holding the reboot question; rebootAsked() recognises the box by this
// text.
constexpr int rowRebootNeeded = 106;

// Owns an options dialog for the length of a test and finds its controls by number. The lookups
// give null for a number the dialog lacks, which the control list test relies on; click() and
// text() need a control that exists.
struct Dialog {
    std::unique_ptr<QDialog> dialog{createOptionsDialog()};

    QAbstractButton* button(int id) const { return dialog->findChild<QAbstractButton*>(controlName(id)); }
    QLineEdit* edit(int id) const { return dialog->findChild<QLineEdit*>(controlName(id)); }
    void click(int id) const { button(id)->click(); }
    QString text(int id) const { return edit(id)->text(); }
};

// Searches all boxes recorded so far, so it tells that the question came up at some point, not
// that it was the last box or came only once.
bool rebootAsked() {
    for (const ShownBox& box : fakes.boxes)
        if (box.text == msg(rowRebootNeeded)) return true;
    return false;
}

} // namespace

class OptionsTest : public DesktopTest {
    Q_OBJECT

  private slots:
    void init() {
        startFromDefaults();
        createBareWindow();
    }

    void dialogHasEveryControlAndOnlyTheMo5Enabled() {
        Dialog d;
        QCOMPARE(d.dialog->objectName(), QString("vexmiroptions"));
        QCOMPARE(d.dialog->windowTitle(), QString::fromUtf8(msg(150)));
        const int groups[] = {620, 740, 600, 710, 750, 670, 660, 680, 615, 720};
        for (int id : groups)
            QVERIFY2(d.dialog->findChild<QGroupBox*>(controlName(id)), qPrintable(QString::number(id)));
        // The computer choices. Three numbers in the range have no button, and of those that exist
        // only 624, the MO5, can be chosen. The null comparison comes first so that isEnabled() is
        // called only on a button that is there.
        for (int id = 621; id <= 647; ++id) {
            const bool unused = id == 633 || id == 634 || id == 641;
            QCOMPARE(d.button(id) == nullptr, unused);
            if (!unused) QCOMPARE(d.button(id)->isEnabled(), id == 624);
        }
        const int buttons[] = {741, 742, 743, 744, 745, 746, 747, 601, 602, 603, 604, 711, 712, 713,
                               714, 751, 752, 672, 673, 674, 676, 663, 664, 665, 666, 667, 611, 682,
                               683, 692, 693, 616, 617, 618, 732, 733, 734, 735, 2,   4,   6,   1};
        for (int id : buttons)
            QVERIFY2(d.button(id) != nullptr, qPrintable(QString::number(id)));
        // Present in the dialog, as the loop above requires, but disabled.
        for (int id : {604, 676})
            QVERIFY(!d.button(id)->isEnabled());
        for (int id : {661, 684, 694, 727, 730})
            QVERIFY(d.edit(id) != nullptr);
        // The gamma and volume levels are shown here but changed only with their buttons, 682 and
        // 683 for gamma, 692 and 693 for volume.
        QVERIFY(!d.edit(684)->isEnabled() && !d.edit(694)->isEnabled());
        // What the options hold at start-up.
        QVERIFY(d.button(624)->isChecked() && d.button(741)->isChecked() && d.button(601)->isChecked());
        QCOMPARE(d.text(661), QString("1000"));
        QCOMPARE(d.button(742)->text(), QString("CQ90-028"));
        QCOMPARE(d.button(6)->text(), QString::fromUtf8(msg(199)));
        QCOMPARE(d.button(2)->text(), QString::fromUtf8(msg(198)));
        QCOMPARE(d.dialog->findChild<QGroupBox*>("ctl_740")->title(), QString::fromUtf8(msg(161)));
    }

    // The rows fit halving for <<, doubling for >> and steps of one for < and >, with the result
    // held between 100 and 9999. So 1999 halves to 999 in whole numbers, 150 would give 75 and is
    // raised to 100, and 5000 would give 10000 and is lowered to 9999.
    void frequencyButtonsStepWithinRange_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("result");
        QTest::newRow("<< on 150") << "150" << 663 << "100";
        QTest::newRow("<< on 1999") << "1999" << 663 << "999";
        QTest::newRow("<< on 200") << "200" << 663 << "100";
        QTest::newRow(">> on 5000") << "5000" << 667 << "9999";
        QTest::newRow(">> on 300") << "300" << 667 << "600";
        QTest::newRow("< on 0") << "0" << 664 << "100";
        QTest::newRow("< on 101") << "101" << 664 << "100";
        QTest::newRow("> on 9999") << "9999" << 666 << "9999";
        // An empty box counts as below the range: it is first brought up to 100, then stepped,
        // which gives 101 and not 1.
        QTest::newRow("> on an empty box") << "" << 666 << "101";
        QTest::newRow("> on a huge number") << "123456789" << 666 << "9999";
        QTest::newRow("100% on 42") << "42" << 665 << "1000";
    }
    void frequencyButtonsStepWithinRange() {
        QFETCH(QString, shown);
        QFETCH(int, button);
        Dialog d;
        d.edit(661)->setText(shown);
        d.click(button);
        // QTEST compares with the "result" column of the current data row.
        QTEST(d.text(661), "result");
    }

    // Values outside the range are brought to the nearest limit, not refused: 50 becomes 100 kHz,
    // 3195661 becomes a zoom of 999 and 5 a zoom of 10.
    void numbersTypedAreKeptWithinRangeOnOk() {
        Dialog d;
        d.edit(661)->setText("50");
        d.edit(727)->setText("3195661");
        d.edit(730)->setText("5");
        d.click(1);
        QCOMPARE(options.processorKHz, 100);
        QCOMPARE(options.zoomWidth, 999);
        // The picture is 672 x 432 at 100 %, and the size expected below is rounded to the nearest
        // pixel: a width of 999 % gives 6713.28, so 6713, and a height of 10 % gives 43.2, so 43.
        QCOMPARE(options.zoomHeight, 10);
        // The window is resized to what the dialog stored.
        QTRY_COMPARE(pictureArea->size(), QSize((999 * 672 + 50) / 100, (10 * 216 + 25) / 50));
        QCOMPARE(d.dialog->result(), int(QDialog::Accepted));
    }

    // Each gamma level is drawn as six bars, so level 4 shows 24 and level 3 shows 18. Button 683
    // raises the level and 682 lowers it; at 4 a further press of 683 changes nothing.
    void gammaShowsItsLevelAsBarsAndStopsAtFour() {
        options.gamma = 4;
        Dialog d;
        QCOMPARE(d.text(684), QString(24, '|'));
        d.click(683);
        QCOMPARE(d.text(684), QString(24, '|'));
        d.click(682);
        QCOMPARE(d.text(684), QString(18, '|'));
        QCOMPARE(options.gamma, 4); // not applied yet
        // After five presses the volume box is empty, and Apply below stores 0, not a number under
        // it.
        for (int i = 0; i < 5; ++i)
            d.click(692);
        QCOMPARE(d.text(694), QString());
        d.click(6);
        QCOMPARE(options.gamma, 3);
        QCOMPARE(options.soundVolume, 0);
    }

    void zoomPresetsFillBothBoxes() {
        Dialog d;
        d.click(734);
        QCOMPARE(d.text(727), QString("150"));
        QCOMPARE(d.text(730), QString("150"));
        d.click(732);
        QCOMPARE(d.text(727), QString("50"));
    }

    void onlyTheVolumeChangedAppliesAtOnceAndAsksNothing() {
        Dialog d;
        // Shown here because the last check is that Apply leaves the dialog open; a dialog that
        // was never shown would not be visible in any case.
        d.dialog->show();
        d.click(693);
        d.click(6);
        QCOMPARE(options.soundVolume, 3);
        QVERIFY(fakes.boxes.empty());
        QVERIFY(d.dialog->isVisible());
    }

    void restoreDefaultThenOkAsksAndColdStartsWithTheDefaults() {
        // Each option is first moved off its default, so that the comparisons after OK prove that
        // it was written.
        options.controller = 2;
        options.language = 1;
        options.memoryExpansion = 0;
        options.processorKHz = 2000;
        options.gamma = 4;
        options.screenshotFormat = 2;
        options.numericKeypad = 2;
        options.stopOnInvalidOpcode = 1;
        // A marker in memory: the cold start overwrites it with 0xFF, so finding 0x12 afterwards
        // would mean that no cold start took place.
        ram[0x80] = 0x12;
        Dialog d;
        d.click(4);
        QCOMPARE(options.controller, 2); // the controls only, until OK
        // Restore default checks 647, a computer whose button is disabled, and this clears 624 in
        // the same set.
        QVERIFY(d.button(647)->isChecked() && !d.button(624)->isChecked());
        // No answer is queued in fakes.answers, and the reboot goes ahead.
        d.click(1);
        QVERIFY(rebootAsked());
        // Although 647 was checked when OK was clicked, the model in force is still 3, as the MO5
        // is the only computer that can be chosen.
        QCOMPARE(options.model, 3);
        QCOMPARE(options.controller, 0);
        QCOMPARE(options.language, 0);
        QCOMPARE(options.memoryExpansion, 15);
        QCOMPARE(options.processorKHz, 1000);
        QCOMPARE(options.gamma, 2);
        QCOMPARE(options.screenshotFormat, 1);
        QCOMPARE(options.numericKeypad, 1);
        QCOMPARE(options.stopOnInvalidOpcode, 0);
        QCOMPARE(int(ram[0x80]), 0xFF); // the cold start laid down the power-on pattern
        QCOMPARE(cartridgeType, 3);     // with the memory extension back
    }

    void aRebootRebuildsAnOpenKeyboardPicture() {
        openKeyboardPicture();
        // A QPointer turns null when its dialog is destroyed, which is how the test tells a
        // rebuilt picture from the old one left in place.
        QPointer<QDialog> before = keyboardPicture;
        QVERIFY(before != nullptr);
        Dialog d;
        d.click(744); // CD90-640
        d.click(6);
        QVERIFY(rebootAsked());
        QCOMPARE(options.controller, 3);
        // Waits with the event loop running, since the old picture may be destroyed only after the
        // click has returned.
        QTRY_VERIFY(before.isNull());
        QVERIFY(keyboardPicture != nullptr && keyboardPicture->isVisible());
        // Refused, the reboot leaves the picture as it is.
        QPointer<QDialog> kept = keyboardPicture;
        d.click(745);
        // Queued before Apply, because the question is asked and answered inside that click.
        fakes.answers.push_back(boxCancel);
        d.click(6);
        QVERIFY(!kept.isNull());
        // Still 3, the CD90-640 accepted earlier: choice 745 was dropped with the refused reboot.
        QCOMPARE(options.controller, 3);
    }

    // Apply splits the changes in two. The controller and the memory extension need a reboot and
    // are dropped when it is refused; the language needs none and takes effect all the same.
    void aControllerChangeCancelledKeepsTheControllerButNotTheLanguage() {
        Dialog d;
        d.click(743); // CD90-015
        d.click(602); // English
        d.button(712)->setChecked(false);
        fakes.answers.push_back(boxCancel);
        d.click(6);
        QVERIFY(rebootAsked());
        QCOMPARE(options.controller, 0);
        QCOMPARE(options.memoryExpansion, 15);
        QCOMPARE(options.language, 1);
        QCOMPARE(mainWindow->menuBar()->actions().first()->text(), QString("&File"));
        // The dialog shows what is in force, in the language just chosen.
        QVERIFY(d.button(741)->isChecked());
        // Cleared by the test before Apply and checked again here, since the memory extension
        // stayed in force at 15.
        QVERIFY(d.button(712)->isChecked());
        QCOMPARE(d.button(6)->text(), QString("Apply"));
        QCOMPARE(paused, 0);
    }

    // This program's own options: each control shows its field, OK puts it in force, Restore default
    // shows the defaults (the Part's behaviour, and the 4:3 shape in full screen).
    void ownOptionsAreShownAppliedAndRestored() {
        // Group box, control and French caption; French is language 0, the one in force after
        // init().
        const struct {
            int group, id;
            const char* text; // French
        } controls[] = {
            {760, 761, "Par position (jeux)"},      {760, 762, "Par caractère (BASIC)"},
            {764, 765, "Format 4:3 en fenêtre"},    {764, 766, "Format 4:3 en plein écran"},
            {764, 767, "Pixels entiers"},           {764, 768, "Image lissée"},
            {769, 770, "Avis courants sans boîte"}, {769, 771, "Montrer la pause"},
        };
        Dialog d;
        for (const auto& c : controls) {
            QVERIFY2(d.dialog->findChild<QGroupBox*>(controlName(c.group)),
                     qPrintable(QString::number(c.group)));
            QCOMPARE(d.button(c.id)->text(), QString::fromUtf8(c.text));
        }
        QCOMPARE(d.dialog->findChild<QGroupBox*>(controlName(760))->title(), QString("Touches du PC"));
        // At start-up: by position, the 4:3 shape in full screen only, sharp, boxes, no pause shown.
        for (int id : {761, 766})
            QVERIFY(d.button(id)->isChecked());
        for (int id : {762, 765, 767, 768, 770, 771})
            QVERIFY(!d.button(id)->isChecked());
        // 761 and 762 exclude each other, so clicking 762 also clears 761. The other five are
        // independent boxes that start clear and become checked.
        for (int id : {762, 765, 767, 768, 770, 771})
            d.click(id);
        // This one starts checked, so the click clears it and keepAspectFullScreen goes to 0.
        d.click(766);
        d.click(1);
        QCOMPARE(options.keyboardMode, keyboardByCharacter);
        // Pointers to members let one loop check five fields of Options; the list needs them all
        // to have the same type.
        for (auto field : {&Options::keepAspectWindowed, &Options::wholePixels, &Options::smoothScaling,
                           &Options::noticesWithoutBoxes, &Options::showPause})
            QCOMPARE(options.*field, 1);
        QCOMPARE(options.keepAspectFullScreen, 0);
        // A new dialog shows them so; Restore default, then OK, puts the defaults back.
        Dialog again;
        QVERIFY(again.button(762)->isChecked() && !again.button(761)->isChecked());
        QVERIFY(!again.button(766)->isChecked());
        fakes.answers.push_back(boxCancel); // Restore default chooses another computer: no reboot
        again.click(4);
        again.click(1);
        // These defaults are back even though the reboot was refused, so the program's own options
        // do not depend on the answer.
        QCOMPARE(options.keyboardMode, keyboardByPosition);
        QCOMPARE(options.keepAspectFullScreen, 1);
        QCOMPARE(options.smoothScaling, 0);
        QCOMPARE(options.showPause, 0);
    }

    void optionsCommandRunsTheDialogModally() {
        QString seen;
        // Set up before the command is triggered, because trigger() does not return while the
        // modal dialog is open. The timer fires in the dialog's own event loop, notes its name and
        // clicks button 2 to close it.
        QTimer::singleShot(0, [&seen] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                seen = dialog->objectName();
                dialog->findChild<QAbstractButton*>("ctl_2")->click();
            }
        });
        QVERIFY(menuAction(9102)->isEnabled());
        menuAction(9102)->trigger();
        // If no modal dialog had been open when the timer fired, `seen` would still be empty and
        // this would fail.
        QCOMPARE(seen, QString("vexmiroptions"));
    }
};

QTEST_MAIN(OptionsTest)
#include "options_test.moc"
