/*
 * Builds the options window, runs it modally and carries what its controls hold into the global
 * options. The constructor lays out three columns of groups, fills them from the options and then
 * sets the texts in the current language. The controls themselves hold the pending choices, except
 * gamma and volume, whose steps are kept in two fields. Apply and OK both go through apply(),
 * which puts the plain settings in force first, asks before a hardware change, and at the end
 * shows the hardware settings as they then stand. Controls are found by number, so the groups must
 * be built before anything is filled, read or given a text.
 */
#include "desktop/options_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "desktop/display.h"
#include "desktop/keyboard_picture_window.h"
#include "desktop/main_window.h"
#include "desktop/numbered_controls.h"
#include "desktop/qt_texts.h"
#include "desktop/qt_translations.h"
#include "desktop/shown_state.h"
#include "host/host.h"
#include "machine/reset.h"
#include "persist/option_fields.h"
#include "persist/options.h"
#include "ui/main_services.h"
#include "ui/message_table.h"
#include "ui/status_bar.h"
#include "video/renderer.h"

namespace {

// Rows of the message table, as msg() takes them. setTexts writes further rows as plain numbers
// beside their controls, and counts the controllers' rows from 162 and the languages' from 152, so
// those must stay consecutive.
constexpr int rowGamma = 76, rowVolume = 77, rowTuning = 75, rowCaption = 150, rowLanguage = 151,
              rowMemory = 157, rowController = 161, rowDevices = 169, rowScreenshot = 176, rowZoom = 181,
              rowProcessor = 186, rowKeypad = 188, rowComputer = 191, rowRestoreDefault = 197,
              rowCancel = 198, rowApply = 199, rowRebootNeeded = 106, rowAutostart = 420,
              rowFilesOpened = 421;

// The machine models by button, from 621; the ids 633, 634 and 641 are not used. Only the MO5 DE (624)
// is emulated: the others show what the settings may name, disabled.
struct ModelButton {
    // The control number. Less firstModelId it is the value compared with options.model: 624
    // stands for model 3.
    int id;
    const char* name;
};
constexpr ModelButton modelButtons[] = {
    {621, "MO5 v1.0"},    {622, "MO5 v1.1"},    {623, "MO5 v2.1"},     {624, "MO5 DE"},
    {625, "MO5E"},        {626, "MO5E DE"},     {627, "MO5 OS9"},      {628, "MO5NR"},
    {629, "MO6 serie U"}, {630, "MO6 serie V"}, {631, "MO6 serie W"},  {632, "PC128 Olivetti"},
    {635, "T9000"},       {636, "TO7"},         {637, "TO7 QW"},       {638, "TO7 DE"},
    {639, "TO7/70"},      {640, "TO7/70 DE"},   {642, "TO9"},          {643, "TO9 DE"},
    {644, "TO8"},         {645, "TO8D"},        {646, "TO8 proto#14"}, {647, "TO9+"},
};
constexpr int firstModelId = 621, emulatedModelId = 624, defaultModelId = 647;
constexpr int firstControllerId = 741, controllerCount = 7;
constexpr int firstLanguageId = 601;
constexpr int firstMemoryId = 711, memoryFlagCount = 4;
constexpr const char* memoryNames[memoryFlagCount] = {"16K (TO7, T9000)", "64K (MO5, MO6, PC128)",
                                                      "64K (TO7/70, TO9)", "256K (TO8, TO8D)"};

// The options this program adds, in groups of their own at the foot of a column of the dialog (0 left,
// 1 middle, 2 right), one control a line: a check box sets its field to 1 while checked, a radio button
// sets its field to its value. A new option is one more line.
constexpr int checkBox = -1;
// Each line of the table is used in four places: addOwnOptions makes the control, setTexts gives
// it its text, showOptions sets it from the field and apply writes the field back.
struct OwnOptionControl {
    int column, groupId, groupRow; // the group it stands in
    int id, row;
    // Two radio buttons may name the same field with different values, as 761 and 762 do with
    // keyboardMode.
    int32_t Options::*field;
    int value; // checkBox, or the value of a radio button
};
// clang-format off
const OwnOptionControl ownOptionControls[] = {
    {0, 760, 361, 761, 362, &Options::keyboardMode, keyboardByPosition},
    {0, 760, 361, 762, 363, &Options::keyboardMode, keyboardByCharacter},
    {0, 769, 369, 770, 370, &Options::noticesWithoutBoxes, checkBox},
    {0, 769, 369, 771, 371, &Options::showPause, checkBox},
    {1, 780, rowFilesOpened, 781, rowAutostart, &Options::autostart, checkBox},
    {2, 764, 364, 765, 365, &Options::keepAspectWindowed, checkBox},
    {2, 764, 364, 766, 366, &Options::keepAspectFullScreen, checkBox},
    {2, 764, 364, 767, 367, &Options::wholePixels, checkBox},
    {2, 764, 364, 768, 368, &Options::smoothScaling, checkBox},
};
// clang-format on

constexpr int lowestKHz = 100, highestKHz = 9999, nominalKHz = 1000;
// The zoom of the picture area, in percent: below a tenth the picture is gone, above 999 the window
// would be larger than any screen and its size would overflow.
constexpr int lowestZoom = 10, highestZoom = 999;
constexpr int highestLevel = 4; // gamma and volume steps 0..4
constexpr int barsPerLevel = 6;

int clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

// The number a number box shows; the boxes take digits only, so an empty box reads 0.
int numberIn(const QLineEdit* edit) {
    bool ok = false;
    const qulonglong value = edit->text().toULongLong(&ok);
    if (!ok) return 0;
    // The validator lets nine digits through, but it does not hold back a text set by code; the
    // cap keeps the conversion to int within range for that case too.
    return value > 999999999 ? 999999999 : int(value);
}

// What a frequency button makes of the number shown, itself first brought within range.
int steppedFrequency(int button, int shown) {
    // An empty box reads 0 and counts as 100 here, so ">" then gives 101.
    const int value = clamp(shown, lowestKHz, highestKHz);
    switch (button) {
    // Halving 199 would give 99, below the range, so anything under 200 goes to 100; 1001 gives
    // 500.
    case 663: return value < 2 * lowestKHz ? lowestKHz : value / 2;
    case 664: return clamp(value - 1, lowestKHz, highestKHz);
    case 665: return nominalKHz;
    case 666: return clamp(value + 1, lowestKHz, highestKHz);
    // From 5000 on the double is over the limit and becomes 9999.
    case 667: return clamp(value * 2, lowestKHz, highestKHz);
    }
    return value;
}

// A level as a row of bars: six per step, 24 at the top.
QString levelBar(int level) {
    // left() returns the whole string for a count below zero or beyond its length, so the level
    // must already be within 0 to 4; level 3 gives 18 bars.
    return QString(25, '|').left(barsPerLevel * level);
}

// The controls are children of the dialog, made by its constructor and deleted with it, so the
// buttons' lambdas can capture `this`.
class OptionsDialog : public QDialog {
  public:
    OptionsDialog();

