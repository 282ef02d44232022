/*
 * Shows the global breakpoint list as a tree, with fields that edit the chosen entry. Add and
 * Change parse the fields, alter the list and then refill the whole tree from it, so an item's
 * position in the tree is also its index in the list. The widgets sit in one static record, which
 * is filled when the panel is made and must be emptied when its widgets go. Refilling raises a
 * flag that keeps the tree's own signals from being taken for clicks. Entry 0 is special: it is
 * parsed by other rules, and a change to it is reported to the panel's owner.
 */
#include "desktop/breakpoint_panel.h"

#include <algorithm>
#include <cstdio>

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "desktop/numbered_controls.h"
#include "desktop/qt_texts.h"
#include "desktop/tool_windows.h"
#include "persist/media_slots.h"
#include "ui/breakpoint_list.h"
#include "ui/debugger.h"
#include "ui/file_chooser.h"
#include "ui/message_table.h"
#include "ui/symbols.h"

namespace {

constexpr int rowAddress = 56, rowGroup = 440, rowAdd = 441, rowChange = 442, rowRemove = 443, rowTo = 444,
              rowCondition = 445, rowHits = 446, rowSymbols = 447, rowTrace = 448, rowStoppedBy = 452;
constexpr int visibleEntries = 5;
enum Column : int { columnNumber, columnAddress, columnKinds, columnCondition, columnHits, columnCount };

// The widgets belong to their Qt parents, and this record only points at them. A null list means
// that there is no panel.
struct Panel {
    QTreeWidget* list = nullptr;    // 986
    QLineEdit* address = nullptr;   // 987
    QLineEdit* end = nullptr;       // 988
    QLineEdit* condition = nullptr; // 989
    QLineEdit* hits = nullptr;      // 990
    QCheckBox* kinds[3] = {};       // 991 Exec, 992 Read, 993 Write
    QPushButton* remove = nullptr;  // 996
    QPushButton* trace = nullptr;   // 998
    QLabel* message = nullptr;      // 999
    BreakpointPanelCalls calls{};
    bool showing = false; // the list is being filled: its signals are the program's, not the user's
};
Panel panel;

// In the order of the Exec, Read and Write check boxes: one index serves the box, its bit and its
// label.
constexpr int kindBits[3] = {breakOnExecute, breakOnRead, breakOnWrite};

// A label of two lines that wraps its text within them. A wrapped label whose height follows its width
// would have the scroll area give the whole window the heights its controls would like, not those that
// were fitted to the screen.
class MessageLabel : public QLabel {
  public:
    explicit MessageLabel(QWidget* parent) : QLabel(parent) {
        setWordWrap(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setFixedHeight(2 * fontMetrics().lineSpacing() + 2);
    }
    bool hasHeightForWidth() const override { return false; }
};

QString rowText(int row) {
    return qtText(msg(row));
}

// Returns -1 when no entry is chosen. Callers must test for that before they index breakpoints
// with the result.
int chosenEntry() {
    QTreeWidgetItem* item = panel.list->currentItem();
    return item == nullptr ? -1 : panel.list->indexOfTopLevelItem(item);
}

BreakpointTexts editedTexts() {
    BreakpointTexts texts;
    texts.address = utf8Text(panel.address->text());
    texts.end = utf8Text(panel.end->text());
    texts.condition = utf8Text(panel.condition->text());
    texts.hits = utf8Text(panel.hits->text());
    for (int i = 0; i < 3; ++i)
        if (panel.kinds[i]->isChecked()) texts.kinds |= kindBits[i];
    return texts;
}

// Shows a reason in the message line. The refill leaves the fields alone while an entry is chosen,
// so a rejected text stays there to be corrected.
void tell(const std::string& text) {
    debugger.message = text;
    showBreakpointPanel();
}

// The first entry takes no end, and is never removed.
void enableForChosenEntry() {
    const int index = chosenEntry();
    // With nothing chosen the index is -1: Remove is off, but the end field stays open for an
    // entry to be added.
    panel.remove->setEnabled(index > 0);
    panel.end->setEnabled(index != 0);
}

// The entry chosen, in the fields.
void showChosenEntry() {
    enableForChosenEntry();
    const int index = chosenEntry();
    if (index < 0) return;
    const BreakpointTexts texts = textsOfBreakpoint(breakpoints[size_t(index)]);
    panel.address->setText(qtText(texts.address));
    panel.end->setText(qtText(texts.end));
    panel.condition->setText(qtText(texts.condition));
    panel.hits->setText(qtText(texts.hits));
    for (int i = 0; i < 3; ++i)
        panel.kinds[i]->setChecked(texts.kinds & kindBits[i]);
}

// An index outside the tree is ignored and leaves the choice as it was, which also covers an empty
// list.
void choose(int index) {
    if (index >= 0 && index < panel.list->topLevelItemCount())
        panel.list->setCurrentItem(panel.list->topLevelItem(index));
}

// After a change: the list again, `index` chosen and shown in the fields.
void showAndChoose(int index) {
    showBreakpointPanel();
    // The refill has lowered the flag again. Without raising it here, choosing another item would
    // fill the fields through its signal and then a second time below. The direct call is still
    // needed, as choosing the item that is already current sends no signal.
    panel.showing = true;
    choose(index);
    panel.showing = false;
    showChosenEntry();
}

void add() {
    Breakpoint entry;
    std::string reason;
    // Parsing comes first, so a rejected text leaves the list unchanged.
    if (!breakpointFromTexts(editedTexts(), false, entry, reason)) return tell(reason);
    debugger.message.clear();
    showAndChoose(addBreakpoint(entry));
}

void change() {
    const int index = chosenEntry();
    // Change with no entry chosen acts as Add.
    if (index < 0) return add();
    Breakpoint entry;
    std::string reason;
    if (!breakpointFromTexts(editedTexts(), index == 0, entry, reason)) return tell(reason);
    // The fields do not hold the on/off state, so it is carried over from the old entry before
    // that is replaced; otherwise a change could switch the entry on or off.
    entry.enabled = breakpoints[size_t(index)].enabled;
    debugger.message.clear();
    changeBreakpoint(index, entry);
    if (index == 0) panel.calls.atChanged();
    showAndChoose(index);
}

void removeChosen() {
    const int index = chosenEntry();
    // Covers both no choice (-1) and the first entry (0).
    if (index <= 0) return;
    removeBreakpoint(index);
    // The size is read after the removal. With four entries, removing index 1 chooses the one that
    // moved up into 1, while removing index 3 gives min(3, 2) and chooses the new last entry.
    showAndChoose(std::min(index, int(breakpoints.size()) - 1));
}

// Declared ahead because the check box handler below needs it before its definition near the end.
void showMessage();

// The check box of an entry's first column switches it on and off. The item shows it already; the list
// is not filled again from within the item's own signal, which would delete the item under it.
void entryChanged(QTreeWidgetItem* item, int column) {
    // Filling the tree sets texts, fonts and check states, and each of these sends this signal
    // too.
    if (panel.showing || column != columnNumber) return;
    const int index = panel.list->indexOfTopLevelItem(item);
    setBreakpointEnabled(index, item->checkState(columnNumber) == Qt::Checked);
    showMessage(); // a list that could not be written is told
}

void loadSymbols() {
    if (chooseFile(chooserSymbols) != 0) return;
    const bool loaded = loadDebuggerSymbols(pathBuffer);
    if (loaded) {
        // Names may now be typed in the address fields.
        for (QLineEdit* edit : {panel.address, panel.end})
            edit->setMaxLength(64);
        // The owner is told before the panel is refilled with the new names beside the addresses.
        panel.calls.symbolsChanged();
    }
    showBreakpointPanel();
}

void toggleTrace(bool on) {
    if (!on) {
        stopDebuggerTrace();
        debugger.message.clear();
    } else if (startDebuggerTrace()) {
        debugger.message = std::string(msg(rowTrace)) + ": " + debugger.tracePath;
    }
    // The click has already flipped the button, so it is set back to what the trace really is:
    // after a failed start it pops up again. Setting it sends no clicked signal, so this handler
    // is not entered twice.
    panel.trace->setChecked(debuggerTraceOpen());
    showBreakpointPanel();
}

QLineEdit* addressField(int id, QWidget* parent) {
    QLineEdit* edit = numbered(new QLineEdit(parent), id);
    // Four characters until symbols are loaded, then room for a name. Loading symbols later widens
    // the existing fields to the same 64.
    edit->setMaxLength(symbols.symbols.empty() ? 4 : 64);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance('0') * 10);
    return edit;
}

QTreeWidget* entryList(QWidget* parent) {
    QTreeWidget* list = numbered(new QTreeWidget(parent), 986);
    list->setColumnCount(columnCount);
    list->setHeaderLabels({"#", rowText(rowAddress), "x r w", rowText(rowCondition), rowText(rowHits)});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    QFont font = fixedPitchFont();
    font.setPixelSize(13);
    list->setFont(font);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for the whole header, which would otherwise overwrite this column's
    // mode. The condition takes the width that the other columns leave.
    list->header()->setSectionResizeMode(columnCondition, QHeaderView::Stretch);
    // Room for five lines, the header and 12 pixels: with a line height of 16 and a header of 24
    // that is 80 + 24 + 12 = 116.
    list->setMinimumHeight(list->fontMetrics().height() * visibleEntries +
                           list->header()->sizeHint().height() + 12);
    QObject::connect(list, &QTreeWidget::currentItemChanged, [] {
        if (!panel.showing) showChosenEntry();
    });
    QObject::connect(list, &QTreeWidget::itemChanged, entryChanged);
    return list;
}

// Two hits of an entry that stops at the fifth show as "2/5"; with stopAtHit at 0 or 1 the count
// stands alone.
QString hitsText(const Breakpoint& entry) {
    if (entry.stopAtHit > 1) return QString("%1/%2").arg(entry.hits).arg(entry.stopAtHit);
    return QString::number(entry.hits);
}

} // namespace

