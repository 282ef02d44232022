#include "desktop/debugger_window.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "cpu/cpu6809.h"
#include "desktop/breakpoint_panel.h"
#include "desktop/main_window.h"
#include "desktop/numbered_controls.h"
#include "desktop/qt_texts.h"
#include "desktop/tool_windows.h"
#include "host/host.h"
#include "persist/settings.h"
#include "ui/breakpoint_list.h"
#include "ui/breakpoints.h"
#include "ui/debugger.h"
#include "ui/message_table.h"
#include "ui/symbols.h"
#include "video/renderer.h"

// Null while there is no window. It is reset together with controls, and both ending handlers test
// it before they do anything.
QDialog* debuggerDialog = nullptr;

namespace {

constexpr int rowCaption = 40, rowRegisters = 41, rowModifyRegisters = 42, rowRestore = 43, rowHardware = 45,
              rowPcListing = 46, rowExecution = 47, rowStop = 48, rowExec = 49, rowBreakType = 50, rowAt = 51,
              rowGo = 52, rowNextStep = 53, rowStepOver = 54, rowAddressGroup = 55, rowAddress = 56,
              rowValue = 57, rowRefresh = 58, rowModifyMemory = 59, rowDoubleClick = 60, rowVideo = 62,
              rowLine = 63, rowColumn = 64, rowPage = 65, rowPageSwitches = 66, rowFirstSwitch = 67,
              rowBinaryFile = 73, rowAddresses = 74, rowCopyCaption = 103, rowCopyQuestion = 104,
              rowLastInstructions = 449, rowRunToCursor = 450, rowStepOut = 451;

constexpr int runTimerMs = 100;
constexpr int hardwareListLines = 4;
// Characters of the lines: a disassembly line with its two-count cycles, a dump line.
constexpr int disassemblyColumns = 46, dumpColumns = 70;
constexpr int listScrollBarRoom = 28;
constexpr int listFontPixels = 14;
constexpr int addressListLines = 12;
constexpr int lastInstructionRows = 6;
constexpr int traceColumns = 96; // a trace line with its registers
// What a listing keeps on the shortest screen.
constexpr int fewestListLines = 4;

// The register fields 911..919 and their labels.
const char* const registerLabels[registerFieldCount] = {"X", "Y", "S", "U", "PC", "A", "B", "DP", "CC"};

struct Controls {
    QLineEdit* registers[registerFieldCount] = {}; // 911..919
    QLineEdit* line = nullptr;                     // 962
    QLineEdit* column = nullptr;                   // 964
    QLineEdit* page = nullptr;                     // 968
    QListWidget* hardware = nullptr;               // 926
    QListWidget* pcList = nullptr;                 // 928
    QLabel* registerNames = nullptr;               // 1002
    QLineEdit* at = nullptr;                       // 932
    QCheckBox* breakOn[3] = {};                    // 933 Exec, 934 Read, 935 Write
    QRadioButton* breakTypes[breakTypeCount] = {}; // 936 Go, 937 Next step, 938 Step over, 983 Run to
                                                   // cursor, 984 Step out
    QListWidget* lastInstructions = nullptr;       // 1001
    QListWidget* cursorList = nullptr;             // 928 or 941: the one whose line was chosen last
    bool filling = false;                          // a list is being filled by the program
    QListWidget* disassembly = nullptr;            // 941
    QListWidget* dump = nullptr;                   // 942
    QLineEdit* address = nullptr;                  // 944
    QLineEdit* value = nullptr;                    // 946
    QLineEdit* switches[pageSwitchCount] = {};     // 972, 974, ..., 982
    QLineEdit* rangeStart = nullptr;               // 954
    QLineEdit* rangeEnd = nullptr;                 // 955
    QTimer* runTimer = nullptr;
    QScrollArea* scroller = nullptr; // holds all the others
};
Controls controls;

QString rowText(int row) {
    return qtText(msg(row));
}

QPushButton* addButton(int id, QWidget* parent, int row) {
    return makeButton(id, parent, rowText(row));
}

// A hexadecimal field of `digits` characters at most, or a decimal one; read-only fields show only.
QLineEdit* addField(int id, QWidget* parent, int digits, bool readOnly = false) {
    QLineEdit* edit = makeControl<QLineEdit>(id, parent);
    edit->setMaxLength(digits);
    edit->setReadOnly(readOnly);
    // Room for two characters more than the limit, and 8 pixels for the frame: with digits 9
    // pixels wide, a four-digit address gets 6 * 9 + 8 = 62 pixels.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance('0') * (digits + 2) + 8);
    return edit;
}

// The list's height for `lines`. Before the window is first shown its layouts do not hear of the change by
// themselves: each one up to the window is told.
void showLines(QListWidget* list, int lines) {
    // With a font 17 pixels high, 12 lines ask for 12 * 17 + 28 = 232 pixels.
    list->setMinimumHeight(list->fontMetrics().height() * lines + listScrollBarRoom);
    // Layouts cache their sizes, so fitToScreen would measure the old height if one on the way up
    // were left out. The walk ends at the list's own window and does not reach the window's
    // parent.
    for (QWidget* widget = list; widget != nullptr; widget = widget->parentWidget()) {
        widget->updateGeometry();
        if (QLayout* layout = widget->layout()) layout->invalidate();
        if (widget->isWindow()) break;
    }
}

// A list in the fixed font, tall enough for `visibleLines` and wide enough for lines of `columns`
// characters.
QListWidget* addList(int id, QWidget* parent, QAbstractItemView::SelectionMode selection, int visibleLines,
                     int columns) {
    QListWidget* list = numbered(new QListWidget(parent), id);
    QFont font = fixedPitchFont();
    font.setPixelSize(listFontPixels);
    list->setFont(font);
    list->setSelectionMode(selection);
    list->setUniformItemSizes(true);
    showLines(list, visibleLines);
    // A list without selection keeps exactly this height; the others may grow with the window.
    if (selection == QAbstractItemView::NoSelection) list->setMaximumHeight(list->minimumHeight());
    list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QString(columns, '0')) + listScrollBarRoom);
    return list;
}

