// The SDL sound output: the free-buffer count of the queue, real-time playing, and the reason given
// when no device opens.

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

        std::vector<uint8_t> samples(512 * 6);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = uint8_t(i / 512 * 16 + 100);
        sdlQueueAudio(samples.data(), 512 * 5);
        QVERIFY(sdlFreeAudioBuffers() <= 1);
        sdlQueueAudio(samples.data() + 512 * 5, 100); // a part of a buffer holds a whole one
        QCOMPARE(sdlFreeAudioBuffers(), 0);
        // 2660 samples last 121 ms at 22050 Hz; the device takes them back as it plays them.
        QTRY_COMPARE_WITH_TIMEOUT(sdlFreeAudioBuffers(), 6, 2000);
        sdlCloseAudio();
        QCOMPARE(sdlFreeAudioBuffers(), 0);

        QFile played(output);
        QVERIFY(played.open(QIODevice::ReadOnly));
        const QByteArray bytes = played.readAll();
        QVERIFY(bytes.size() >= 512 * 5 + 100);
        QCOMPARE(uint8_t(bytes[0]), uint8_t(100)); // the samples as queued: 8-bit, mono
        QCOMPARE(uint8_t(bytes[512 * 4]), uint8_t(164));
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
