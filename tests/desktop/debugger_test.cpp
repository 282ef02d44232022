// The debugger window on the running machine: opening and closing with the pause, single steps (an
// invalid opcode among them), Step over a call, runs that stop on exec, write and read hits, Refresh with
// another video plane, RAM modification, binary files loaded into ROM and saved, and the copy of a list.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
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
#include "persist/settings.h"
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

QByteArray fileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

class DebuggerTest : public DesktopTest {
    Q_OBJECT

  private slots:
    void init() { startFromDefaults(1); }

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
        QCOMPARE(watchAddress, 0x0000); // the watch stays on the At address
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