// The lines shown with their tabs as single spaces: in a fixed font the columns of a dump line up.
void fill(QListWidget* list, const std::vector<std::string>& lines) {
    controls.filling = true;
    list->clear();
    for (const std::string& line : lines) {
        QString text = qtText(line);
        text.replace('\t', ' ');
        list->addItem(text);
    }
    if (list->count() > 0 && list->selectionMode() != QAbstractItemView::NoSelection) list->setCurrentRow(0);
    controls.filling = false;
}

// The address of the line chosen in the list the user chose a line in last (the PC listing at first).
int cursorAddress() {
    QListWidget* list = controls.cursorList ? controls.cursorList : controls.pcList;
    std::vector<std::string> lines;
    for (int row = 0; row < list->count(); ++row)
        lines.push_back(utf8Text(list->item(row)->text()));
    return lineAddress(lines, std::max(0, list->currentRow()));
}

std::string fieldText(const QLineEdit* edit) {
    return utf8Text(edit->text());
}

int hexIn(const QLineEdit* edit) {
    return hexFieldValue(fieldText(edit));
}

// An address field: a symbol's name, or hexadecimal.
int addressIn(const QLineEdit* edit) {
    return fieldAddress(fieldText(edit));
}

void showRegisters() {
    const RegisterTexts texts = registerTexts();
    for (int i = 0; i < registerFieldCount; ++i)
        controls.registers[i]->setText(qtText(texts[i]));
    fill(controls.hardware, hardwareRegisterLines());
    const VideoTexts video = videoTexts();
    controls.line->setText(qtText(video.line));
    controls.column->setText(qtText(video.column));
    controls.page->setText(qtText(video.page));
    controls.registerNames->setText(qtText(registerNamesText()));
}