  private:
    // The search goes down into the groups. It gives null for a number that was not made or whose
    // control is of another class, and checked() and check() use the result without a test.
    template <class Control> Control* control(int id) const { return findControl<Control>(this, id); }
    // QAbstractButton is the common base of check boxes, radio buttons and push buttons, so one
    // call reaches all three kinds.
    QAbstractButton* button(int id) const { return control<QAbstractButton>(id); }
    bool checked(int id) const { return button(id)->isChecked(); }
    void check(int id, bool on) { button(id)->setChecked(on); }
    QLineEdit* number(int id) const { return control<QLineEdit>(id); }

    QLineEdit* addNumber(int id, QWidget* parent);
    QGroupBox* addGroup(int id, QWidget* parent) { return makeControl<QGroupBox>(id, parent); }

    QGroupBox* computerGroup();
    QGroupBox* controllerGroup();
    QGroupBox* languageGroup();
    QGroupBox* memoryGroup();
    QGroupBox* keypadGroup();
    QGroupBox* devicesGroup();
    void addOwnOptions(QVBoxLayout* column, int number);
    QGroupBox* processorGroup();
    QGroupBox* tuningGroup();
    QGroupBox* screenshotGroup();
    QGroupBox* zoomGroup();
    QHBoxLayout* closingButtons();

    void setTexts();
    void showOptions(const Options& shown);
    void showHardware(const Options& shown);
    void showLevels();
    void restoreDefaults();
    void apply();
    int chosenController() const;
    int chosenModel() const;
    int chosenMemoryFlags() const;

