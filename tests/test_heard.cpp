// Sound as the player hears it: the game's effects go through the real Qt Multimedia module to a real sound server
// of the test's own, whose output is recorded. Each effect is heard, as long as its sound file; with sound off
// nothing is heard. Where the server cannot start the tests say loudly that they skipped, and fail instead when
// KVAKOVISKO_REQUIRE_SOUND_SERVER=1 (the README's test command sets it).
#include <QtTest>

#include <QFile>

#include "app/Unit1.h"
#include "game/Zaba.h"
#include "platform/Sound.h"
#include "support/GameBoard.h"
#include "support/SoundServer.h"
#include "support/TestSupport.h"

#include <memory>

using namespace testing_support;
using platform::Effect;

namespace {
const QString kModule = QStringLiteral(KVAKOVISKO_BUILD_DIR "/libkvakovisko_sound.so");
// Louder than this is heard: 2 % of full scale. The effects are played at 0.8 of their files' level.
constexpr int kHeard = 655;
constexpr double kVolume = 0.8;

// The effect's sound file from the module's resources (the module must be loaded).
bool effectFile(Effect effect, Wav& wav)
{
    QFile file(":/zvuky/" + platform::effectName(effect) + ".wav");
    return file.open(QIODevice::ReadOnly) && readWav(file.readAll(), wav) && wav.rate > 0;
}

int milliseconds(std::size_t samples, int rate) { return int(samples * 1000 / std::size_t(rate)); }
} // namespace

class HeardTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SoundServer> server_;

    // Each test needs the server; without it the test says so loudly and skips, or fails where it must not skip.
    bool needServer()
    {
        if (server_ && server_->running())
            return true;
        const QString why = server_ ? server_->error() : QStringLiteral("not started");
        if (qEnvironmentVariableIntValue("KVAKOVISKO_REQUIRE_SOUND_SERVER") == 1) {
            QTest::qFail(qPrintable(QStringLiteral("the sound server did not start: ") + why), __FILE__, __LINE__);
            return false;
        }
        qWarning("**********************************************************************");
        qWarning("** SOUND NOT TESTED: the test's sound server did not start:");
        qWarning("** %s", qPrintable(why));
        qWarning("**********************************************************************");
        QTest::qSkip(qPrintable(QStringLiteral("SOUND NOT TESTED, no sound server: ") + why), __FILE__, __LINE__);
        return false;
    }

    // Records what is heard while `play` runs and for `afterMs` after it.
    std::vector<qint16> record(const std::function<void()>& play, int afterMs)
    {
        if (!server_->startRecording()) {
            QTest::qFail(qPrintable(server_->error()), __FILE__, __LINE__);
            return {};
        }
        QTest::qWait(100);
        play();
        QTest::qWait(afterMs);
        return server_->stopRecording();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Started before anything in this process asks for an audio device, so Qt's sound finds it.
        server_ = std::make_unique<SoundServer>();
        if (server_->running())
            qputenv("PULSE_SERVER", server_->address().toLocal8Bit());
        platform::setSoundModule(kModule);
    }

    void cleanupTestCase()
    {
        platform::releaseSound();
        platform::setSoundModule(QString());
        server_.reset(); // stops the server by its process id
    }

    // With sound on, every effect the game plays is heard, and for as long as its sound file sounds (within 100 ms).
    void eachEffectIsHeardForItsLength_data()
    {
        QTest::addColumn<int>("effect");
        const char* names[] = {"jump", "splash", "cake", "heart", "gold", "caught", "game over"};
        for (int e = 0; e < platform::kEffectCount; ++e)
            QTest::newRow(names[e]) << e;
    }
    void eachEffectIsHeardForItsLength()
    {
        QFETCH(int, effect);
        if (!needServer())
            return;
        GameFixture f;
        platform::setSoundHook(nullptr);
        QVERIFY(showAndFocus());
        QTest::keyClick(Form1, Qt::Key_F5);
        QVERIFY(Form1->Zvuk->Checked());
        QVERIFY2(platform::prepareSound(), "the sound module found no audio device on the test's server");
        Wav wav;
        QVERIFY(effectFile(Effect(effect), wav));
        const Audible inFile = audiblePart(wav.samples, int(kHeard / kVolume));
        const int fileMs = milliseconds(inFile.length, wav.rate);
        QVERIFY(fileMs > 0);

        const std::vector<qint16> heard = record([&] { Form1->Zahraj(Effect(effect)); }, fileMs + 1200);
        QVERIFY(!heard.empty());
        const Audible part = audiblePart(heard, kHeard);
        const int heardMs = milliseconds(part.length, SoundServer::kRate);
        QVERIFY2(part.length > 0, "nothing was heard");
        QVERIFY2(part.peak >= int(0.4 * kVolume * inFile.peak),
                 qPrintable(QString("peak %1 of the file's %2").arg(part.peak).arg(inFile.peak)));
        QVERIFY2(std::abs(heardMs - fileMs) <= 100, qPrintable(QString("heard %1 ms, the file sounds %2 ms").arg(heardMs).arg(fileMs)));
    }

    // With sound off nothing is heard, neither from the game's moves nor from any effect asked for; switched on,
    // the same jump is heard (the silence was the switch, not a deaf server).
    void nothingHeardWithSoundOff()
    {
        if (!needServer())
            return;
        GameFixture f;
        platform::setSoundHook(nullptr);
        QVERIFY(showAndFocus());
        QTest::keyClick(Form1, Qt::Key_F5);
        QVERIFY(platform::prepareSound());
        QTest::keyClick(Form1, Qt::Key_F5); // the player ready, and sound off again
        QVERIFY(!Form1->Zvuk->Checked());
        startGame(f);
        const std::vector<qint16> silence = record(
            [] {
                setPad(1, 1, 0);
                Zaba->Pohyb(0);
                for (int e = 0; e < platform::kEffectCount; ++e)
                    Form1->Zahraj(Effect(e));
            },
            1500);
        QCOMPARE(Zaba->Score, 1);
        QVERIFY(!silence.empty());
        const Audible off = audiblePart(silence, kHeard);
        QVERIFY2(off.length == 0, qPrintable(QString("heard %1 ms, peak %2").arg(milliseconds(off.length, SoundServer::kRate)).arg(off.peak)));

        QTest::keyClick(Form1, Qt::Key_F5);
        const std::vector<qint16> jump = record(
            [] {
                setPad(2, 1, 0);
                Zaba->Pohyb(0);
            },
            800);
        QCOMPARE(Zaba->Score, 2);
        QVERIFY2(audiblePart(jump, kHeard).length > 0, "the jump with sound on was not heard");
    }
};

QTEST_MAIN(HeardTest)
#include "test_heard.moc"