void showPageSwitches(const PageSwitchTexts& texts) {
    for (int i = 0; i < pageSwitchCount; ++i)
        controls.switches[i]->setText(qtText(texts[i]));
}

// Also the handler of the Restore button: edits are undone by showing the machine's own values
// again. Each timer tick calls it too, so edits typed during a run do not last.
void showMachine() {
    showRegisters();
    showPageSwitches(pageSwitchTexts());
}

void showPcListing(int start) {
    fill(controls.pcList, pcListing(start));
}

void showAtAndBreakType() {
    controls.at->setText(QString::asprintf("%04x", debugAtAddress & 0xFFFF));
    controls.breakTypes[debugger.breakType - breakGo]->setChecked(true);
    constexpr int kinds[3] = {breakOnExecute, breakOnRead, breakOnWrite};
    for (int i = 0; i < 3; ++i)
        controls.breakOn[i]->setChecked(breakpoints[0].kinds & kinds[i]);
}

void showLastInstructions() {
    fill(controls.lastInstructions, lastInstructionLines());
    controls.lastInstructions->scrollToBottom();
}

// After a step or at the end of a run: the machine, the listing from `start`, what led there, the list.
void showStop(int start) {
    showMachine();
    showPcListing(start);
    showLastInstructions();
    showBreakpointPanel();
}

void showBinaryRange() {
    controls.rangeStart->setText(QString::asprintf("%04x", binaryRangeStart & 0xFFFF));
    controls.rangeEnd->setText(QString::asprintf("%04x", binaryRangeEnd & 0xFFFF));
}

// Refresh from dumpAddress, with the page switches the fields show.
void refreshFromDumpAddress() {
    PageSwitchTexts switches;
    for (int i = 0; i < pageSwitchCount; ++i)
        switches[i] = fieldText(controls.switches[i]);
    // The switches go in as typed, and every field is then rewritten from the answer, so the
    // window shows what refreshTexts made of them rather than what the user typed.
    const RefreshTexts texts = refreshTexts(switches);
    controls.value->setText(qtText(texts.value));
    controls.address->setText(qtText(texts.address));
    showPageSwitches(texts.switches);
    controls.rangeStart->setText(qtText(texts.rangeStart));
    controls.rangeEnd->setText(qtText(texts.rangeEnd));
    fill(controls.disassembly, texts.disassembly);
    fill(controls.dump, texts.dump);
}

void refresh() {
    dumpAddress = addressIn(controls.address) & 0xFFFF;
    refreshFromDumpAddress();
}

void modifyRegisters() {
    RegisterTexts texts;
    for (int i = 0; i < registerFieldCount; ++i)
        texts[i] = fieldText(controls.registers[i]);
    // All nine fields are stored together, then read back, so the window shows what the machine
    // holds afterwards. The listing follows because PC may be among the changes.
    storeRegisterTexts(texts);
    showMachine();
    showPcListing(cpu.PC);
}

void modifyRam() {
    dumpAddress = addressIn(controls.address) & 0xFFFF;
    modifyMemory(hexIn(controls.value));
    renderWholeFrame(); // the byte may be on the screen
    showMachine();
    refreshFromDumpAddress();
}

void stopTimer() {
    controls.runTimer->stop();
}

void runTimerTick() {
    const int stoppedAt = runTick();
    if (stoppedAt >= 0) {
        stopTimer();
        showStop(stoppedAt);
        return;
    }
    showMachine();
}

int chosenBreakType() {
    for (int i = 0; i < breakTypeCount; ++i)
        if (controls.breakTypes[i]->isChecked()) return breakGo + i;
    return breakNextStep;
}

void exec() {
    stopTimer();
    execute(chosenBreakType(), addressIn(controls.at), cursorAddress());
    showAtAndBreakType();
    showChangedBreakpoint(0); // the At address may have moved
    if (debugger.running) {
        showPcListing(cpu.PC);
        showBreakpointPanel();
        controls.runTimer->start(runTimerMs);
        return;
    }
    showStop(cpu.PC);
}

