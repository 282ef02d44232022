// The removable-media window: its controls, the Load and Unload buttons, the write-enable and device
// boxes, the tape buttons, and the window showing the truth after changes made anywhere.

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "desktop/main_window.h"
#include "desktop/media_window.h"
#include "desktop/menu.h"
#include "desktop/numbered_controls.h"
#include "desktop/status_parts.h"
#include "desktop_fixture.h"
#include "input/keyboard_simulation.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "media/disk.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "tests/support/k7_builder.h"
#include "tests/support/temporary_folder.h"
#include "ui/media_files.h"
#include "ui/message_table.h"

namespace {

template <class Control> Control* control(int id) {
    return findControl<Control>(mediaWindow, id);
}

void click(int id) {
    QAbstractButton* button = control<QAbstractButton>(id);
    QVERIFY2(button != nullptr && button->isEnabled(), qPrintable(QString::number(id)));
    button->click();
}

QString line(int id) {
    return control<QLineEdit>(id)->text();
}

QStringList catalogue() {
    QStringList lines;
    QListWidget* list = control<QListWidget>(1891);
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// A tape of `blocks` 512-byte units whose first file is called GAME.BAS.
K7Bytes tapeWithOneFile(int blocks) {
    K7Bytes tape;
    appendMo5File(tape, "GAME", "BAS", mo5BasicFile, mo5BinaryMode, K7Bytes(300, 0x55));
    tape.resize(size_t(blocks) * 512, 0x00);
    return tape;
}

} // namespace

class MediaWindowTest : public DesktopTest {
    Q_OBJECT

    // A file of the start folder, chosen with a Load button of the window, which opens first.
    void loadThroughWindow(int loadButton, const std::string& name, const std::vector<uint8_t>& bytes) {
        QVERIFY(writeFileBytes(folder.path() + name, bytes));
        openMediaWindow();
        fakes.fileAnswers.push_back(folder.path() + name);
        click(loadButton);
    }

  private slots:
    void init() {
        startFromDefaults(1);
        createBareWindow();
        hardReset(); // the machine as at start-up, with the built-in firmware
    }

    void windowHasItsControlsAndDisablesWhatIsNotEmulated() {
        menuAction(9101)->trigger();
        QVERIFY(mediaWindow != nullptr && mediaWindow->isVisible());
        QCOMPARE(mediaWindow->objectName(), QString("vexmirdevices"));
        QCOMPARE(mediaWindow->windowTitle(), QString(" VEXMIR removable media"));
        for (int id : {1800, 1890, 1880})
            QVERIFY(control<QGroupBox>(id) != nullptr);
        QCOMPARE(control<QLabel>(1811)->text(), QString("Tape (.k7) - Check the box to enable writing."));
        QCOMPARE(control<QPushButton>(1813)->text(), QString("Load"));
        QCOMPARE(control<QPushButton>(1814)->text(), QString("Unload"));
        for (int id : {1803, 1804, 1813, 1814, 1815, 1823, 1824, 1825, 1833, 1834, 1881,
                       1882, 1883, 1884, 1894, 1895, 1896, 1897, 1898, 1899, 1})
            QVERIFY2(control<QAbstractButton>(id)->isEnabled(), qPrintable(QString::number(id)));
        // The CompactFlash card is not emulated: its row and its interfaces are there, disabled.
        for (int id : {1843, 1844, 1885, 1886})
            QVERIFY2(!control<QAbstractButton>(id)->isEnabled(), qPrintable(QString::number(id)));
        const QFontMetrics pitch(control<QListWidget>(1891)->font()); // columns line up
        QCOMPARE(pitch.horizontalAdvance("iiii"), pitch.horizontalAdvance("WWWW"));
        QCOMPARE(catalogue(), QStringList{"No tape"});
        QCOMPARE(line(1893), QString("0000"));
        QVERIFY(control<QCheckBox>(1881)->isChecked());
    }

    void openingTwiceGivesOneWindow() {
        menuAction(9101)->trigger();
        QDialog* first = mediaWindow;
        menuAction(9101)->trigger();
        QCOMPARE(mediaWindow, first);
        QCOMPARE(mainWindow->findChildren<QDialog*>("vexmirdevices").size(), qsizetype(1));
        click(1);
        QTRY_VERIFY(mediaWindow == nullptr);
        menuAction(9101)->trigger();
        QVERIFY(mediaWindow != nullptr);
    }