QGroupBox* makeBreakpointPanel(QWidget* parent, BreakpointPanelCalls calls) {
    // Drops the pointers to an earlier panel's widgets without deleting them. The new tree stays
    // empty until showBreakpointPanel is called.
    panel = Panel{};
    panel.calls = calls;
    QGroupBox* group = makeControl<QGroupBox>(985, parent, rowText(rowGroup));
    QVBoxLayout* layout = new QVBoxLayout(group);
    panel.list = entryList(group);
    layout->addWidget(panel.list, 1);

    QGridLayout* fields = new QGridLayout;
    panel.address = addressField(987, group);
    panel.end = addressField(988, group);
    panel.condition = numbered(new QLineEdit(group), 989);
    panel.hits = numbered(new QLineEdit(group), 990);
    panel.hits->setMaxLength(10);
    panel.hits->setMaximumWidth(panel.hits->fontMetrics().horizontalAdvance('0') * 8);
    fields->addWidget(new QLabel(rowText(rowAddress), group), 0, 0);
    fields->addWidget(panel.address, 0, 1);
    fields->addWidget(new QLabel(rowText(rowTo), group), 0, 2);
    fields->addWidget(panel.end, 0, 3);
    QHBoxLayout* kinds = new QHBoxLayout;
    constexpr const char* kindNames[3] = {"Exec", "Read", "Write"};
    for (int i = 0; i < 3; ++i) {
        panel.kinds[i] = makeControl<QCheckBox>(991 + i, group, kindNames[i]);
        kinds->addWidget(panel.kinds[i]);
    }
    kinds->addStretch(1);
    fields->addLayout(kinds, 0, 4);
    fields->addWidget(new QLabel(rowText(rowCondition), group), 1, 0);
    fields->addWidget(panel.condition, 1, 1, 1, 3);
    QHBoxLayout* hits = new QHBoxLayout;
    hits->addWidget(new QLabel(rowText(rowHits), group));
    hits->addWidget(panel.hits);
    hits->addStretch(1);
    fields->addLayout(hits, 1, 4);
    fields->setColumnStretch(4, 1);
    layout->addLayout(fields);

    QHBoxLayout* buttons = new QHBoxLayout;
    QPushButton* addButton = makeButton(994, group, rowText(rowAdd));
    QPushButton* changeButton = makeButton(995, group, rowText(rowChange));
    panel.remove = makeButton(996, group, rowText(rowRemove));
    QPushButton* symbolsButton = makeButton(997, group, rowText(rowSymbols));
    panel.trace = makeButton(998, group, rowText(rowTrace));
    // Being checkable, the button passes its new state with clicked, and toggleTrace takes that as
    // its argument.
    panel.trace->setCheckable(true);
    QObject::connect(addButton, &QPushButton::clicked, add);
    QObject::connect(changeButton, &QPushButton::clicked, change);
    QObject::connect(panel.remove, &QPushButton::clicked, removeChosen);
    QObject::connect(symbolsButton, &QPushButton::clicked, loadSymbols);
    QObject::connect(panel.trace, &QPushButton::clicked, toggleTrace);
    QObject::connect(panel.condition, &QLineEdit::returnPressed, change);
    for (QPushButton* button : {addButton, changeButton, panel.remove})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(symbolsButton);
    buttons->addWidget(panel.trace);
    layout->addLayout(buttons);

    panel.message = numbered(new MessageLabel(group), 999); // the whole text is its tool tip
    layout->addWidget(panel.message);
    return group;
}