    // The steps now shown, 0 to 4, not yet in the options. The lines beside the arrows do not
    // follow these fields by themselves: showLevels must be called after a change.
    int gammaPending = 0;
    int volumePending = 0;
};

OptionsDialog::OptionsDialog()
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("vexmiroptions");
    QVBoxLayout* left = new QVBoxLayout;
    left->addWidget(computerGroup());
    left->addWidget(controllerGroup());
    addOwnOptions(left, 0);
    // The stretch takes the height left over, so the groups of a shorter column stay together at
    // the top.
    left->addStretch();
    QVBoxLayout* middle = new QVBoxLayout;
    middle->addWidget(languageGroup());
    middle->addWidget(memoryGroup());
    middle->addWidget(keypadGroup());
    middle->addWidget(devicesGroup());
    addOwnOptions(middle, 1);
    middle->addStretch();
    QVBoxLayout* right = new QVBoxLayout;
    right->addWidget(processorGroup());
    right->addWidget(tuningGroup());
    right->addWidget(screenshotGroup());
    right->addWidget(zoomGroup());
    addOwnOptions(right, 2);
    right->addStretch();
    QHBoxLayout* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(closingButtons());

    // The user may have resized the window since the zoom was last set.
    refreshZoomFromWindow();
    // Both calls look controls up by number and so come after all the groups are made.
    showOptions(options);
    setTexts();
}

// The validator accepts an empty text, so that the user can clear the box before typing; numberIn
// then reads 0, and apply brings that up to the lowest value allowed. The validator belongs to the
// line and is deleted with it.
QLineEdit* OptionsDialog::addNumber(int id, QWidget* parent) {
    QLineEdit* edit = numbered(new QLineEdit(parent), id);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), edit));
    edit->setMaximumWidth(60);
    return edit;
}

QGroupBox* OptionsDialog::computerGroup() {
    QGroupBox* group = addGroup(620, this);
    QGridLayout* grid = new QGridLayout(group);
    // Rounds up: 24 models give (24 + 2) / 3 = 8 rows. The grid is filled column by column, so 621
    // to 628 stand in the first column and 629 begins the second.
    const int rows = int(std::size(modelButtons) + 2) / 3;
    for (int i = 0; i < int(std::size(modelButtons)); ++i) {
        QRadioButton* model = makeControl<QRadioButton>(modelButtons[i].id, group, modelButtons[i].name);
        model->setEnabled(modelButtons[i].id == emulatedModelId);
        grid->addWidget(model, i % rows, i / rows);
    }
    return group;
}

QGroupBox* OptionsDialog::controllerGroup() {
    QGroupBox* group = addGroup(740, this);
    QGridLayout* grid = new QGridLayout(group);
    // Four to a column, so 745 stands at the top of the second. The buttons get their texts in
    // setTexts; their numbers less 741 are the values of options.controller.
    for (int i = 0; i < controllerCount; ++i)
        grid->addWidget(makeControl<QRadioButton>(firstControllerId + i, group), i % 4, i / 4);
    return group;
}

QGroupBox* OptionsDialog::languageGroup() {
    QGroupBox* group = addGroup(600, this);
    QGridLayout* grid = new QGridLayout(group);
    // Two to a line, in the order of the language numbers: 601 is 0, 602 is 1, 603 is 2.
    for (int i = 0; i < 4; ++i)
        grid->addWidget(makeControl<QRadioButton>(firstLanguageId + i, group), i / 2, i % 2);
    button(604)->setEnabled(false); // German: no such texts
    return group;
}

QGroupBox* OptionsDialog::memoryGroup() {
    QGroupBox* group = addGroup(710, this);
    QVBoxLayout* column = new QVBoxLayout(group);
    // Check boxes, since the flags can be combined: box 711 + i stands for bit i of
    // memoryExpansion.
    for (int i = 0; i < memoryFlagCount; ++i)
        column->addWidget(makeControl<QCheckBox>(firstMemoryId + i, group, memoryNames[i]));
    return group;
}

QGroupBox* OptionsDialog::keypadGroup() {
    QGroupBox* group = addGroup(750, this);
    QVBoxLayout* column = new QVBoxLayout(group);
    column->addWidget(makeControl<QCheckBox>(751, group));
    column->addWidget(makeControl<QCheckBox>(752, group));
    column->addWidget(new QLabel("(TO9, TO8, TO8D, TO9+)", group));
    return group;
}