    void loadingATapeRefreshesEverythingTogether() {
        loadThroughWindow(1813, "game.k7", tapeWithOneFile(3));
        QCOMPARE(line(1812), QString("game.k7"));
        QCOMPARE(catalogue(), QStringList{"0000 : GAME     BAS"});
        QCOMPARE(line(1893), QString("0000"));
        QVERIFY(!control<QCheckBox>(1815)->isChecked()); // a mounted tape is protected
        QCOMPARE(statusPart(1)->text(), QString("0000/0003"));
        QCOMPARE(statusPart(2)->text(), QString("(R) game.k7"));

        click(1814);
        QCOMPARE(line(1812), QString());
        QCOMPARE(catalogue(), QStringList{"No tape"});
        QCOMPARE(statusPart(2)->text(), QString());
    }

    void writeEnableBoxSwitchesTheProtectionAtOnce() {
        loadThroughWindow(1813, "t.k7", {1, 2});
        click(1815);
        QCOMPARE(tapeImage.writeProtected, 0);
        QCOMPARE(statusPart(2)->text(), QString("(W) t.k7"));
        click(1815);
        QCOMPARE(tapeImage.writeProtected, 1);
        QCOMPARE(statusPart(2)->text(), QString("(R) t.k7"));
        // Once the tape is out the box shows nothing to write on, and a new tape comes protected.
        click(1815);
        click(1814);
        QVERIFY(!control<QCheckBox>(1815)->isChecked());
        click(1815);
        QVERIFY(!control<QCheckBox>(1815)->isChecked());
        fakes.fileAnswers.push_back(folder.path() + "t.k7");
        click(1813);
        QCOMPARE(tapeImage.writeProtected, 1);
    }

    void tapeButtonsMoveTheTapeWithinItsLength() {
        loadThroughWindow(1813, "long.k7", tapeWithOneFile(20));
        const struct {
            int button;
            int position;
        } moves[] = {{1897, 0}, {1898, 512},      {1899, 4608},     {1896, 512},
                     {1896, 0}, {1895, 20 * 512}, {1898, 20 * 512}, {1894, 0}};
        for (const auto& move : moves) {
            click(move.button);
            QCOMPARE(tapeImage.position, move.position);
            QCOMPARE(line(1893), QString("%1").arg(move.position / 512, 4, 10, QChar('0')));
        }
        QVERIFY(fakes.boxes.empty());
    }

