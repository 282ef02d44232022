// The debugger window on the running machine: opening and closing with the pause, single steps (an
// invalid opcode among them), Step over a call, runs that stop on exec, write and read hits, Refresh with
// another video plane, RAM modification, binary files loaded into ROM and saved, and the copy of a list.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTreeWidget>
#include <QtTest>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "desktop/debugger_window.h"
#include "desktop/main_window.h"
#include "desktop/menu.h"
#include "desktop/numbered_controls.h"
#include "desktop_fixture.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "machine/watch.h"
#include "persist/media_slots.h"
#include "persist/settings.h"
#include "ui/breakpoint_file.h"
#include "ui/breakpoints.h"
#include "ui/debugger.h"
#include "ui/main_services.h"

namespace {

constexpr quint32 scanF9 = 75;
constexpr int code = 0x3000; // programs run from user RAM

template <class Control> Control* control(int id) {
    return findControl<Control>(debuggerDialog, id);
}

QString field(int id) {
    QLineEdit* edit = control<QLineEdit>(id);
    return edit == nullptr ? QString("<missing %1>").arg(id) : edit->text();
}

void setField(int id, const QString& text) {
    QLineEdit* edit = control<QLineEdit>(id);
    QVERIFY(edit != nullptr);
    edit->setText(text);
}

void click(int id) {
    QAbstractButton* button = control<QAbstractButton>(id);
    QVERIFY2(button != nullptr, qPrintable(QString::number(id)));
    button->click();
}

QString line(int listId, int row) {
    QListWidget* list = control<QListWidget>(listId);
    if (list == nullptr || row >= list->count()) return QString("<no line %1>").arg(row);
    return list->item(row)->text();
}

void place(int address, const std::vector<int>& bytes) {
    for (int b : bytes)
        writeByte(address++, b);
}

// Exec with a break type (936 Go, 937 Next step, 938 Step over) and an At address.
void exec(int breakTypeButton, const QString& at = "0000") {
    control<QRadioButton>(breakTypeButton)->setChecked(true);
    setField(932, at);
    click(958);
}

// A file the binary-file dialog chooses next.
std::string chosenFile;
bool lastDialogSaves = false;
bool chooseTheFile(const FileDialogRequest& request, std::string& path) {
    fakes.boxes.push_back({"file dialog", "", BoxButtons::ok, BoxIcon::none});
    lastDialogSaves = request.saving;
    if (chosenFile.empty()) return false;
    path = chosenFile;
    return true;
}

QString treeText(int row, int column) {
    QTreeWidget* tree = control<QTreeWidget>(986);
    if (tree == nullptr || row >= tree->topLevelItemCount()) return QString("<no entry %1>").arg(row);
    return tree->topLevelItem(row)->text(column);
}

// The row of a list whose line starts with `start`; -1 when none does.
int rowStartingWith(int listId, const QString& start) {
    QListWidget* list = control<QListWidget>(listId);
    for (int row = 0; list != nullptr && row < list->count(); ++row)
        if (list->item(row)->text().startsWith(start)) return row;
    return -1;
}

// The fields of the breakpoint editor, then Add.
void addEntry(const QString& address, int kinds, const QString& condition = "", const QString& hits = "") {
    setField(987, address);
    setField(988, "");
    setField(989, condition);
    setField(990, hits);
    constexpr int kindBoxes[3] = {991, 992, 993};
    constexpr int kindBits[3] = {breakOnExecute, breakOnRead, breakOnWrite};
    for (int i = 0; i < 3; ++i)
        control<QCheckBox>(kindBoxes[i])->setChecked(kinds & kindBits[i]);
    click(994);
}

// LDA #1; then STA port A, INC $4000, INCA in a loop.
const std::vector<int> portAndCounter = {
    0x86, 0x01,       // 3000 LDA #1
    0xB7, 0xA7, 0xC0, // 3002 STA $A7C0
    0x7C, 0x40, 0x00, // 3005 INC $4000
    0x4C,             // 3008 INCA
    0x20, 0xF7,       // 3009 BRA $3002
};

QByteArray fileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

class DebuggerTest : public DesktopTest {
    Q_OBJECT