QGroupBox* OptionsDialog::devicesGroup() {
    QGroupBox* group = addGroup(670, this);
    QGridLayout* grid = new QGridLayout(group);
    grid->addWidget(makeControl<QCheckBox>(672, group), 0, 0);
    grid->addWidget(makeControl<QCheckBox>(673, group), 0, 1);
    grid->addWidget(makeControl<QCheckBox>(674, group), 1, 0);
    grid->addWidget(makeControl<QCheckBox>(676, group), 1, 1);
    button(676)->setEnabled(false); // the synthesizer is not emulated
    return group;
}

// This program's own options of one column, a group after the other.
void OptionsDialog::addOwnOptions(QVBoxLayout* column, int number) {
    QGroupBox* group = nullptr;
    for (const OwnOptionControl& own : ownOptionControls) {
        if (own.column != number) continue;
        // A group begins where the number differs from the one before it in this column. The lines
        // of a group must therefore stand together in the table: split up, they would make two
        // groups of the same number, of which setTexts would find and title one.
        if (group == nullptr || group->objectName() != controlName(own.groupId)) {
            group = addGroup(own.groupId, this);
            // Made with the group as parent, it becomes the group's layout, which group->layout()
            // below reaches for this line and the next ones of the group.
            new QVBoxLayout(group);
            column->addWidget(group);
        }
        // The cast gives both branches one type, as QCheckBox and QRadioButton pointers have none
        // in common by themselves. Radio buttons with the same group as parent exclude each other.
        QAbstractButton* box = own.value == checkBox
                                   ? static_cast<QAbstractButton*>(makeControl<QCheckBox>(own.id, group))
                                   : makeControl<QRadioButton>(own.id, group);
        group->layout()->addWidget(box);
    }
}

QGroupBox* OptionsDialog::processorGroup() {
    QGroupBox* group = addGroup(660, this);
    QHBoxLayout* speed = new QHBoxLayout;
    speed->addWidget(addNumber(661, group));
    speed->addWidget(makeControl<QLabel>(662, group, "kHz"));
    const struct {
        int id;
        const char* text;
    } steps[] = {{663, "<<"}, {664, "<"}, {665, "100%"}, {666, ">"}, {667, ">>"}};
    for (const auto& step : steps) {
        QPushButton* push = makeButton(step.id, group, step.text);
        push->setMaximumWidth(44);
        // The number is copied into the lambda because the table of steps ends with this function.
        // A click changes the text of the box and nothing else; the speed is taken from there by
        // apply.
        connect(push, &QPushButton::clicked, [this, id = step.id] {
            number(661)->setText(QString::number(steppedFrequency(id, numberIn(number(661)))));
        });
        speed->addWidget(push);
    }
    QVBoxLayout* column = new QVBoxLayout(group);
    column->addLayout(speed);
    column->addWidget(makeControl<QCheckBox>(611, group));
    return group;
}

QGroupBox* OptionsDialog::tuningGroup() {
    QGroupBox* group = addGroup(680, this);
    QGridLayout* grid = new QGridLayout(group);
    const struct {
        int textId, downId, upId, barId;
        // Tells the shared code below which of the two pending fields a row works on.
        int OptionsDialog::*pending;
    } steppers[] = {{681, 682, 683, 684, &OptionsDialog::gammaPending},
                    {691, 692, 693, 694, &OptionsDialog::volumePending}};
    for (int row = 0; row < 2; ++row) {
        const auto& s = steppers[row];
        grid->addWidget(makeControl<QLabel>(s.textId, group), row, 0);
        QPushButton* down = makeButton(s.downId, group, "<");
        QPushButton* up = makeButton(s.upId, group, ">");
        down->setMaximumWidth(30);
        up->setMaximumWidth(30);
        QLineEdit* bar = numbered(new QLineEdit(group), s.barId);
        bar->setEnabled(false);
        // Wide enough for the 24 bars of the top level, with some room for the frame, so that no
        // bar is cut off.
        bar->setMinimumWidth(bar->fontMetrics().horizontalAdvance(levelBar(highestLevel)) + 12);
        grid->addWidget(down, row, 1);
        grid->addWidget(bar, row, 2);
        grid->addWidget(up, row, 3);
        // A copy for the lambdas, since `s` refers to a table that ends with this function.
        int OptionsDialog::*pending = s.pending;
        // The arrows stop at 0 and at highestLevel, which keeps levelBar within its range.
        connect(down, &QPushButton::clicked, [this, pending] {
            if (this->*pending > 0) --(this->*pending);
            showLevels();
        });
        connect(up, &QPushButton::clicked, [this, pending] {
            if (this->*pending < highestLevel) ++(this->*pending);
            showLevels();
        });
    }
    return group;
}