void showBreakpointPanel() {
    if (panel.list == nullptr) return;
    // Read before the clear, which loses the current item. The choice is restored by index: 4 in a
    // list that now has three entries becomes 2. When nothing was chosen, the first entry is taken
    // and its values go into the fields.
    const int chosen = chosenEntry();
    // Raised before the clear, since that already changes the current item.
    panel.showing = true;
    panel.list->clear();
    for (size_t i = 0; i < breakpoints.size(); ++i) {
        const Breakpoint& entry = breakpoints[i];
        QTreeWidgetItem* item = new QTreeWidgetItem(panel.list);
        const bool stopper = int(i) == debugger.stoppedBy;
        item->setText(columnNumber, (stopper ? "> " : "  ") + (i == 0 ? QString("At") : QString::number(i)));
        item->setCheckState(columnNumber, entry.enabled ? Qt::Checked : Qt::Unchecked);
        const std::string name = addressName(entry.first);
        item->setText(columnAddress, qtText(rangeText(entry) + (name.empty() ? "" : " " + name)));
        item->setText(columnKinds, qtText(kindsText(entry.kinds)));
        item->setText(columnCondition,
                      entry.conditional ? qtText(conditionText(entry.condition, true)) : QString());
        item->setText(columnHits, hitsText(entry));
        if (stopper) {
            QFont font = item->font(0);
            font.setBold(true);
            for (int c = 0; c < columnCount; ++c)
                item->setFont(c, font);
        }
    }
    // The same entry stays chosen, and the fields keep what the user typed.
    choose(chosen < 0 ? 0 : std::min(chosen, panel.list->topLevelItemCount() - 1));
    panel.showing = false;
    if (chosen < 0) showChosenEntry();
    // The signal was held back during the refill, so the buttons are matched to the choice here.
    enableForChosenEntry();
    panel.trace->setChecked(debuggerTraceOpen());
    showMessage();
}

namespace {

// The entry that stopped the last run, and what else there is to tell.
void showMessage() {
    QString message = qtText(debugger.message);
    // The index may be -1 or lie past the end of a list that has since become shorter; then just
    // the other message is shown.
    if (debugger.stoppedBy >= 0 && size_t(debugger.stoppedBy) < breakpoints.size()) {
        char text[512];
        std::snprintf(text, sizeof text, msg(rowStoppedBy),
                      breakpointText(breakpoints[size_t(debugger.stoppedBy)]).c_str());
        message = qtText(text) + (message.isEmpty() ? QString() : "\n" + message);
    }
    // With both texts present, the stopping entry comes first and the message follows on a new
    // line.
    panel.message->setText(message);
    panel.message->setToolTip(message);
}

} // namespace

void showChangedBreakpoint(int index) {
    if (panel.list == nullptr) return;
    showBreakpointPanel();
    // A refill alone keeps what the fields hold. They are loaded anew just when the changed entry
    // is the chosen one, so text typed for another entry survives.
    if (chosenEntry() == index) showChosenEntry();
}

// To be called when the panel's widgets go: the null list then turns later refreshes into no-ops,
// where the old pointers would lead to deleted widgets.
void forgetBreakpointPanel() {
    panel = Panel{};
}