  private slots:
    // The start folder is the same for every test of the program: none finds the list of another.
    void init() {
        startFromDefaults(1);
        QFile::remove(QString::fromStdString(startFolder + breakpointFileName));
    }

    // The one test on the whole running program: the emulation runs until F9, nothing runs it while the
    // window is open, and it runs again once the window is closed; the clipboard is left alone.
    void openingPausesTheRunningMachineAndClosingLetsItRunAgain() {
        startFakedDesktop();
        QTRY_VERIFY(fakes.audioBytesQueued > 0);
        QApplication::clipboard()->setText("the user's own text");
        pressKey(Qt::Key_F9, Qt::NoModifier, scanF9);
        QVERIFY(debuggerDialog != nullptr);
        QCOMPARE(debuggerDialog->objectName(), QString("vexmirdebug"));
        QCOMPARE(debuggerDialog->windowTitle(),
                 QString(" Mise au point de VEXMIR")); // row 40, in French by default
        QCOMPARE(paused, 1);
        // The test screen is smaller than the window would like: its lists give up lines, not their
        // content, and the window fits.
        QVERIFY(debuggerDialog->height() <= debuggerDialog->screen()->availableGeometry().height());
        QVERIFY(debuggerDialog->width() <= debuggerDialog->screen()->availableGeometry().width());
        QCOMPARE(control<QListWidget>(928)->count(), 20);
        QDialog* first = debuggerDialog;
        runCommand(9203);
        QCOMPARE(debuggerDialog, first);
        // The main window's pause requests are ignored; nothing runs behind the window.
        setPause(0);
        QCOMPARE(paused, 1);
        const int queued = fakes.audioBytesQueued;
        const int pc = cpu.PC;
        QTest::qWait(60);
        QCOMPARE(fakes.audioBytesQueued, queued);
        QCOMPARE(cpu.PC, pc);
        QCOMPARE(field(915), QString::asprintf("%04x", pc));

        debuggerDialog->close();
        QVERIFY(debuggerDialog == nullptr);
        QCOMPARE(paused, 0);
        QTRY_VERIFY(fakes.audioBytesQueued > queued);
        QCOMPARE(QApplication::clipboard()->text(), QString("the user's own text"));

        // Opened while paused, closed paused.
        setPause(1);
        runCommand(9203);
        debuggerDialog->close();
        QCOMPARE(paused, 1);
    }

    // Next step runs exactly one instruction, an opcode that is no instruction as well; Step over with
    // no call at PC is one step too.
    void nextStepRunsOneInstructionAndAnInvalidOpcodeIsOne() {
        createBareWindow();
        hardReset();
        place(code, {0x18, 0x86, 0x42, 0x12}); // invalid; LDA #$42; NOP
        cpu.PC = code;
        cpu.CC = ccI | ccF;
        runCommand(9203);
        QCOMPARE(field(915), QString("3000"));
        QVERIFY(line(928, 0).startsWith("3000 18"));
        QVERIFY(control<QRadioButton>(937)->isChecked());
        click(958);
        QCOMPARE(field(915), QString("3001"));
        QVERIFY(line(928, 0).startsWith("3001 8642       LDA    #$42"));
        exec(938);
        QCOMPARE(field(915), QString("3003"));
        QCOMPARE(field(916), QString("42"));
        QVERIFY(!debugger.running);
        // Edited registers go into the processor with Modify, and Restore shows them again.
        setField(916, "7");
        setField(915, "3001");
        click(920);
        QCOMPARE(cpu.A, 0x07);
        QCOMPARE(cpu.PC, 0x3001);
        setField(911, "beef");
        click(921);
        QCOMPARE(field(911), QString::asprintf("%04x", cpu.X));
    }

