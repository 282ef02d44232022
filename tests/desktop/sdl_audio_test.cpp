// The SDL sound output: the free-buffer count of the queue, real-time playing, and the reason given
// when no device opens.

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>
#include <vector>

#include "host/sdl/sdl_audio.h"
#include "tests/support/temporary_folder.h"

class SdlAudioTest : public QObject {
    Q_OBJECT

  private slots:
    void queuedBuffersAreCountedAndPlayedInRealTime() {
        const TemporaryFolder folder;
        const QString output = QString::fromStdString(folder.path + "played.raw");
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", output.toUtf8());
        std::string reason;
        QVERIFY2(sdlOpenAudio(reason), reason.c_str());
        QCOMPARE(sdlFreeAudioBuffers(), 6);

        std::vector<uint8_t> samples(512 * 5 + 100);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = uint8_t(i / 512 * 16 + 100); // never 128, the silence
        // Held, the device takes nothing from the queue: the count is that of what was queued, however
        // late this thread runs on a busy machine.
        sdlPauseAudio(true);
        sdlQueueAudio(samples.data(), 512 * 5);
        QCOMPARE(sdlFreeAudioBuffers(), 1);
        sdlQueueAudio(samples.data() + 512 * 5, 100); // a part of a buffer holds a whole one
        QCOMPARE(sdlFreeAudioBuffers(), 0);

        // Let go, the device takes them back as it plays them: 2660 samples last 121 ms at 22050 Hz, and
        // the last of the six buffers is taken five buffers' time after the first.
        QElapsedTimer playing;
        playing.start();
        sdlPauseAudio(false);
        QTRY_COMPARE_WITH_TIMEOUT(sdlFreeAudioBuffers(), 6, 2000);
        QVERIFY2(playing.elapsed() >= 100, qPrintable(QString::number(playing.elapsed())));
        sdlCloseAudio();
        QCOMPARE(sdlFreeAudioBuffers(), 0);

        // The samples as queued, 8-bit and mono, one after the other, after the silence played before.
        QFile played(output);
        QVERIFY(played.open(QIODevice::ReadOnly));
        const QByteArray bytes = played.readAll();
        const qsizetype first = bytes.indexOf(char(100));
        QVERIFY(first >= 0);
        QCOMPARE(bytes.mid(first, qsizetype(samples.size())),
                 QByteArray(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size())));
    }

    void aDeviceThatCannotOpenSaysWhy() {
        qputenv("SDL_AUDIODRIVER", "no-such-driver");
        std::string reason;
        QVERIFY(!sdlOpenAudio(reason));
        QVERIFY(!reason.empty());
        QCOMPARE(sdlFreeAudioBuffers(), 0);
        sdlQueueAudio(reinterpret_cast<const uint8_t*>("xx"), 2); // nothing to play on, no harm
    }
};

QTEST_MAIN(SdlAudioTest)
#include "sdl_audio_test.moc"