QGroupBox* OptionsDialog::screenshotGroup() {
    QGroupBox* group = addGroup(615, this);
    QHBoxLayout* line = new QHBoxLayout(group);
    line->addWidget(makeControl<QRadioButton>(616, group, "320x200"));
    line->addWidget(makeControl<QRadioButton>(617, group, "640x400"));
    line->addWidget(makeControl<QCheckBox>(618, group));
    line->addWidget(makeControl<QLabel>(619, group));
    line->addStretch();
    return group;
}

QGroupBox* OptionsDialog::zoomGroup() {
    QGroupBox* group = addGroup(720, this);
    QGridLayout* grid = new QGridLayout(group);
    grid->addWidget(makeControl<QLabel>(726, group), 0, 0);
    grid->addWidget(addNumber(727, group), 0, 1);
    grid->addWidget(makeControl<QLabel>(728, group), 0, 2);
    grid->addWidget(makeControl<QLabel>(729, group), 1, 0);
    grid->addWidget(addNumber(730, group), 1, 1);
    grid->addWidget(makeControl<QLabel>(731, group), 1, 2);
    QHBoxLayout* presets = new QHBoxLayout;
    const int percents[] = {50, 100, 150, 200};
    for (int i = 0; i < 4; ++i) {
        QPushButton* preset = makeButton(732 + i, group, QString("%1%").arg(percents[i]));
        // A preset fills both boxes, width and height, so the two get the same percentage; the
        // window changes when apply runs.
        connect(preset, &QPushButton::clicked, [this, percent = percents[i]] {
            number(727)->setText(QString::number(percent));
            number(730)->setText(QString::number(percent));
        });
        presets->addWidget(preset);
    }
    grid->addLayout(presets, 2, 0, 1, 3);
    return group;
}

QHBoxLayout* OptionsDialog::closingButtons() {
    QPushButton* restore = makeButton(4, this, QString());
    QPushButton* cancel = makeButton(2, this, QString());
    QPushButton* applyButton = makeButton(6, this, QString());
    QPushButton* ok = makeButton(1, this, "OK");
    ok->setDefault(true);
    connect(restore, &QPushButton::clicked, [this] { restoreDefaults(); });
    // Nothing pending has touched the options, so there is nothing to undo. What an earlier Apply
    // put in force stays.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(applyButton, &QPushButton::clicked, [this] {
        apply();
        setTexts(); // a language just chosen shows at once
    });
    // The window closes whatever was answered to the question about the reboot; the other settings
    // are applied by then.
    connect(ok, &QPushButton::clicked, [this] {
        apply();
        accept();
    });
    QHBoxLayout* line = new QHBoxLayout;
    line->addWidget(restore);
    line->addStretch();
    line->addWidget(cancel);
    line->addWidget(applyButton);
    line->addWidget(ok);
    return line;
}

void OptionsDialog::setTexts() {
    setWindowTitle(qtText(msg(rowCaption)));
    const struct {
        int id;
        int row;
    } texts[] = {
        // clang-format off
        {620, rowComputer},  {740, rowController}, {600, rowLanguage},
        {710, rowMemory},    {750, rowKeypad},     {751, 189},
        {752, 190},          {670, rowDevices},    {672, 171},
        {673, 172},          {674, 173},           {676, 175},
        {660, rowProcessor}, {611, 187},           {680, rowTuning},
        {681, rowGamma},     {691, rowVolume},     {615, rowScreenshot},
        {618, 177},          {619, 178},           {720, rowZoom},
        {726, 182},          {728, 183},           {729, 184},
        {731, 185},          {2, rowCancel},       {4, rowRestoreDefault},
        {6, rowApply},
        // clang-format on
    };
    // The class of the control decides whether the text is its title or its label. A number
    // without a control is passed over, as each cast of null gives null.
    for (const auto& text : texts) {
        QWidget* widget = findChild<QWidget*>(controlName(text.id));
        const QString shown = qtText(msg(text.row));
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(shown);
        else if (auto* push = qobject_cast<QAbstractButton*>(widget))
            push->setText(shown);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(shown);
    }
    for (const OwnOptionControl& own : ownOptionControls) {
        control<QGroupBox>(own.groupId)->setTitle(qtText(msg(own.groupRow)));
        button(own.id)->setText(qtText(msg(own.row)));
    }
    // Button 741 takes row 162, button 747 row 168.
    for (int i = 0; i < controllerCount; ++i)
        button(firstControllerId + i)->setText(qtText(msg(162 + i)));
    for (int i = 0; i < 4; ++i)
        button(firstLanguageId + i)->setText(qtText(msg(152 + i)));
}

