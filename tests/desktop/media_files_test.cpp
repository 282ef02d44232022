// Files given to the program: on its command line, dropped on its window, and the settings' media left
// aside by --no-media.

#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMimeData>
#include <QProcess>
#include <QUrl>
#include <QtTest>

#include "cpu/memory_map.h"
#include "desktop/command_line.h"
#include "desktop/main_window.h"
#include "desktop/status_parts.h"
#include "desktop_fixture.h"
#include "machine/firmware.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "machine/run_loop.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/settings.h"
#include "tests/support/sd_card_program.h"
#include "tests/support/temporary_folder.h"

namespace {

// Hands the main window a drag and then a drop of the paths as local file URLs. sendEvent delivers
// before it returns, so the events can point to the QMimeData on this stack frame. A failed
// QVERIFY leaves only this helper; the calling test goes on.
void dropFiles(const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint at = pictureArea->geometry().center();
    // The entering drag has to be accepted first: in a real drag, Qt offers the drop only to a
    // widget that took the enter event.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mainWindow, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mainWindow, &drop);
    QVERIFY(drop.isAccepted());
}

} // namespace

// Each case puts its files, and where needed its settings, into the temporary folder before it
// starts the desktop. It then judges the result by the media slots, the mounted image, the status
// parts and the message boxes recorded in fakes.
class MediaFilesTest : public DesktopTest {
    Q_OBJECT

  private slots:
    // QtTest runs this before each test function and each data row. No window is opened here,
    // because the cases must prepare files and settings before the start.
    void init() { startFromDefaults(1); }