    void aFileOfTheCatalogueClickedPutsTheTapeAtIt() {
        K7Bytes tape = tapeWithOneFile(2);
        const size_t second = tape.size();
        appendMo5File(tape, "NEXT", "BIN", mo5MachineCodeFile, mo5BinaryMode,
                      mo5MachineCode(0x3000, {0x39}, 0x3000));
        loadThroughWindow(1813, "two.k7", tape);
        QListWidget* list = control<QListWidget>(1891);
        QCOMPARE(list->count(), 2);
        const QRect secondLine = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, secondLine.center());
        QCOMPARE(tapeImage.position, int32_t(second));
        QCOMPARE(line(1893), QString("0002"));
        QCOMPARE(statusPart(1)->text(), QString("0002/0002"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(tapeImage.position, 0);
        // A line that is a message is no file to go to.
        click(1814);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(tapeImage.position, 0);
    }

    // The MO5 saves a file (the built-in firmware's SAVE, typed): the catalogue and the counter follow.
    void theCatalogueFollowsWhatTheMo5WritesOnTheTape() {
        startFromDefaults(1);
        startFakedDesktop(); // the machine runs from the timer
        loadThroughWindow(1813, "blank.k7", {});
        click(1815); // writing allowed
        QCOMPARE(catalogue(), QStringList{QString::fromUtf8(msg(219))});
        loadSimulationText("SAVE PROG 2400 2410 2400\n");
        QTRY_VERIFY_WITH_TIMEOUT(catalogue() == QStringList{"0000 : PROG     BIN"}, 10000);
        QCOMPARE(line(1893), QString("%1").arg(tapeImage.position / 512, 4, 10, QChar('0')));
        QVERIFY(tapeImage.position > 0);
    }

    void tapeDeviceOffEmptiesTheCatalogueAndTheCounter() {
        loadThroughWindow(1813, "game.k7", tapeWithOneFile(1));
        click(1881);
        QCOMPARE(options.tapeDevice, 0);
        QCOMPARE(catalogue(), QStringList{QString::fromUtf8(msg(217))});
        QCOMPARE(line(1893), QString());
        click(1881);
        QCOMPARE(catalogue(), QStringList{"0000 : GAME     BAS"});
    }

    void aDiskIsLoadedMadeWritableAndUnloaded() {
        loadThroughWindow(1823, "work.fd", std::vector<uint8_t>(81920, 0xE5));
        QCOMPARE(line(1822), QString("work.fd"));
        QVERIFY(!control<QCheckBox>(1825)->isChecked());
        QVERIFY(statusPart(3)->text().startsWith("(R)"));
        click(1825);
        QCOMPARE(diskImage.writeProtected, 0);
        QVERIFY(statusPart(3)->text().startsWith("(W)"));
        click(1882);
        QCOMPARE(options.diskDrives, 0);
        click(1824);
        QCOMPARE(line(1822), QString());
        QVERIFY(!control<QCheckBox>(1825)->isChecked());
        QCOMPARE(statusPart(3)->text(), QString());
    }

    void anSdCardIsLoadedItsInterfacesConnectedAndUnloaded() {
        loadThroughWindow(1833, "card.sd", std::vector<uint8_t>(2048, 0x5A));
        QCOMPARE(line(1832), QString("card.sd"));
        QCOMPARE(statusPart(5)->text(), QString("card.sd"));
        QCOMPARE(sdCard.length, 2048 + 1024);
        QCOMPARE(sdCard.data[1024], uint8_t(0x5A));
        QVERIFY(!control<QCheckBox>(1883)->isChecked() && !control<QCheckBox>(1884)->isChecked());
        click(1884);
        QCOMPARE(options.sdvanInterface, 1);
        click(1883);
        QCOMPARE(options.sdvantInterface, 1);
        click(1884);
        QCOMPARE(options.sdvanInterface, 0);
        // A name that does not exist is a new, empty card.
        fakes.fileAnswers.push_back(folder.path() + "new.sd");
        click(1833);
        QCOMPARE(line(1832), QString("new.sd"));
        QVERIFY(folder.files().contains("new.sd"));
        QCOMPARE(sdCard.length, 1024);
        // Cancel keeps the card in.
        click(1833);
        QCOMPARE(line(1832), QString("new.sd"));
        click(1834);
        QCOMPARE(line(1832), QString());
        QCOMPARE(statusPart(5)->text(), QString());
        QVERIFY(!sdCardMounted());
        // The CompactFlash row does nothing.
        QVERIFY(!control<QAbstractButton>(1843)->isEnabled());
    }

    // A cartridge that misbehaves can always be taken out, and the machine restarts without it.
    void aCartridgeLoadedCanBeRemovedAndTheMachineRestarts() {
        loadThroughWindow(1803, "game.rom", std::vector<uint8_t>(0x4000, 0x12));
        QCOMPARE(line(1802), QString("game.rom"));
        QCOMPARE(cartridgeType, 1);
        cpu.PC = 0x1234;
        click(1804);
        QCOMPARE(line(1802), QString());
        QCOMPARE(cartridgeType, 3); // the memory extension again
        QCOMPARE(mediaSlots.cartridge.fileName, std::string());
        QCOMPARE(cpu.PC, readByte(0xFFFE) << 8 | readByte(0xFFFF)); // restarted
        // With nothing to take out, Unload leaves the machine running as it was.
        cpu.PC = 0x1234;
        click(1804);
        QCOMPARE(cpu.PC, 0x1234);
    }

    // Changes made elsewhere show too: a drop, a hard reset, another tape mounted from the menu.
    void theWindowShowsChangesMadeAnywhere() {
        QVERIFY(writeFileBytes(folder.path() + "given.k7", tapeWithOneFile(2)));
        openMediaWindow();
        openMediaFiles({folder.path() + "given.k7"});
        QCOMPARE(line(1812), QString("given.k7"));
        QCOMPARE(catalogue(), QStringList{"0000 : GAME     BAS"});
        tapeImage.position = 1024;
        hardReset(); // rewinds the tape
        QCOMPARE(line(1893), QString("0000"));
        unmountTape();
        QCOMPARE(line(1812), QString());
    }
};

QTEST_MAIN(MediaWindowTest)
#include "media_window_test.moc"