    // Step over a BSR runs the subroutine and stops after the call, with no box checked.
    void stepOverRunsTheCallToItsReturn() {
        createBareWindow();
        hardReset();
        place(code, {0x10, 0xCE, 0x2F, 0x00, 0x8D, 0x0B, 0x12}); // LDS #$2F00; BSR $3011; NOP
        place(0x3011, {0x86, 0x01, 0xB7, 0x40, 0x00, 0x39});     // LDA #1; STA $4000; RTS
        cpu.PC = code;
        cpu.CC = ccI | ccF;
        runCommand(9203);
        click(958);
        QCOMPARE(field(915), QString("3004"));
        QCOMPARE(debugger.stepOverAddress, 0x3006);
        exec(938);
        QTRY_COMPARE(field(915), QString("3006"));
        QVERIFY(!debugger.running);
        QVERIFY(line(928, 0).startsWith("3006 12"));
        QCOMPARE(peekByte(0x4000), 1);
        QCOMPARE(breakpoints[0].first, 0x0000); // the watch stays on the At address
        QVERIFY(!memoryWatched);                // and nothing is watched once the run is over
    }

    // Go stops where the boxes say: PC at the At address with Exec, a write with Write (at the store,
    // listed first). With Read alone an INC, which reads and writes, does not stop the run; an LDA does.
    void runsStopOnTheirHits() {
        createBareWindow();
        hardReset();
        place(code, {0x4C, 0xB7, 0x40, 0x00, 0x20, 0xFA}); // INCA; STA $4000; BRA $3000
        cpu.PC = code;
        cpu.CC = ccI | ccF;
        runCommand(9203);
        click(933); // Exec
        exec(936, "3004");
        QTRY_COMPARE(field(915), QString("3004"));
        QVERIFY(line(928, 0).startsWith("3004 20FA"));
        QCOMPARE(cpu.A, 1);

        click(933);
        click(935); // Write
        exec(936, "4000");
        QTRY_VERIFY(!debugger.running);
        QVERIFY(line(928, 0).startsWith("3001 B74000     STA    $4000"));
        QCOMPARE(field(915), QString("3004")); // the registers as the store left them
        QCOMPARE(peekByte(0x4000), 2);

        place(code, {0x7C, 0x40, 0x00, 0x20, 0xFB}); // INC $4000; BRA $3000
        cpu.PC = code;
        click(935);
        click(934); // Read
        exec(936, "4000");
        QTest::qWait(350);
        QVERIFY(debugger.running);
        QVERIFY(peekByte(0x4000) != 2);
        click(959); // Stop
        QVERIFY(!debugger.running);
        place(code, {0xB6, 0x40, 0x00}); // LDA $4000 in place of the INC
        exec(936, "4000");
        QTRY_VERIFY(!debugger.running);
        QVERIFY(line(928, 0).startsWith("3000 B64000"));
    }

    // Refresh with Video ram 1 shows the form plane at 0x0000 and leaves the machine on its plane; Modify
    // writes the byte and moves on.
    void refreshShowsAnotherPlaneAndModifyWritesTheByte() {
        createBareWindow();
        hardReset();
        ram[colourPlaneOffset + 0x10] = 0xC1;
        ram[formPlaneOffset + 0x10] = 0xF1;
        runCommand(9203);
        setField(944, "0010");
        setField(978, "1");
        click(947);
        QCOMPARE(field(946), QString("f1"));
        QVERIFY(line(942, 0).startsWith("0010 f1"));
        QCOMPARE(planeSelect, 0);
        QCOMPARE(field(968), QString("0000"));
        setField(978, "0");
        click(947);
        QCOMPARE(field(946), QString("c1"));

        setField(944, "2100");
        setField(946, "5a");
        click(948);
        QCOMPARE(peekByte(0x2100), 0x5A);
        QCOMPARE(field(944), QString("2101"));
        QCOMPARE(dumpAddress, 0x2101);
    }

    // Load writes into the ROM area, which Modify cannot; a file shorter than the range fills its length,
    // a longer one only the range.
    void loadWritesIntoTheRomArea() {
        createBareWindow();
        hardReset();
        host.runFileDialog = chooseTheFile;
        chosenFile = folder.path() + "three.bin";
        QFile file(QString::fromStdString(chosenFile));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x11\x22\x33", 3);
        file.close();
        const int after = peekByte(0xF003);
        runCommand(9203);
        setField(954, "f000");
        setField(955, "f0ff");
        click(952);
        QVERIFY(!lastDialogSaves); // a file to read is chosen in an open dialog
        QCOMPARE(peekByte(0xF000), 0x11);
        QCOMPARE(peekByte(0xF002), 0x33);
        QCOMPARE(peekByte(0xF003), after);
        QCOMPARE(romWriteEnable, 0);
        QCOMPARE(field(946), QString::asprintf("%02x", peekByte(dumpAddress)));

        setField(944, "f000");
        setField(946, "99");
        click(948);
        QCOMPARE(peekByte(0xF000), 0x11);

        setField(954, "f010");
        setField(955, "f011");
        const int third = peekByte(0xF012);
        click(952);
        QCOMPARE(peekByte(0xF011), 0x22);
        QCOMPARE(peekByte(0xF012), third);
    }