void stop() {
    stopTimer();
    stopRun();
    showStop(cpu.PC);
}

// The fields where an address is typed take a symbol's name once symbols are loaded.
void allowNames() {
    if (symbols.symbols.empty()) return;
    for (QLineEdit* edit : {controls.at, controls.address, controls.rangeStart, controls.rangeEnd})
        edit->setMaxLength(64);
    for (int i = 0; i < registerFieldCount; ++i)
        if (registerFieldWidth(i) == 4) controls.registers[i]->setMaxLength(64);
}

// New symbols: every listing and field that shows names, again.
void symbolsChanged() {
    allowNames();
    showMachine();
    showPcListing(cpu.PC);
    refreshFromDumpAddress();
    showLastInstructions();
}

// The first entry was changed in the list: the At field and the boxes show it.
void atChanged() {
    showAtAndBreakType();
}

void takeBinaryRange() {
    binaryRangeStart = addressIn(controls.rangeStart) & 0xFFFF;
    binaryRangeEnd = addressIn(controls.rangeEnd) & 0xFFFF;
    showBinaryRange();
}

void loadBinary() {
    takeBinaryRange();
    // When nothing was loaded, the machine's state on the window stays as it is; only the range
    // fields were rewritten. After a load the screen, the registers and the memory lists are all
    // shown anew, since the bytes may concern each of them.
    if (!loadBinaryFile()) return;
    renderWholeFrame();
    showMachine();
    refreshFromDumpAddress();
}

void saveBinary() {
    takeBinaryRange();
    saveBinaryFile();
}

// Double-click in a list: its selected lines, in list order, with or without their right column.
void copySelection(QListWidget* list) {
    const BoxAnswer answer =
        host.messageBox(msg(rowCopyQuestion), msg(rowCopyCaption), BoxButtons::yesNoCancel, BoxIcon::warning);
    // Yes and No both copy and differ only in the flag given to clipboardTextOf. Any other answer,
    // such as Cancel or a closed box, leaves the clipboard untouched.
    if (answer != boxYes && answer != boxNo) return;
    std::vector<std::string> lines;
    // Going through the rows keeps the order of the list, whatever order the user selected them
    // in. The text taken is the one on show, where fill has already turned tabs into spaces.
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected()) lines.push_back(utf8Text(list->item(row)->text()));
    QApplication::clipboard()->setText(qtText(clipboardTextOf(lines, answer == boxYes)));
}

QGroupBox* registersGroup(QWidget* parent) {
    QGroupBox* group = makeControl<QGroupBox>(910, parent, rowText(rowRegisters));
    QGridLayout* grid = new QGridLayout(group);
    // PC, A, B, DP, CC on the first line, X, Y, S, U on the second.
    constexpr int order[registerFieldCount] = {fieldPC, fieldA, fieldB, fieldDP, fieldCC,
                                               fieldX,  fieldY, fieldS, fieldU};
    for (int n = 0; n < registerFieldCount; ++n) {
        const int field = order[n];
        const int line = n < 5 ? 0 : 1, column = 2 * (n < 5 ? n : n - 5);
        QLineEdit* edit = addField(911 + field, group, registerFieldWidth(field));
        QObject::connect(edit, &QLineEdit::returnPressed, modifyRegisters);
        controls.registers[field] = edit;
        grid->addWidget(new QLabel(registerLabels[field], group), line, column, Qt::AlignRight);
        grid->addWidget(edit, line, column + 1);
    }
    QPushButton* modify = addButton(920, group, rowModifyRegisters);
    QPushButton* restore = addButton(921, group, rowRestore);
    QObject::connect(modify, &QPushButton::clicked, modifyRegisters);
    QObject::connect(restore, &QPushButton::clicked, showMachine);
    grid->setColumnStretch(10, 1);
    grid->addWidget(modify, 0, 11);
    grid->addWidget(restore, 1, 11);
    controls.registerNames = numbered(new QLabel(group), 1002);
    controls.registerNames->setTextInteractionFlags(Qt::TextSelectableByMouse);
    controls.registerNames->setMinimumHeight(controls.registerNames->fontMetrics().lineSpacing());
    grid->addWidget(controls.registerNames, 2, 0, 1, 11);
    return group;
}