    void argumentsAreReadAsOptionsThenFiles_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("noMedia");
        QTest::addColumn<bool>("help");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing") << QStringList{} << QStringList{} << false << false << "";
        QTest::newRow("files in order")
            << QStringList{"b.k7", "a.rom"} << QStringList{"b.k7", "a.rom"} << false << false << "";
        QTest::newRow("--no-media anywhere")
            << QStringList{"a.k7", "--no-media"} << QStringList{"a.k7"} << true << false << "";
        QTest::newRow("--help") << QStringList{"--help"} << QStringList{} << false << true << "";
        QTest::newRow("after --, a dash is a file")
            << QStringList{"--", "-odd.k7"} << QStringList{"-odd.k7"} << false << false << "";
        // An unknown option leaves no files in the result, not even the a.k7 that follows it.
        QTest::newRow("unknown option") << QStringList{"--tape", "a.k7"} << QStringList{} << false << false
                                        << "unknown option \"--tape\" (vexmir --help lists them)";
    }
    void argumentsAreReadAsOptionsThenFiles() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        std::vector<std::string> given;
        for (const QString& argument : arguments)
            given.push_back(argument.toStdString());
        // The list holds the arguments alone, with no program name in front. The result is
        // converted back to a QStringList so that it can be compared with the row's column.
        const DesktopArguments read = readDesktopArguments(given);
        QStringList readFiles;
        for (const std::string& file : read.files)
            readFiles << QString::fromStdString(file);
        QCOMPARE(readFiles, files);
        QTEST(read.noMedia, "noMedia");
        QTEST(read.help, "help");
        QTEST(QString::fromStdString(read.error), "error");
    }

    // Asked from a terminal with no display, --help is still answered.
    void helpIsAnsweredWithoutADisplay() {
        // The built program runs as a process of its own, since this test process already has its
        // QApplication.
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        // This goes too, because a platform such as offscreen named here would let Qt start
        // without a display and the case would prove nothing.
        environment.remove("QT_QPA_PLATFORM");
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(folder.path()));
        program.start(VEXMIR_BINARY_DIR "/desktop/vexmir", {"--help"});
        QVERIFY(program.waitForFinished(10000));
        // Checked before the exit code, which means something only after a normal exit.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(program.readAllStandardOutput().startsWith("Usage: vexmir"));
        // Asking for help must not leave a settings file in the folder it was run from.
        QVERIFY(!QFile::exists(QString::fromStdString(folder.path() + "vexmir.ini")));
    }

    void aTapeNamedOnTheCommandLineIsMountedOverTheSettingsOne() {
        // The two tapes differ in length, 1 byte and 3, so the length of the mounted image tells
        // which one won.
        QVERIFY(writeFileBytes(folder.path() + "settings.k7", {1}));
        QVERIFY(writeFileBytes(folder.path() + "given.k7", {1, 2, 3}));
        mediaSlots.tape = {folder.path(), "settings.k7"};
        QVERIFY(writeSettings());
        DesktopArguments arguments;
        // Both names are relative, and the first is expected to resolve to the test folder. The
        // second file is never created; its failure must leave given.k7 mounted.
        arguments.files = {"given.k7", "nothing.k7"};
        startFakedDesktop(arguments);
        QCOMPARE(mediaSlots.tape.path(), folder.path() + "given.k7");
        QCOMPARE(tapeImage.length, 3);
        QCOMPARE(statusPart(2)->text(), QString("(R) given.k7"));
        // The name that cannot be opened is told, and the About box of a first start is not shown.
        QCOMPARE(int(fakes.boxes.size()), 1);
        QVERIFY(fakes.boxes[0].text.find("nothing.k7\nK7 file open error") != std::string::npos);
        QCOMPARE(fakes.aboutShown, 0);
    }

    void aTapeDroppedOnTheWindowIsMounted() {
        startFakedDesktop();
        QVERIFY(writeFileBytes(folder.path() + "dropped.k7", std::vector<uint8_t>(1024, 0)));
        dropFiles({QString::fromStdString(folder.path() + "dropped.k7")});
        // It opens from the event loop, once the drop is over.
        QTRY_COMPARE(mediaSlots.tape.fileName, std::string("dropped.k7"));
        QCOMPARE(tapeImage.length, 1024);
        // At the start of the tape, the 1024 bytes dropped are expected to show as position 0 of
        // 2.
        QCOMPARE(statusPart(1)->text(), QString("0000/0002"));
        QVERIFY(fakes.boxes.empty());
    }

    // A card given on the command line or dropped is read and written by an MO5 program through either
    // interface, and what the program wrote is in the file once the program ends.
    void aCardGivenOrDroppedIsReadAndWrittenByTheMo5() {
        // Both passes run inside one test function, so init() does not come between them and the
        // defaults are set again in each. The first pass gives the card on the command line, the
        // second drops it.
        for (const SdInterface interface : {SdInterface::sdvan, SdInterface::sdvant}) {
            startFromDefaults(1);
            std::vector<uint8_t> image(4096);
            for (size_t i = 0; i < image.size(); ++i)
                image[i] = uint8_t(i * 7 + 3);
            QVERIFY(writeFileBytes(folder.path() + "card.sd", image));
            // The card program as the machine's system ROM.
            std::vector<uint8_t> rom(16384, 0x12);
            const std::vector<uint8_t> program = sdCardProgram(interface);
            // The 16384-byte ROM fills 0xC000 to 0xFFFF, so an address less 0xC000 is its offset
            // in the image.
            std::copy(program.begin(), program.end(), rom.begin() + (sdProgramAddress - 0xC000));
            // Offsets 0x3FFE and 0x3FFF are addresses 0xFFFE and 0xFFFF, where the 6809 fetches
            // its reset vector, high byte first. The reset therefore starts the card program.
            rom[0x3FFE] = uint8_t(sdProgramAddress >> 8);
            rom[0x3FFF] = uint8_t(sdProgramAddress);
            QVERIFY(useSystemRomImage(rom.data(), rom.size()));
            if (interface == SdInterface::sdvan) {
                DesktopArguments arguments;
                arguments.files = {"card.sd"};
                startFakedDesktop(arguments);
            } else {
                startFakedDesktop();
                dropFiles({QString::fromStdString(folder.path() + "card.sd")});
                QTRY_COMPARE(mediaSlots.sd.fileName, std::string("card.sd"));
            }
            QCOMPARE(statusPart(5)->text(), QString("card.sd"));
            // The interface connected in the media window, and the machine started again.
            (interface == SdInterface::sdvan ? options.sdvanInterface : options.sdvantInterface) = 1;
            hardReset();
            // Shows that the ROM is in place at the program's address before any cycle is run.
            QCOMPARE(readByte(sdProgramAddress), int(program[0]));
            runCycles(sdProgramCycles);
            // The results are worth reading only if the program reached its end within the cycles
            // given.
            QCOMPARE(readByte(SdProgramResults::done), 1);
            for (int i = 0; i < 512; ++i)
                QCOMPARE(readByte(SdProgramResults::blockRead + i), int(image[size_t(i)]));
            mainWindow->close();
            const std::vector<uint8_t> file = readFileBytes(folder.path() + "card.sd");
            QCOMPARE(file.size(), image.size());
            // The program writes the complement of the first block into the second. The pattern
            // repeats every 256 bytes, so both blocks began alike and every byte must have
            // changed: the 3 at offset 512 becomes 252.
            for (size_t i = 0; i < 512; ++i)
                QCOMPARE(file[512 + i], uint8_t(~image[i]));
        }
    }

    // A recording dropped as a tape is told for what it is, in a box, and nothing is mounted.
    void aFileOfAnotherKindIsToldForWhatItIs() {
        startFakedDesktop();
        // Only the header marks it as WAV, with RIFF at offset 0 and WAVE at offset 8; the rest is
        // filler. The .k7 name says otherwise, so the kind has to come from the content.
        std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 0x24, 0, 0, 0, 'W', 'A', 'V', 'E'};
        wav.resize(100, 0x80);
        QVERIFY(writeFileBytes(folder.path() + "song.k7", wav));
        dropFiles({QString::fromStdString(folder.path() + "song.k7")});
        // The file is opened from the event loop, so the checks below mean something only once the
        // box has appeared.
        QTRY_COMPARE(int(fakes.boxes.size()), 1);
        QVERIFY(fakes.boxes[0].text.find("song.k7\nC'est un fichier son WAV, pas une image de cassette K7.\n"
                                         "Rien n'a été chargé à sa place.") != std::string::npos);
        QVERIFY(mediaSlots.tape.fileName.empty());
        QCOMPARE(tapeImage.mounted, 0);
        // The refused file must keep its bytes.
        QCOMPARE(readFileBytes(folder.path() + "song.k7"), wav);
    }

    void noMediaStartsWithoutTheSettingsMediaAndKeepsThemNamed() {
        QVERIFY(writeFileBytes(folder.path() + "settings.k7", {1}));
        mediaSlots.tape = {folder.path(), "settings.k7"};
        QVERIFY(writeSettings());
        DesktopArguments arguments;
        arguments.noMedia = true;
        startFakedDesktop(arguments);
        QVERIFY(!tapeImage.mounted);
        QCOMPARE(statusPart(2)->text(), QString());
        mainWindow->close();
        // Emptied so that the name found below can come only from vexmir.ini, not from what was
        // left in memory.
        mediaSlots = MediaSlots{};
        QCOMPARE(readSettingsFile(folder.path() + "vexmir.ini"), SettingsRead::read);
        QCOMPARE(mediaSlots.tape.path(), folder.path() + "settings.k7");
    }
};

QTEST_MAIN(MediaFilesTest)
#include "media_files_test.moc"