    // Save writes end - start + 1 bytes as memory holds them, asks before replacing a file, and refuses a
    // range that ends before it starts without asking for a file.
    // The binary Save asks for its file with a save dialog, which asks itself before a file is replaced.
    void saveWritesTheRangeThroughASaveDialog() {
        createBareWindow();
        hardReset();
        host.runFileDialog = chooseTheFile;
        for (int i = 0; i < 256; ++i)
            writeByte(0x2000 + i, i ^ 0x5A);
        chosenFile = folder.path() + "ram.bin";
        runCommand(9203);
        setField(954, "2000");
        setField(955, "20ff");
        click(951);
        QVERIFY(lastDialogSaves);
        const QByteArray saved = fileBytes(chosenFile);
        QCOMPARE(saved.size(), 256);
        for (int i = 0; i < 256; ++i)
            QCOMPARE(uint8_t(saved[i]), uint8_t(i ^ 0x5A));

        // The file exists: the user agreed in the dialog to replace it, nothing asks a second time.
        fakes.boxes.clear();
        setField(955, "2001");
        click(951);
        QCOMPARE(int(fakes.boxes.size()), 1);
        QCOMPARE(fileBytes(chosenFile).size(), 2);
        // Cancelled in the dialog (also by No to its question): nothing is written.
        const std::string kept = chosenFile;
        chosenFile.clear();
        setField(955, "20ff");
        click(951);
        QCOMPARE(fileBytes(kept).size(), 2);
        chosenFile = kept;
        setField(955, "2001");

        fakes.boxes.clear();
        setField(954, "2002");
        click(951);
        QCOMPARE(int(fakes.boxes.size()), 1); // the refusal, no file dialog
        QVERIFY(fakes.boxes[0].text.find("end address is below") != std::string::npos);
        QCOMPARE(fileBytes(chosenFile).size(), 2);
    }