QGroupBox* videoGroup(QWidget* parent) {
    QGroupBox* group = makeControl<QGroupBox>(960, parent, rowText(rowVideo));
    QGridLayout* grid = new QGridLayout(group);
    controls.line = addField(962, group, 3, true);
    controls.column = addField(964, group, 3, true);
    controls.page = addField(968, group, 4, true);
    grid->addWidget(makeControl<QLabel>(961, group, rowText(rowLine)), 0, 0);
    grid->addWidget(controls.line, 0, 1);
    grid->addWidget(new QLabel("/312", group), 0, 2);
    grid->addWidget(makeControl<QLabel>(963, group, rowText(rowColumn)), 1, 0);
    grid->addWidget(controls.column, 1, 1);
    grid->addWidget(new QLabel("/64", group), 1, 2);
    grid->addWidget(makeControl<QLabel>(967, group, rowText(rowPage)), 2, 0);
    grid->addWidget(controls.page, 2, 1);
    return group;
}

QGroupBox* executionGroup(QWidget* parent) {
    QGroupBox* group = makeControl<QGroupBox>(930, parent, rowText(rowExecution));
    QGridLayout* grid = new QGridLayout(group);
    grid->addWidget(makeControl<QLabel>(931, group, rowText(rowBreakType)), 0, 0);
    constexpr int typeRows[breakTypeCount] = {rowGo, rowNextStep, rowStepOver, rowRunToCursor, rowStepOut};
    constexpr int typeIds[breakTypeCount] = {936, 937, 938, 983, 984};
    for (int i = 0; i < breakTypeCount; ++i) {
        controls.breakTypes[i] = makeControl<QRadioButton>(typeIds[i], group, rowText(typeRows[i]));
        grid->addWidget(controls.breakTypes[i], i + 1, 0);
    }
    grid->addWidget(makeControl<QLabel>(939, group, rowText(rowAt)), 0, 1, Qt::AlignRight);
    controls.at = addField(932, group, 4);
    grid->addWidget(controls.at, 0, 2);
    // The boxes are the kinds of the breakpoint list's first entry.
    constexpr const char* breakNames[3] = {"Exec", "Read", "Write"};
    constexpr int breakKinds[3] = {breakOnExecute, breakOnRead, breakOnWrite};
    for (int i = 0; i < 3; ++i) {
        controls.breakOn[i] = makeControl<QCheckBox>(933 + i, group, breakNames[i]);
        QObject::connect(controls.breakOn[i], &QCheckBox::toggled, [kind = breakKinds[i]](bool on) {
            const int kinds = breakpoints[0].kinds;
            if (((kinds & kind) != 0) == on) return;
            setAtKinds(on ? kinds | kind : kinds & ~kind);
            showChangedBreakpoint(0);
        });
        grid->addWidget(controls.breakOn[i], i + 1, 1, 1, 2);
    }
    QPushButton* execButton = addButton(958, group, rowExec);
    QPushButton* stopButton = addButton(959, group, rowStop);
    QObject::connect(execButton, &QPushButton::clicked, exec);
    QObject::connect(stopButton, &QPushButton::clicked, stop);
    QObject::connect(controls.at, &QLineEdit::returnPressed, exec);
    grid->addWidget(execButton, 1, 3);
    grid->addWidget(stopButton, 2, 3);
    return group;
}