void OptionsDialog::showOptions(const Options& shown) {
    // Checking one radio button unchecks the others of its group. A language number out of range
    // is shown as the nearest one that can be chosen.
    check(firstLanguageId + clamp(shown.language, 0, 2), true);
    showHardware(shown);
    check(751, shown.numericKeypad & 1);
    check(752, shown.numericKeypad & 2);
    check(672, shown.joysticks);
    check(673, shown.lightPen);
    check(674, shown.mouse);
    check(676, shown.synthesizer);
    // A check box takes any nonzero field as checked; a radio button is checked when the field
    // equals its own value.
    for (const OwnOptionControl& own : ownOptionControls)
        check(own.id, own.value == checkBox ? shown.*own.field != 0 : shown.*own.field == own.value);
    number(661)->setText(QString::number(shown.processorKHz));
    check(611, shown.stopOnInvalidOpcode);
    // Bit 2 of the format is the size and bit 1 the check box, so format 3 checks 617 and 618.
    check(shown.screenshotFormat & 2 ? 617 : 616, true);
    check(618, shown.screenshotFormat & 1);
    number(727)->setText(QString::number(shown.zoomWidth));
    number(730)->setText(QString::number(shown.zoomHeight));
    // Clamped because levelBar and the arrow buttons count on a step from 0 to 4.
    gammaPending = clamp(shown.gamma, 0, highestLevel);
    volumePending = clamp(shown.soundVolume, 0, highestLevel);
    showLevels();
}

// The model, the controller and the memory flags: what a hard reset puts in force.
void OptionsDialog::showHardware(const Options& shown) {
    const int modelId = firstModelId + shown.model;
    // A model number without a button, such as 12 for the unused 633, leaves the choice as it is.
    // Code can check a disabled button; disabling it only keeps the user from doing so.
    if (QAbstractButton* model = button(modelId)) model->setChecked(true);
    check(firstControllerId + clamp(shown.controller, 0, controllerCount - 1), true);
    // Flags 5, for example, check 711 and 713 and clear the other two.
    for (int i = 0; i < memoryFlagCount; ++i)
        check(firstMemoryId + i, shown.memoryExpansion & (1 << i));
}

void OptionsDialog::showLevels() {
    number(684)->setText(levelBar(gammaPending));
    number(694)->setText(levelBar(volumePending));
}

// The controls only: nothing is applied until OK or Apply. The values are the settings' defaults; the
// computer is the dialog's own default button.
void OptionsDialog::restoreDefaults() {
    Options defaults;
    // Goes through the table of option fields, so a field added there gets its default here as
    // well.
    for (int i = 0; i < optionFieldCount; ++i)
        defaults.*optionFields[i].field = optionFields[i].defaultValue;
    showOptions(defaults);
    // Must follow showOptions, which may check another model: of buttons that exclude each other,
    // the last one checked stays.
    check(defaultModelId, true);
}

int OptionsDialog::chosenController() const {
    // With no button checked the controller in the options is returned, so apply sees no change.
    int chosen = options.controller;
    for (int i = 0; i < controllerCount; ++i)
        if (checked(firstControllerId + i)) chosen = i;
    return chosen;
}

int OptionsDialog::chosenModel() const {
    // Stays -1 when no button is checked.
    int chosen = -1;
    for (const ModelButton& model : modelButtons)
        if (checked(model.id)) chosen = model.id - firstModelId;
    return chosen;
}

// The reverse of what showHardware does with the flags: 711 and 713 checked give 1 + 4 = 5.
int OptionsDialog::chosenMemoryFlags() const {
    int flags = 0;
    for (int i = 0; i < memoryFlagCount; ++i)
        if (checked(firstMemoryId + i)) flags |= 1 << i;
    return flags;
}