    // Two breakpoints and a watchpoint with a condition, set from the window on a running program: each
    // run stops where the list says, the entry that stopped it is marked and told, a hit count holds the
    // first hits back, switching an entry off lets the run pass it, and the list comes back when the
    // window opens again.
    void theBreakpointListStopsTheRunWhereItSays() {
        createBareWindow();
        hardReset();
        place(code, portAndCounter);
        writeByte(0x4000, 0);
        cpu.PC = code;
        cpu.CC = ccI | ccF;
        runCommand(9203);
        QTreeWidget* tree = control<QTreeWidget>(986);
        QVERIFY(tree != nullptr);
        QCOMPARE(tree->topLevelItemCount(), 1); // the At address
        QCOMPARE(treeText(0, 0).trimmed(), QString("At"));
        addEntry("3008", breakOnExecute, "", "3");
        addEntry("3009", breakOnExecute, "A == 5");
        addEntry("4000", breakOnWrite, "[$4000] == 2");
        QCOMPARE(tree->topLevelItemCount(), 4);
        QCOMPARE(treeText(1, 1), QString("3008"));
        QCOMPARE(treeText(1, 2), QString("x"));
        QCOMPARE(treeText(1, 4), QString("0/3"));
        QCOMPARE(treeText(2, 3), QString("A == $05"));
        QCOMPARE(treeText(3, 2), QString("w"));
        QCOMPARE(treeText(3, 3), QString("[$4000] == $02"));

        exec(936); // Go
        QTRY_VERIFY(!debugger.running);
        QVERIFY(line(928, 0).startsWith("3005 7C4000     INC    $4000")); // the instruction that wrote
        QCOMPARE(peekByte(0x4000), 2);
        QCOMPARE(treeText(3, 0), QString("> 3"));
        QVERIFY(control<QLabel>(999)->text().contains("Stopped by w 4000: [$4000] == $02"));
        // The INC left PC on 3008 too: that is the breakpoint's second hit, counted though it holds back.
        QCOMPARE(treeText(1, 4), QString("2/3"));

        exec(936); // the third time at 3008
        QTRY_VERIFY(!debugger.running);
        QCOMPARE(field(915), QString("3008"));
        QCOMPARE(treeText(1, 0), QString("> 1"));
        QCOMPARE(treeText(1, 4), QString("3/3"));
        QCOMPARE(treeText(3, 0), QString("  3"));

        tree->topLevelItem(1)->setCheckState(0, Qt::Unchecked); // the first breakpoint off
        QVERIFY(!breakpoints[1].enabled);
        exec(936);
        QTRY_VERIFY(!debugger.running);
        QCOMPARE(field(915), QString("3009"));
        QCOMPARE(field(916), QString("05"));
        QCOMPARE(treeText(2, 0), QString("> 2"));
        // The last instructions led there.
        QListWidget* last = control<QListWidget>(1001);
        QVERIFY(last != nullptr && last->count() > 3);
        QVERIFY(last->item(last->count() - 1)->text().startsWith("3008 4C         INCA"));

        // A bad condition is told and changes nothing.
        tree->setCurrentItem(tree->topLevelItem(2));
        QCOMPARE(field(989), QString("A == $05"));
        setField(989, "A == $100");
        click(995); // Change
        QVERIFY(control<QLabel>(999)->text().endsWith("\n\"$100\" does not fit in A"));
        QCOMPARE(field(989), QString("A == $100")); // the fields keep what was typed
        QCOMPARE(treeText(2, 3), QString("A == $05"));
        // Remove, which the first entry does not allow.
        tree->setCurrentItem(tree->topLevelItem(0));
        QVERIFY(!control<QPushButton>(996)->isEnabled());
        tree->setCurrentItem(tree->topLevelItem(3));
        click(996);
        QCOMPARE(tree->topLevelItemCount(), 3);

        debuggerDialog->close();
        runCommand(9203);
        tree = control<QTreeWidget>(986);
        QCOMPARE(tree->topLevelItemCount(), 3);
        QCOMPARE(tree->topLevelItem(1)->checkState(0), Qt::Unchecked);
        QCOMPARE(treeText(1, 4), QString("0/3")); // counted afresh
        QCOMPARE(treeText(2, 3), QString("A == $05"));
    }

    // The Exec, Read and Write boxes are the first entry of the list, both ways.
    void theBoxesAreTheFirstEntry() {
        createBareWindow();
        hardReset();
        runCommand(9203);
        click(935); // Write
        QCOMPARE(treeText(0, 2), QString("w"));
        QTreeWidget* tree = control<QTreeWidget>(986);
        tree->setCurrentItem(tree->topLevelItem(0));
        QVERIFY(!control<QLineEdit>(988)->isEnabled()); // no range for the At address
        setField(987, "2100");
        control<QCheckBox>(991)->setChecked(true);
        click(995);
        QCOMPARE(field(932), QString("2100"));
        QVERIFY(control<QCheckBox>(933)->isChecked());
        QVERIFY(control<QCheckBox>(935)->isChecked());
        QCOMPARE(treeText(0, 1), QString("2100"));
    }