// list is a reference to the caller's pointer, so passing a member of controls is what makes the
// new list known to the other functions.
QGroupBox* listGroup(int groupId, int row, int listId, QListWidget*& list,
                     QAbstractItemView::SelectionMode selection, int visibleLines, int columns,
                     QWidget* parent) {
    QGroupBox* group = makeControl<QGroupBox>(groupId, parent, rowText(row));
    QVBoxLayout* layout = new QVBoxLayout(group);
    list = addList(listId, group, selection, visibleLines, columns);
    layout->addWidget(list);
    return group;
}

// Address and Value, Refresh and Modify, beside the two lists.
QWidget* memoryControls(QWidget* parent) {
    QWidget* panel = new QWidget(parent);
    QGridLayout* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    controls.address = addField(944, panel, 4);
    controls.value = addField(946, panel, 2);
    grid->addWidget(makeControl<QLabel>(943, panel, rowText(rowAddress)), 0, 0);
    grid->addWidget(controls.address, 0, 1);
    grid->addWidget(makeControl<QLabel>(945, panel, rowText(rowValue)), 1, 0);
    grid->addWidget(controls.value, 1, 1);
    QPushButton* refreshButton = addButton(947, panel, rowRefresh);
    QPushButton* modifyButton = addButton(948, panel, rowModifyMemory);
    QObject::connect(refreshButton, &QPushButton::clicked, refresh);
    QObject::connect(modifyButton, &QPushButton::clicked, modifyRam);
    QObject::connect(controls.address, &QLineEdit::returnPressed, refresh);
    // Return refreshes from this field too and replaces the typed value. In this panel only the
    // Modify button writes to memory.
    QObject::connect(controls.value, &QLineEdit::returnPressed, refresh);
    grid->addWidget(refreshButton, 2, 0, 1, 2);
    grid->addWidget(modifyButton, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    return panel;
}

// The page switches Refresh applies, in two columns, and the binary files beside them.
QWidget* switchesAndFiles(QWidget* parent) {
    QWidget* panel = new QWidget(parent);
    QGridLayout* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(makeControl<QLabel>(949, panel, rowText(rowPageSwitches)), 0, 0, 1, 4);
    for (int i = 0; i < pageSwitchCount; ++i) {
        const int line = 1 + i % 3, column = 2 * (i / 3);
        grid->addWidget(makeControl<QLabel>(971 + 2 * i, panel, rowText(rowFirstSwitch + i)), line, column);
        controls.switches[i] = addField(972 + 2 * i, panel, 1);
        grid->addWidget(controls.switches[i], line, column + 1);
    }
    // The switches use columns 0 to 3 and the file controls start at 5; the empty column between
    // them is a gap of 16 pixels.
    grid->setColumnMinimumWidth(4, 16);

    grid->addWidget(makeControl<QLabel>(950, panel, rowText(rowBinaryFile)), 0, 5, 1, 2);
    QPushButton* save = makeButton(951, panel, "Save");
    QPushButton* load = makeButton(952, panel, "Load");
    QObject::connect(save, &QPushButton::clicked, saveBinary);
    QObject::connect(load, &QPushButton::clicked, loadBinary);
    grid->addWidget(save, 1, 5);
    grid->addWidget(load, 1, 6);
    grid->addWidget(makeControl<QLabel>(953, panel, rowText(rowAddresses)), 2, 5, 1, 2);
    QHBoxLayout* range = new QHBoxLayout;
    controls.rangeStart = addField(954, panel, 4);
    controls.rangeEnd = addField(955, panel, 4);
    range->addWidget(controls.rangeStart);
    range->addWidget(new QLabel("_", panel));
    range->addWidget(controls.rangeEnd);
    range->addStretch(1);
    grid->addLayout(range, 3, 5, 1, 2);
    grid->setColumnStretch(7, 1);
    return panel;
}

QGroupBox* addressGroup(QWidget* parent) {
    QGroupBox* group = makeControl<QGroupBox>(940, parent, rowText(rowAddressGroup));
    QHBoxLayout* layout = new QHBoxLayout(group);
    controls.disassembly =
        addList(941, group, QAbstractItemView::ExtendedSelection, addressListLines, disassemblyColumns);
    controls.dump = addList(942, group, QAbstractItemView::ExtendedSelection, addressListLines, dumpColumns);
    // Spare width is shared 2 to 3 between the disassembly and the dump, whose lines are longer;
    // the memory controls take no share.
    layout->addWidget(controls.disassembly, 2);
    layout->addWidget(controls.dump, 3);
    layout->addWidget(memoryControls(group));
    return group;
}

void forgetDebuggerDialog() {
    debuggerDialog = nullptr;
    controls = Controls{};
    forgetBreakpointPanel();
}

// The breakpoint list and, beside it, the last instructions run.
QHBoxLayout* breakpointRow(QWidget* parent) {
    QHBoxLayout* row = new QHBoxLayout;
    row->addWidget(makeBreakpointPanel(parent, {atChanged, symbolsChanged}), 3);
    QGroupBox* last =
        listGroup(1000, rowLastInstructions, 1001, controls.lastInstructions,
                  QAbstractItemView::ExtendedSelection, lastInstructionRows, traceColumns, parent);
    controls.lastInstructions->setMinimumWidth(controls.lastInstructions->minimumWidth() / 2);
    row->addWidget(last, 4);
    return row;
}

// Closed: the run ends and the pause comes back as it was.
void windowClosed() {
    if (debuggerDialog == nullptr) return;
    // Has to come before forgetDebuggerDialog, which clears the pointer to the timer.
    stopTimer();
    debuggerClosed();
    forgetDebuggerDialog();
}

// Gone with the main window, whose menu is already gone: the program is ending.
void windowGone() {
    // An ordinary close can lead here too, once the dialog is deleted: windowClosed has already
    // cleared the pointer, so the debugger is not told twice. No control is touched from here on,
    // since the dialog is being destroyed.
    if (debuggerDialog == nullptr) return;
    debuggerGone();
    forgetDebuggerDialog();
}

QDialog* createDebuggerDialog() {
    QDialog* dialog = newToolWindow(mainWindow, "vexmirdebug");
    dialog->setWindowTitle(rowText(rowCaption));

    QHBoxLayout* top = new QHBoxLayout;
    top->addWidget(registersGroup(dialog), 1);
    top->addWidget(videoGroup(dialog));
    QHBoxLayout* middle = new QHBoxLayout;
    middle->addWidget(listGroup(927, rowPcListing, 928, controls.pcList, QAbstractItemView::ExtendedSelection,
                                pcListingLines, disassemblyColumns, dialog));
    QVBoxLayout* right = new QVBoxLayout;
    right->addWidget(listGroup(925, rowHardware, 926, controls.hardware, QAbstractItemView::NoSelection,
                               hardwareListLines, dumpColumns, dialog));
    right->addWidget(executionGroup(dialog));
    right->addWidget(switchesAndFiles(dialog));
    right->addStretch(1);
    middle->addLayout(right, 1);

    // The controls scroll inside a window the screen is too small for (see fitToScreen).
    QWidget* content = new QWidget;
    QVBoxLayout* layout = new QVBoxLayout(content);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(breakpointRow(dialog));
    layout->addWidget(addressGroup(dialog), 1);
    layout->addWidget(makeControl<QLabel>(956, dialog, rowText(rowDoubleClick)));
    controls.scroller = new QScrollArea(dialog);
    controls.scroller->setFrameShape(QFrame::NoFrame);
    controls.scroller->setWidgetResizable(true);
    controls.scroller->setWidget(content);
    QVBoxLayout* frame = new QVBoxLayout(dialog);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(controls.scroller);

    controls.runTimer = new QTimer(dialog);
    controls.runTimer->setObjectName("runTimer");
    QObject::connect(controls.runTimer, &QTimer::timeout, runTimerTick);
    for (QListWidget* list :
         {controls.pcList, controls.disassembly, controls.dump, controls.lastInstructions})
        QObject::connect(list, &QListWidget::itemDoubleClicked, [list] { copySelection(list); });
    // The cursor is in the list whose line the user chose last, by the keys or by a click.
    for (QListWidget* list : {controls.pcList, controls.disassembly}) {
        QObject::connect(list, &QListWidget::currentRowChanged, [list] {
            if (!controls.filling) controls.cursorList = list;
        });
        QObject::connect(list, &QListWidget::itemClicked, [list] { controls.cursorList = list; });
    }
    QObject::connect(dialog, &QDialog::finished, windowClosed);
    QObject::connect(dialog, &QObject::destroyed, windowGone);
    return dialog;
}

// The lists that may give up lines on a short screen: the PC listing, and the two lists of the address
// group, which stand side by side.
struct ShortenedLists {
    // The second entry is null for the PC listing, which is shortened alone; lists standing side
    // by side must shrink together for the window to become shorter.
    QListWidget* lists[2];
    int lines;
};

void showLines(const ShortenedLists& shortened, int lines) {
    for (QListWidget* list : shortened.lists)
        if (list != nullptr) showLines(list, lines);
}

// The window takes the size its controls ask for, within the screen. On a screen too short for it, the
// lists first give up lines, one at a time and only where that makes the window shorter (the PC listing
// is no taller than the column beside it), down to their fewest; what still does not fit scrolls.
void fitToScreen(QDialog* dialog) {
    const QScreen* screen = dialog->screen();
    if (screen == nullptr) return;
    const QSize room = screen->availableGeometry().size() -
                       QSize(0, dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    QLayout* layout = controls.scroller->widget()->layout();
    ShortenedLists candidates[] = {{{controls.pcList, nullptr}, pcListingLines},
                                   {{controls.disassembly, controls.dump}, addressListLines},
                                   {{controls.lastInstructions, nullptr}, lastInstructionRows}};
    for (const ShortenedLists& candidate : candidates)
        showLines(candidate, candidate.lines); // every line back: a fit does not build on the last one
    int height = layout->totalMinimumSize().height();
    bool shortened = true;
    while (height > room.height() && shortened) {
        shortened = false;
        for (ShortenedLists& candidate : candidates) {
            if (candidate.lines <= fewestListLines) continue;
            showLines(candidate, candidate.lines - 1);
            const int shorter = layout->totalMinimumSize().height();
            if (shorter < height) {
                --candidate.lines;
                height = shorter;
                shortened = true;
                break;
            }
            showLines(candidate, candidate.lines);
        }
    }
    layout->activate();
    const QSize minimum = layout->totalMinimumSize();
    const QSize wanted = layout->totalSizeHint().expandedTo(minimum);
    const int scrollBar = dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize size = wanted.boundedTo(room);
    if (minimum.height() > size.height()) size.rwidth() += scrollBar;
    if (minimum.width() > size.width()) size.rheight() += scrollBar;
    dialog->resize(size.boundedTo(room));
}

} // namespace

void openDebuggerWindow() {
    if (bringToFront(debuggerDialog)) return;
    debuggerOpened();
    debuggerDialog = createDebuggerDialog();
    allowNames();
    showMachine();
    showPcListing(cpu.PC);
    showAtAndBreakType();
    showBinaryRange();
    showLastInstructions();
    showBreakpointPanel();
    controls.address->setText(QString::asprintf("%04x", dumpAddress & 0xFFFF));
    refresh();
    // Fitted before it is shown, so that it is placed for about the size it opens with (a scroll area's
    // own size hint is far smaller), then again once shown, when its sizes are the true ones.
    debuggerDialog->ensurePolished();
    fitToScreen(debuggerDialog);
    debuggerDialog->show();
    fitToScreen(debuggerDialog);
}
