#include "desktop/media_window.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "desktop/main_window.h"
#include "desktop/numbered_controls.h"
#include "desktop/qt_texts.h"
#include "desktop/tool_windows.h"
#include "media/disk.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "ui/media_window.h"
#include "ui/message_table.h"
#include "ui/status_bar.h"

QDialog* mediaWindow = nullptr;

namespace {

constexpr int rowCaption = 200, rowLoad = 201, rowUnload = 202, rowImageFiles = 203, rowDevices = 209,
              rowTapeDevice = 210, rowClickAFile = 360;
// How often the window looks whether the MO5 has moved or written the tape.
constexpr int followTapeMs = 200;

// One medium: its line of controls and what its buttons do. A medium this system does not emulate
// keeps its row, disabled.
struct MediumRow {
    int textId, nameId, loadId, unloadId;
    int writeId; // the write-enable box, 0 when the medium has none
    int textRow;
    MediaSlot MediaSlots::*slot;
    void (*load)();
    void (*unload)();
};

const MediumRow mediumRows[] = {
    {1801, 1802, 1803, 1804, 0, 204, &MediaSlots::cartridge, loadCartridge, unloadCartridge},
    {1811, 1812, 1813, 1814, 1815, 205, &MediaSlots::tape, loadTape, unmountTape},
    {1821, 1822, 1823, 1824, 1825, 206, &MediaSlots::disk, loadDisk, unmountDisk},
    {1831, 1832, 1833, 1834, 0, 207, &MediaSlots::sd, loadSdCard, unmountSdCard},
    {1841, 1842, 1843, 1844, 0, 208, &MediaSlots::cf, nullptr, nullptr},
};

// A device box and the option it switches; a device this system does not emulate is shown disabled.
struct DeviceBox {
    int id;
    int row;
    int32_t Options::*option;
    bool emulated;
};

// clang-format off
const DeviceBox deviceBoxes[] = {
    {1881, rowTapeDevice, &Options::tapeDevice, true},
    {1882, 211, &Options::diskDrives, true},
    {1883, 212, &Options::sdvantInterface, true},
    {1884, 213, &Options::sdvanInterface, true},
    {1885, 214, &Options::cfvantInterface, false},
    {1886, 215, &Options::cfvanInterface, false},
};
// clang-format on

// The tape position buttons, left to right, and where each puts the tape.
struct TapeMove {
    int id;
    const char* text;
    int (*target)(); // in bytes of the image; setTapePosition keeps it within the tape
};

constexpr int smallStep = 512, largeStep = 4096;
const TapeMove tapeMoves[] = {
    {1894, "|<", [] { return 0; }},
    {1896, "<<", [] { return tapeImage.position - largeStep; }},
    {1897, "<", [] { return tapeImage.position - smallStep; }},
    {1898, ">", [] { return tapeImage.position + smallStep; }},
    {1899, ">>", [] { return tapeImage.position + largeStep; }},
    {1895, ">|", [] { return tapeImage.length; }},
};

template <class Control> Control* control(int id) {
    return findControl<Control>(mediaWindow, id);
}

// Every command is followed by the same refresh: the status bar and this window show what it did.
void afterCommand() {
    updateStatusBar();
    refreshMediaWindow();
}

void runMediumCommand(void (*command)()) {
    command();
    afterCommand();
}

// The catalogue's lines are a counter, a name and, after a tab, an extension: the tab goes to the next
// column of eight, so that the extensions line up in the fixed-pitch font.
QString catalogueLine(const std::string& line) {
    QString shown;
    for (const QChar c : qtText(line)) {
        if (c != '\t') {
            shown += c;
            continue;
        }
        do
            shown += ' ';
        while (shown.size() % 8 != 0);
    }
    return shown;
}

void showLines(QListWidget* list, const std::vector<std::string>& lines) {
    list->clear();
    for (const std::string& line : lines)
        list->addItem(catalogueLine(line));
}

// The tape as the catalogue and the counter show it: what the MO5 writes or reads changes it.
struct ShownTape {
    uint32_t changes;
    int32_t length;
    int block;
    bool operator==(const ShownTape&) const = default;
};
ShownTape shownTape{};

ShownTape tapeNow() {
    return {tapeImage.changes, tapeImage.length, tapeImage.position / tapeCounterUnit};
}

void showTape() {
    showLines(control<QListWidget>(1891), listTapeCatalogue());
    const std::vector<std::string> counter = showTapeCounter();
    control<QLineEdit>(1893)->setText(counter.empty() ? QString() : qtText(counter.front()));
    shownTape = tapeNow();
}

void followTape() {
    if (mediaWindow != nullptr && !(tapeNow() == shownTape)) showTape();
}

// A file of the catalogue clicked: the tape goes to it.
void goToFile(QListWidget* catalogue, QListWidgetItem* item) {
    const std::vector<int32_t> positions = tapeCataloguePositions();
    const int line = catalogue->row(item);
    if (line < 0 || line >= int(positions.size())) return;
    setTapePosition(positions[size_t(line)]);
    afterCommand();
}

QGroupBox* imageFilesGroup(QWidget* parent) {
    QGroupBox* group = numbered(new QGroupBox(qtText(msg(rowImageFiles)), parent), 1800);
    QGridLayout* grid = new QGridLayout(group);
    int line = 0;
    for (const MediumRow& row : mediumRows) {
        const bool emulated = row.load != nullptr;
        QHBoxLayout* title = new QHBoxLayout;
        if (row.writeId != 0) title->addWidget(numbered(new QCheckBox(group), row.writeId));
        title->addWidget(numbered(new QLabel(qtText(msg(row.textRow)), group), row.textId), 1);
        grid->addLayout(title, line, 0, 1, 3);
        grid->addWidget(makeShownLine(row.nameId, group), line + 1, 0);
        QPushButton* load = makeButton(row.loadId, group, qtText(msg(rowLoad)));
        QPushButton* unload = makeButton(row.unloadId, group, qtText(msg(rowUnload)));
        grid->addWidget(load, line + 1, 1);
        grid->addWidget(unload, line + 1, 2);
        for (QWidget* widget : {static_cast<QWidget*>(load), static_cast<QWidget*>(unload)})
            widget->setEnabled(emulated);
        if (row.writeId != 0) control<QCheckBox>(row.writeId)->setEnabled(emulated);
        if (emulated) {
            QObject::connect(load, &QPushButton::clicked,
                             [command = row.load] { runMediumCommand(command); });
            QObject::connect(unload, &QPushButton::clicked,
                             [command = row.unload] { runMediumCommand(command); });
        }
        line += 2;
    }
    grid->setColumnStretch(0, 1);
    // A medium another program writes, or a disk image too long to be written back whole, is refused, and
    // the box shows it still protected.
    QObject::connect(control<QCheckBox>(1815), &QCheckBox::clicked, [](bool writable) {
        setTapeWriteProtected(writable ? 0 : 1);
        afterCommand();
    });
    QObject::connect(control<QCheckBox>(1825), &QCheckBox::clicked, [](bool writable) {
        setDiskWriteProtected(writable ? 0 : 1);
        afterCommand();
    });
    return group;
}

QGroupBox* tapeGroup(QWidget* parent) {
    QGroupBox* group = numbered(new QGroupBox(qtText(msg(rowTapeDevice)), parent), 1890);
    QListWidget* catalogue = makeReadingList(1891, group);
    catalogue->setMinimumHeight(120);
    catalogue->setToolTip(qtText(msg(rowClickAFile)));
    QObject::connect(catalogue, &QListWidget::itemClicked,
                     [catalogue](QListWidgetItem* item) { goToFile(catalogue, item); });
    QTimer* follow = new QTimer(group);
    QObject::connect(follow, &QTimer::timeout, followTape);
    follow->start(followTapeMs);
    QHBoxLayout* controls = new QHBoxLayout;
    QLineEdit* counter = makeShownLine(1893, group);
    counter->setMaximumWidth(60);
    controls->addWidget(counter);
    for (const TapeMove& move : tapeMoves) {
        QPushButton* push = makeButton(move.id, group, move.text);
        push->setMaximumWidth(40);
        QObject::connect(push, &QPushButton::clicked, [target = move.target] {
            setTapePosition(target());
            afterCommand();
        });
        controls->addWidget(push);
    }
    controls->addStretch();
    QVBoxLayout* column = new QVBoxLayout(group);
    column->addWidget(catalogue);
    column->addLayout(controls);
    return group;
}

QGroupBox* devicesGroup(QWidget* parent) {
    QGroupBox* group = numbered(new QGroupBox(qtText(msg(rowDevices)), parent), 1880);
    QGridLayout* grid = new QGridLayout(group);
    int i = 0;
    for (const DeviceBox& device : deviceBoxes) {
        QCheckBox* box = numbered(new QCheckBox(qtText(msg(device.row)), group), device.id);
        box->setEnabled(device.emulated);
        QObject::connect(box, &QCheckBox::clicked, [option = device.option](bool on) {
            options.*option = on ? 1 : 0;
            afterCommand();
        });
        grid->addWidget(box, i / 2, i % 2);
        ++i;
    }
    return group;
}

QDialog* createMediaWindow() {
    QDialog* window = newToolWindow(mainWindow, "vexmirdevices");
    window->setWindowTitle(qtText(msg(rowCaption)));
    mediaWindow = window;

    QPushButton* ok = makeButton(1, window, "OK");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, window, &QDialog::close);
    QHBoxLayout* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(ok);

    QVBoxLayout* layout = new QVBoxLayout(window);
    layout->addWidget(imageFilesGroup(window));
    layout->addWidget(tapeGroup(window));
    layout->addWidget(devicesGroup(window));
    layout->addLayout(closing);
    window->setMinimumWidth(520);

    // Escape, the close box and OK all end here; so does the main window taking its tool windows along.
    forgetOnClose(window, mediaWindow);
    return window;
}

} // namespace

void openMediaWindow() {
    if (bringToFront(mediaWindow)) return;
    createMediaWindow();
    showMediaState();
    mediaWindow->show();
}

void showMediaState() {
    if (mediaWindow == nullptr) return;
    for (const MediumRow& row : mediumRows)
        control<QLineEdit>(row.nameId)->setText(qtText((mediaSlots.*row.slot).fileName));
    // Without a medium there is nothing to write on.
    control<QCheckBox>(1815)->setChecked(tapeImage.mounted && tapeImage.writeProtected == 0);
    control<QCheckBox>(1825)->setChecked(diskMounted() && diskImage.writeProtected == 0);
    for (const DeviceBox& device : deviceBoxes)
        control<QCheckBox>(device.id)->setChecked(options.*device.option != 0);
    showTape();
}