void OptionsDialog::apply() {
    // An empty box becomes 100. The value taken is written back, so that the box shows what is in
    // force.
    options.processorKHz = clamp(numberIn(number(661)), lowestKHz, highestKHz);
    number(661)->setText(QString::number(options.processorKHz));
    // The option must be set before followLanguage, which reads it for Qt's own texts and the
    // menu.
    options.language = checked(602) ? 1 : checked(603) ? 2 : 0;
    followLanguage();
    options.screenshotFormat = (checked(617) ? 2 : 0) + (checked(618) ? 1 : 0);
    // An empty box becomes 10 and 5000 becomes 999. Both values are stored and written back to the
    // boxes before the window is sized for them.
    options.zoomWidth = clamp(numberIn(number(727)), lowestZoom, highestZoom);
    options.zoomHeight = clamp(numberIn(number(730)), lowestZoom, highestZoom);
    number(727)->setText(QString::number(options.zoomWidth));
    number(730)->setText(QString::number(options.zoomHeight));
    sizeWindowForZoom();
    options.joysticks = checked(672);
    options.lightPen = checked(673);
    options.mouse = checked(674);
    // The box is disabled, but showOptions has set it from the options, so the stored setting
    // comes back as it was unless the defaults were restored.
    options.synthesizer = checked(676);
    // A radio button that is not checked writes nothing: the field is left to the checked one of
    // its group, whatever their order in the table.
    for (const OwnOptionControl& own : ownOptionControls) {
        if (own.value == checkBox) {
            options.*own.field = checked(own.id) ? 1 : 0;
        } else if (checked(own.id)) {
            options.*own.field = own.value;
        }
    }
    showPauseChange(paused); // the pause shown or not
    showPictureNow();        // at its new scale
    // The controller, the memory flags and the model go into local variables first: the comparison
    // below needs the old options, and a refused reboot must leave them as they are.
    const int controller = chosenController();
    options.stopOnInvalidOpcode = checked(611);
    options.numericKeypad = (checked(751) ? 1 : 0) + (checked(752) ? 2 : 0);
    const int memoryFlags = chosenMemoryFlags();
    const int model = chosenModel();
    options.gamma = gammaPending;
    // The palette has to be computed before the paused frame is drawn again, or that frame would
    // keep the old colours.
    computePalette();
    if (paused) renderWholeFrame(); // the new colours show even while nothing runs
    options.soundVolume = volumePending;

    // The XOR leaves the flags that differ, as 5 ^ 4 leaves 1, and the mask picks the MO5's own
    // flag from them. A change of another machine's memory flag asks for no reboot.
    const bool rebootNeeded = controller != options.controller || model != options.model ||
                              ((memoryFlags ^ options.memoryExpansion) & mo5MemoryExpansionBit);
    if (!rebootNeeded) {
        // The MO5's flag is unchanged here, so the others can be stored without a reset.
        options.memoryExpansion = memoryFlags;
    } else if (confirmReboot(rowRebootNeeded) == boxOk) {
        forceMachineModel(); // the MO5 is the only machine emulated, whatever was chosen
        // The hardware options are set before hardReset, which puts them in force.
        options.controller = controller;
        // Both go to 0 on each reboot confirmed here, even when the controller stayed the same.
        options.cfvantInterface = options.cfvanInterface = 0;
        options.memoryExpansion = memoryFlags;
        hardReset();
        // The picture of the keyboard is made for the machine: an open one is made again.
        if (keyboardPicture != nullptr) openKeyboardPicture();
    }
    // After a refusal this turns the controller, model and memory controls back to the old
    // hardware, while the settings applied above remain. It also replaces a model picked in the
    // dialog by the one in the options.
    showHardware(options); // what is in force now
    updateStatusBar();
}

} // namespace

// The main window is the parent, but whoever calls this should delete the dialog when done with
// it; otherwise it lives as long as the main window.
QDialog* createOptionsDialog() {
    return new OptionsDialog;
}

void runOptionsDialog() {
    QDialog* dialog = createOptionsDialog();
    // The result is not needed: OK and Apply have already run apply() when exec returns. Closing
    // merely hides the dialog, so it is deleted afterwards.
    dialog->exec();
    delete dialog;
}
