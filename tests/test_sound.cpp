// Sound: F5 switches the effects on and off (off at start, so a new player's game is silent); each effect is asked
// for at its moment of the game; the audio libraries are loaded only once sound is wanted; without an audio device
// the game is silent and says nothing; the effects made at build time are sound WAV files.
#include <QtTest>

#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Program.h"
#include "app/Unit1.h"
#include "game/List.h"
#include "game/Mucha.h"
#include "game/Zaba.h"
#include "platform/Settings.h"
#include "platform/Sound.h"
#include "support/GameBoard.h"
#include "support/SoundServer.h"
#include "support/TestSupport.h"

using namespace testing_support;
using platform::Effect;

namespace {
const QString kModule = QStringLiteral(KVAKOVISKO_BUILD_DIR "/libkvakovisko_sound.so");

QString name(Effect e)
{
    static const char* names[] = {"Jump", "Splash", "Cake", "Heart", "Gold", "Caught", "GameOver"};
    return QString::fromLatin1(names[int(e)]);
}

// The effects asked for, each with the score, the lives and the number of waits at that moment.
QString asked(const GameFixture& f)
{
    QStringList all;
    for (const auto& s : f.sounds)
        all << QString("%1@%2/%3/%4").arg(name(s.effect)).arg(s.score).arg(s.lives).arg(s.sleepsBefore);
    return all.join(' ');
}

bool multimediaInProcess()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

} // namespace

class SoundTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A game with sound off never loads the audio libraries; F5 loads them, and a run that starts with sound
    // remembered on loads them at start. (In a process of its own: once loaded, a library stays.)
    void audioLibrariesOnlyWhenSoundIsWanted()
    {
        if (!inFreshProcess())
            return;
        QVERIFY(!multimediaInProcess());
        platform::setSoundModule(kModule);
        {
            GameFixture f;
            startGame(f);
            setPad(1, 1, 0);
            Zaba->Pohyb(0);
            tick();
            QVERIFY(!Form1->Zvuk->Checked());
            QVERIFY(!platform::soundLoaded());
            QVERIFY(!multimediaInProcess());
            QVERIFY(f.sounds.empty());

            QVERIFY(showAndFocus());
            QTest::keyClick(Form1, Qt::Key_F5);
            QVERIFY(Form1->Zvuk->Checked());
            QVERIFY(platform::soundLoaded());
            QVERIFY(multimediaInProcess());

            program::DestroyWindows();
            QVERIFY(!platform::soundLoaded());
            f.createWindows(); // sound was remembered on
            QVERIFY(Form1->Zvuk->Checked());
            QVERIFY(platform::soundLoaded());
        }
        platform::setSoundModule(QString());
    }

    // "&Zvuk" stays a hidden item whose F5 works; off at start, each F5 flips it, and only while it is set are
    // effects asked for.
    void f5SwitchesTheEffects()
    {
        GameFixture f;
        QVERIFY(showAndFocus());
        QVERIFY(!Form1->Zvuk->Checked());
        for (QMenu* menu : {Form1->Hra, Form1->Moznosti, Form1->Pomoc})
            QVERIFY(!menu->actions().contains(Form1->Zvuk->action()));
        startGame(f);
        setPad(1, 1, 0);
        Zaba->Pohyb(0); // silent
        QTest::keyClick(Form1, Qt::Key_F5);
        setPad(2, 1, 0);
        Zaba->Pohyb(0);
        QTest::keyClick(Form1, Qt::Key_F5);
        QVERIFY(!Form1->Zvuk->Checked());
        setPad(3, 1, 0);
        Zaba->Pohyb(0); // silent again
        QCOMPARE(asked(f), QString("Jump@1/5/1"));
        QCOMPARE(Zaba->Score, 3);
    }

    // Each effect is asked for at its moment: the jump as the frog leaves the ground (before the wait), a landing's
    // effect at the landing, a death's before its cost, the game over after the last death's cost.
    void effectsAtTheirMoments_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("expected");
        QTest::newRow("jump onto a pad") << "pad" << "Jump@0/5/0";
        QTest::newRow("jump over the edge is no jump") << "edge" << "";
        QTest::newRow("jump into the water") << "water" << "Jump@0/5/0 Splash@0/5/1";
        QTest::newRow("cake") << "cake" << "Jump@0/5/0 Cake@1/5/1";
        QTest::newRow("heart") << "heart" << "Jump@0/5/0 Heart@1/5/1";
        QTest::newRow("gold") << "gold" << "Jump@0/5/0 Gold@1/5/1";
        QTest::newRow("jump onto the fly") << "fly" << "Jump@0/5/0 Caught@1/5/1";
        QTest::newRow("last death") << "last" << "Jump@0/0/0 Splash@0/0/1 GameOver@-5/0/1";
        QTest::newRow("the pad sinks under the frog") << "sinks" << "Splash@0/5/0";
        QTest::newRow("the fly lands on the frog") << "caught" << "Caught@0/5/1";
        QTest::newRow("a quiet tick") << "tick" << "";
    }
    void effectsAtTheirMoments()
    {
        QFETCH(QString, situation);
        QFETCH(QString, expected);
        GameFixture f;
        QVERIFY(showAndFocus());
        QTest::keyClick(Form1, Qt::Key_F5);
        startGame(f);
        if (situation == "pad" || situation == "edge") {
            setPad(1, 1, 0);
            Zaba->Pohyb(situation == "pad" ? 0 : 2);
        } else if (situation == "water" || situation == "last") {
            if (situation == "last")
                Zaba->Lives = 0;
            setPad(1, 0, 0);
            Zaba->Pohyb(0);
        } else if (situation == "cake" || situation == "heart") {
            setPad(1, 1, situation == "cake" ? 2 : 4);
            Zaba->Pohyb(0);
        } else if (situation == "gold") {
            placeFly(40);
            placeFrog(79);
            Zaba->Pohyb(0);
        } else if (situation == "fly") {
            setPad(1, 1, 0);
            placeFly(1);
            Zaba->Pohyb(0);
        } else if (situation == "sinks") {
            placeFrog(1);
            setPad(1, 0, 1);
            tick();
        } else if (situation == "caught") {
            placeFrog(71);
            setPad(71, 1, 1);
            f.draws = {2}; // the fly goes left, onto the frog
            tick();
            QVERIFY(f.draws.empty());
        } else {
            tick();
        }
        QCOMPARE(asked(f), expected);
    }

    // The real player with this machine's audio (none on a build server): switching sound on and asking for every
    // effect, also many at once, neither stops the game nor shows a message.
    void realPlayerNeverStopsTheGame()
    {
        platform::setSoundModule(kModule);
        {
            GameFixture f;
            platform::setSoundHook(nullptr);
            startGame(f);
            QVERIFY(showAndFocus());
            QTest::keyClick(Form1, Qt::Key_F5);
            QVERIFY(platform::soundLoaded());
            for (int round = 0; round < 3; ++round)
                for (int e = 0; e < platform::kEffectCount; ++e)
                    Form1->Zahraj(Effect(e));
            setPad(1, 1, 0);
            Zaba->Pohyb(0);
            QCOMPARE(Zaba->Score, 1);
            QVERIFY(GameRunning);
            QVERIFY(f.dialogs.messages.isEmpty());
        }
        platform::setSoundModule(QString());
        QVERIFY(!platform::soundLoaded());
    }

    // A module that is missing, or is no module at all, is silence: sound can be switched on, nothing plays, nothing
    // is said, and nothing waits (a named pipe in its place would block a plain load for ever).
    void missingModuleIsSilence_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"missing", "empty", "text", "a folder", "a named pipe", "another library", "dangling link"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void missingModuleIsSilence()
    {
        QFETCH(QString, kind);
        QTemporaryDir scratch;
        const QString module = scratch.filePath(QStringLiteral("libkvakovisko_sound.so"));
        const QByteArray native = QFile::encodeName(module);
        if (kind == "empty" || kind == "text") {
            QFile out(module);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(kind == "text" ? "not a library\n" : "");
        } else if (kind == "a folder") {
            QVERIFY(QDir().mkpath(module));
        } else if (kind == "a named pipe") {
            QCOMPARE(::mkfifo(native.constData(), 0644), 0);
        } else if (kind == "another library") { // a library, but not the game's module: no entry point
            Dl_info qt{};
            QVERIFY(::dladdr(reinterpret_cast<void*>(&qVersion), &qt) != 0 && qt.dli_fname);
            QCOMPARE(::symlink(qt.dli_fname, native.constData()), 0);
        } else if (kind == "dangling link") {
            QCOMPARE(::symlink(QFile::encodeName(scratch.filePath("gone.so")).constData(), native.constData()), 0);
        }
        platform::setSoundModule(module);
        // A load that waits on the pipe is stopped here and fails.
        ::alarm(60);
        {
            GameFixture f;
            platform::setSoundHook(nullptr);
            QVERIFY(showAndFocus());
            QTest::keyClick(Form1, Qt::Key_F5);
            QVERIFY(Form1->Zvuk->Checked());
            QVERIFY(!platform::prepareSound());
            Form1->Zahraj(Effect::Jump);
            QVERIFY(f.dialogs.messages.isEmpty());
        }
        ::alarm(0);
        platform::setSoundModule(QString());
    }

    // Every effect the game asks for is in the module, and each is a clean short sound: 16-bit mono PCM, audible,
    // below full scale, starting and ending in silence (no click), heard for no longer than its moment, and followed
    // by 300 ms of silence (what the sound server drops when an effect is stopped at its last sample).
    void effectsAreCleanShortSounds_data()
    {
        QTest::addColumn<int>("effect");
        QTest::addColumn<int>("longestMs");
        QTest::newRow("jump") << int(Effect::Jump) << 110; // about the jump's own 100 ms
        QTest::newRow("splash") << int(Effect::Splash) << 600;
        QTest::newRow("cake") << int(Effect::Cake) << 400;
        QTest::newRow("heart") << int(Effect::Heart) << 500;
        QTest::newRow("gold") << int(Effect::Gold) << 700;
        QTest::newRow("caught") << int(Effect::Caught) << 600;
        QTest::newRow("game over") << int(Effect::GameOver) << 1500;
    }
    void effectsAreCleanShortSounds()
    {
        QFETCH(int, effect);
        QFETCH(int, longestMs);
        platform::setSoundModule(kModule);
        platform::prepareSound(); // registers the module's resources
        platform::setSoundModule(QString());
        QFile file(":/zvuky/" + platform::effectName(Effect(effect)) + ".wav");
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        Wav wav;
        QVERIFY(readWav(file.readAll(), wav));
        QCOMPARE(wav.channels, 1);
        QCOMPARE(wav.bits, 16);
        QCOMPARE(wav.rate, 22050);
        const Audible heard = audiblePart(wav.samples, 32767 / 100);
        const int ms = int(heard.length * 1000 / std::size_t(wav.rate));
        QVERIFY2(ms >= 50 && ms <= longestMs, qPrintable(QString::number(ms)));
        const int silentMs = int((wav.samples.size() - heard.first - heard.length) * 1000 / std::size_t(wav.rate));
        QVERIFY2(silentMs >= 290, qPrintable(QString("silence after it: %1 ms").arg(silentMs)));
        const int peak = heard.peak;
        QVERIFY2(peak > 32767 / 5 && peak < 32700, qPrintable(QString::number(peak)));
        for (std::size_t i = 0; i < 3; ++i) // the first samples rise from silence
            QVERIFY2(std::abs(int(wav.samples[i])) < 32767 / 20, qPrintable(QString("start %1").arg(i)));
        for (std::size_t i = 0; i < std::size_t(wav.rate / 1000); ++i) // the last millisecond has faded out
            QVERIFY2(std::abs(int(wav.samples[wav.samples.size() - 1 - i])) < 32767 / 50,
                     qPrintable(QString("end %1").arg(i)));
    }

    // The synthesiser refuses a faulty source with the line of the fault and writes nothing.
    void synthesiserRefusesFaults_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("where");
        QTest::newRow("unknown wave") << QByteArray("effect a\nsine 100 200 50 0.5\nsaw 100 200 50 0.5\n") << ":3:";
        QTest::newRow("missing number") << QByteArray("effect a\nsine 100 200 0.5\n") << ":2:";
        QTest::newRow("not a number") << QByteArray("effect a\nsine 100 2x0 50 0.5\n") << ":2:";
        QTest::newRow("louder than full scale") << QByteArray("effect a\nsine 100 200 50 1.5\n") << ":2:";
        QTest::newRow("above half the sample rate") << QByteArray("effect a\nsine 100 12000 50 0.5\n") << ":2:";
        QTest::newRow("no length") << QByteArray("effect a\nrest 0\n") << ":2:";
        QTest::newRow("part before an effect") << QByteArray("# sounds\nsine 100 200 50 0.5\n") << ":2:";
        QTest::newRow("effect without parts") << QByteArray("effect a\neffect b\nrest 10\n") << ":1:";
        QTest::newRow("the same effect twice") << QByteArray("effect a\nrest 10\neffect a\nrest 10\n") << ":3:";
        QTest::newRow("longer than 3 s") << QByteArray("effect a\nsine 100 200 2000 0.5\nrest 1001\n") << ":1:";
        QTest::newRow("a name that is no file name") << QByteArray("effect ../a\nrest 10\n") << ":1:";
        QTest::newRow("empty") << QByteArray("# nothing\n") << ":0:";
    }
    void synthesiserRefusesFaults()
    {
        QFETCH(QByteArray, source);
        QFETCH(QString, where);
        QTemporaryDir dir;
        QFile file(dir.filePath("effects.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(source);
        file.close();
        QDir().mkpath(dir.filePath("out"));
        QProcess synth;
        synth.start(QStringLiteral(KVAKOVISKO_SYNTH), {file.fileName(), dir.filePath("out")});
        QVERIFY(synth.waitForFinished(30000));
        QCOMPARE(synth.exitCode(), 1);
        const QString error = QString::fromUtf8(synth.readAllStandardError());
        QVERIFY2(error.contains(file.fileName() + where), qPrintable(error));
        QVERIFY(QDir(dir.filePath("out")).isEmpty());
    }
};

QTEST_MAIN(SoundTest)
#include "test_sound.moc"
