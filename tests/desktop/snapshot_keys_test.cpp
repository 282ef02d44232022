// F11, F8 and F12 in the main window, and Ctrl+Backspace with its Tools menu command, which takes the
// machine back 5 seconds.

#include <QAction>
#include <QtTest>

#include "desktop/main_window.h"
#include "desktop/menu.h"
#include "desktop_fixture.h"
#include "machine/memory.h"
#include "persist/rewind.h"
#include "persist/snapshot_commands.h"
#include "ui/main_services.h"
#include "ui/message_table.h"

namespace {

constexpr quint32 scanF8 = 74, scanF11 = 95, scanF12 = 96, scanBackspace = 22, scanLeftControl = 37;

} // namespace

class SnapshotKeysTest : public DesktopTest {
    Q_OBJECT

  private slots:
    void init() {
        startFromDefaults();
        startFakedDesktop();
        QTRY_VERIFY(fakes.audioBytesQueued > 0);
    }

    void f11SavesF8RestoresAndF12TakesThePicture() {
        QVERIFY(lastSnapshotPath.empty());
        tapKey(Qt::Key_F8, scanF8); // nothing saved yet: nothing happens
        QVERIFY(fakes.boxes.empty());
        QCOMPARE(paused, 0);

        ram[0x5000] = 0x77;
        pressKey(Qt::Key_F11, Qt::NoModifier, scanF11);
        sendKey(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier, scanF11, true); // held: one snapshot
        releaseKey(Qt::Key_F11, Qt::NoModifier, scanF11);
        QCOMPARE(folder.files(), QStringList() << "vexmir01.mrx");
        QCOMPARE(fakes.boxes.size(), size_t(1));
        QCOMPARE(fakes.boxes[0].caption, std::string(msg(135)));
        QCOMPARE(paused, 0);

        ram[0x5000] = 0x11;
        tapKey(Qt::Key_F8, scanF8);
        QCOMPARE(ram[0x5000], uint8_t(0x77));
        QCOMPARE(fakes.boxes.size(), size_t(1));

        tapKey(Qt::Key_F12, scanF12);
        QVERIFY(folder.files().contains("vexmir01.bmp"));
        QCOMPARE(fakes.boxes.back().caption, std::string(msg(132)));
    }

    void controlBackspaceAndTheToolsCommandRewind() {
        setPause(1);
        ram[0x5000] = 0x42;
        keepRewindState();
        ram[0x5000] = 0x43;
        // Backspace alone is a key of the keyboard: it wakes the machine, and takes nothing back.
        tapKey(Qt::Key_Backspace, scanBackspace);
        QCOMPARE(ram[0x5000], uint8_t(0x43));
        QCOMPARE(paused, 0);

        pressKey(Qt::Key_Control, Qt::NoModifier, scanLeftControl); // a key of the MO5 too: it wakes it
        setPause(1);
        tapKey(Qt::Key_Backspace, scanBackspace);
        releaseKey(Qt::Key_Control, Qt::ControlModifier, scanLeftControl);
        QCOMPARE(ram[0x5000], uint8_t(0x42));
        QCOMPARE(paused, 1);

        ram[0x5000] = 0x44;
        QAction* rewind = menuAction(9204);
        QVERIFY(rewind != nullptr && rewind->isEnabled());
        QCOMPARE(rewind->text(), QString::fromUtf8(msg(300)));
        rewind->trigger();
        QCOMPARE(ram[0x5000], uint8_t(0x42));
    }
};

QTEST_MAIN(SnapshotKeysTest)
#include "snapshot_keys_test.moc"