    // Symbols from the Symbols button: names in the listings, the dump and the registers' group, and
    // accepted in the address fields.
    void symbolsNameTheListingsAndTheFields() {
        createBareWindow();
        hardReset();
        place(code, portAndCounter);
        cpu.PC = code;
        cpu.CC = ccI | ccF;
        const std::string symbolFile = folder.path() + "prog.sym";
        QFile file(QString::fromStdString(symbolFile));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("START = $3000\nLOOP = $3002\nCOUNT = $4000\n");
        file.close();
        runCommand(9203);
        QScrollArea* scroller = debuggerDialog->findChild<QScrollArea*>();
        const int contentHeight = scroller->widget()->height();
        fakes.fileAnswers.push_back(symbolFile);
        click(997);
        QVERIFY(control<QLabel>(999)->text().endsWith("prog.sym: 3 symbols"));
        QTest::qWait(20);
        QCOMPARE(scroller->widget()->height(), contentHeight); // the message keeps the fitted window
        QCOMPARE(line(928, 0), QString("     START:"));
        QVERIFY(line(928, rowStartingWith(928, "3005")).startsWith("3005 7C4000     INC    COUNT"));
        QCOMPARE(control<QLabel>(1002)->text(), QString("PC=START"));
        setField(944, "count");
        click(947);
        QVERIFY(line(942, 0).startsWith("4000 "));
        QVERIFY(line(942, 0).endsWith("  COUNT"));
        // The At field takes a name; Exec stops at it.
        click(933);
        exec(936, "LOOP");
        QTRY_VERIFY(!debugger.running);
        QCOMPARE(field(915), QString("3002"));
        QCOMPARE(field(932), QString("3002"));
        QCOMPARE(treeText(0, 1), QString("3002 LOOP"));
    }

    // Run to cursor goes to the line chosen last, in the PC listing or in the Address list; the trace
    // button writes each step, and the steps are the last instructions.
    void runToCursorAndTheTrace() {
        createBareWindow();
        hardReset();
        place(code, portAndCounter);
        cpu.PC = code;
        cpu.CC = ccI | ccF;
        runCommand(9203);
        const std::string tracePath = folder.path() + "trace.txt";
        fakes.fileAnswers.push_back(tracePath);
        click(998);
        QVERIFY(control<QPushButton>(998)->isChecked());
        control<QListWidget>(928)->setCurrentRow(rowStartingWith(928, "3008"));
        exec(983);
        QTRY_VERIFY(!debugger.running);
        QCOMPARE(field(915), QString("3008"));
        setField(944, "3002");
        click(947);
        control<QListWidget>(941)->setCurrentRow(1);
        exec(983);
        QTRY_VERIFY(!debugger.running);
        QCOMPARE(field(915), QString("3005"));
        click(998);
        QVERIFY(!control<QPushButton>(998)->isChecked());
        const QList<QByteArray> lines = fileBytes(tracePath).split('\n');
        // LDA, STA, INC; INCA, BRA, STA: six steps, each a line (and the empty end).
        QCOMPARE(lines.size(), 7);
        QVERIFY(lines[0].startsWith("3000 8601       LDA    #$01"));
        QVERIFY(lines[5].startsWith("3002 B7A7C0     STA    $A7C0"));
        QCOMPARE(control<QListWidget>(1001)->count(), 6);
    }

    // A double-click asks whether the right column goes too: No copies the lines cut, in list order,
    // each followed by CR LF; Cancel copies nothing.
    void doubleClickCopiesTheSelectedLines() {
        createBareWindow();
        hardReset();
        place(code, {0x86, 0x42, 0x8D, 0x0E});
        cpu.PC = code;
        runCommand(9203);
        QListWidget* pcList = control<QListWidget>(928);
        const QString first = line(928, 0), second = line(928, 1);
        pcList->item(1)->setSelected(true);
        QApplication::clipboard()->setText("before");
        fakes.answers = {boxCancel, boxNo, boxYes};
        emit pcList->itemDoubleClicked(pcList->item(0));
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        QCOMPARE(fakes.boxes.back().text, std::string("Including right column ?"));
        QCOMPARE(fakes.boxes.back().caption, std::string("Copy to clipboard"));
        QCOMPARE(fakes.boxes.back().buttons, BoxButtons::yesNoCancel);
        emit pcList->itemDoubleClicked(pcList->item(0));
        QCOMPARE(QApplication::clipboard()->text(), first.left(42) + "\r\n" + second.left(42) + "\r\n");
        QCOMPARE(first.left(42), QString("3000 8642       LDA    #$42               "));
        emit pcList->itemDoubleClicked(pcList->item(0));
        QCOMPARE(QApplication::clipboard()->text(), first + "\r\n" + second + "\r\n");
    }
};

QTEST_MAIN(DebuggerTest)
#include "debugger_test.moc"
