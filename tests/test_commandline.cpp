// The command line: without arguments the game plays in the current directory; --help and --version answer
// without a display; --data-dir moves the game to another directory; anything else is refused with exit 2.
#include <QtTest>

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/CommandLine.h"

using program::CommandLine;

Q_DECLARE_METATYPE(CommandLine::Request)

namespace {

const QString kGame = QStringLiteral(KVAKOVISKO_BUILD_DIR "/kvakovisko");

// The game's environment: with "offscreen" Qt draws nowhere; with "none" there is no window system at all,
// as in a text console or over ssh, and starting Qt's windows would fail.
QProcessEnvironment environment(const QString& display)
{
    static QTemporaryDir runtime; // a private XDG_RUNTIME_DIR, so Qt has nothing to say about a missing one
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), display == QLatin1String("none") ? QStringLiteral("xcb") : display);
    return env;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reading_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Request>("request");
        QTest::addColumn<QString>("dataDir");
        QTest::addColumn<QString>("error");

        QTest::newRow("nothing: play") << QStringList{} << CommandLine::Play << QString() << QString();
        QTest::newRow("--help") << QStringList{"--help"} << CommandLine::Help << QString() << QString();
        QTest::newRow("-h") << QStringList{"-h"} << CommandLine::Help << QString() << QString();
        QTest::newRow("--help-all") << QStringList{"--help-all"} << CommandLine::HelpAll << QString() << QString();
        QTest::newRow("--version") << QStringList{"--version"} << CommandLine::Version << QString() << QString();
        QTest::newRow("-v") << QStringList{"-v"} << CommandLine::Version << QString() << QString();
        QTest::newRow("--data-dir dir") << QStringList{"--data-dir", "some dir"} << CommandLine::Play
                                        << QStringLiteral("some dir") << QString();
        QTest::newRow("--data-dir=dir") << QStringList{"--data-dir=a/b"} << CommandLine::Play << QStringLiteral("a/b")
                                        << QString();
        QTest::newRow("the last --data-dir counts")
            << QStringList{"--data-dir=first", "--data-dir", "second"} << CommandLine::Play
            << QStringLiteral("second") << QString();
        QTest::newRow("unknown long option") << QStringList{"--bogus"} << CommandLine::Wrong << QString()
                                             << QStringLiteral("Unknown option 'bogus'.");
        QTest::newRow("unknown option beside --help") << QStringList{"--help", "-x"} << CommandLine::Wrong
                                                      << QString() << QStringLiteral("Unknown option 'x'.");
        QTest::newRow("an argument") << QStringList{"toplist.dat"} << CommandLine::Wrong << QString()
                                     << QStringLiteral("Unexpected argument 'toplist.dat'.");
        QTest::newRow("--data-dir without its value") << QStringList{"--data-dir"} << CommandLine::Wrong << QString()
                                                      << QStringLiteral("Missing value after '--data-dir'.");
        QTest::newRow("--data-dir with an empty value") << QStringList{"--data-dir="} << CommandLine::Wrong
                                                        << QString() << QStringLiteral("Empty value after '--data-dir'.");
    }
    void reading()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Request, request);
        QFETCH(QString, dataDir);
        QFETCH(QString, error);
        QCommandLineParser parser;
        const CommandLine line = program::readCommandLine(parser, QStringList{"kvakovisko"} + arguments);
        QCOMPARE(line.request, request);
        QCOMPARE(line.dataDir, dataDir);
        QCOMPARE(line.error, error);
    }

    void enteringTheDataDirectory_data()
    {
        QTest::addColumn<QString>("entry"); // made in a scratch directory: "dir/", "file" or nothing
        QTest::addColumn<bool>("entered");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a directory") << QStringLiteral("dir/") << true << QString();
        QTest::newRow("missing") << QString() << false << QStringLiteral("no such directory");
        QTest::newRow("a file") << QStringLiteral("file") << false << QStringLiteral("not a directory");
    }
    void enteringTheDataDirectory()
    {
        QFETCH(QString, entry);
        QFETCH(bool, entered);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString target = scratch.filePath(QStringLiteral("target"));
        if (entry == QLatin1String("dir/"))
            QVERIFY(QDir().mkpath(target));
        if (entry == QLatin1String("file")) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString before = QDir::currentPath();
        const bool result = program::enterDataDir(target);
        const QString after = QDir::currentPath();
        QDir::setCurrent(before);
        QCOMPARE(result, entered);
        QCOMPARE(after, entered ? QDir(target).canonicalPath() : before);
    }

    // The game itself, as a user at a shell meets it.
    void theProgram_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // a regular expression the whole standard output must match
        QTest::addColumn<QString>("err"); // the same for standard error

        QTest::newRow("--help without a display")
            << QStringList{"--help"} << QStringLiteral("none") << 0
            << QStringLiteral("Usage: kvakovisko \\[options\\]\\n(.|\\n)*--data-dir <dir> (.|\\n)*") << QString();
        QTest::newRow("--version without a display") << QStringList{"--version"} << QStringLiteral("none") << 0
                                                     << QStringLiteral("kvakovisko \\d+\\.\\d+\\.\\d+\\n") << QString();
        QTest::newRow("Qt's own options still taken")
            << QStringList{"-platform", "offscreen", "--version"} << QStringLiteral("none") << 0
            << QStringLiteral("kvakovisko \\d+\\.\\d+\\.\\d+\\n") << QString();
        QTest::newRow("--help-all lists Qt's options")
            << QStringList{"--help-all"} << QStringLiteral("offscreen") << 0
            << QStringLiteral("(.|\\n)*--data-dir <dir> (.|\\n)*-platform (.|\\n)*") << QString();
        QTest::newRow("unknown option") << QStringList{"--bogus"} << QStringLiteral("offscreen") << 2 << QString()
                                        << QStringLiteral("kvakovisko: Unknown option 'bogus'.\\n"
                                                          "Try 'kvakovisko --help' for more information.\\n");
        QTest::newRow("an argument") << QStringList{"toplist.dat"} << QStringLiteral("offscreen") << 2 << QString()
                                     << QStringLiteral("kvakovisko: Unexpected argument 'toplist.dat'.\\n.*\\n");
        QTest::newRow("missing data directory")
            << QStringList{"--data-dir", "/nonexistent/kvakovisko"} << QStringLiteral("offscreen") << 1 << QString()
            << QStringLiteral("kvakovisko: cannot use the data directory '/nonexistent/kvakovisko': "
                              "no such directory\\n");
    }
    void theProgram()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, display);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess game;
        game.setProcessEnvironment(environment(display));
        game.start(kGame, arguments);
        QVERIFY2(game.waitForFinished(60000), "the game did not stop by itself");
        const QString stdOut = QString::fromLocal8Bit(game.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(game.readAllStandardError());
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QVERIFY2(game.exitCode() == status, qPrintable(QStringLiteral("exit %1\n%2").arg(game.exitCode()).arg(stdErr)));
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(out)).match(stdOut).hasMatch(),
                 qPrintable(stdOut));
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(err)).match(stdErr).hasMatch(),
                 qPrintable(stdErr));
    }

    // Where the game runs: where it was started, or the data directory it is given (relative to where it was
    // started). It is the directory of toplist.dat and pictures/: the pictures are only there, so a game in any
    // other directory stops at a message box about them. It reaches its first frame with no message box open.
    void theProgramRunsInItsDataDirectory_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected"); // relative to the directory the game is started in
        QTest::newRow("no options") << QStringList{} << QStringLiteral(".");
        QTest::newRow("--data-dir") << QStringList{"--data-dir", "scores"} << QStringLiteral("scores");
    }
    void theProgramRunsInItsDataDirectory()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString dataDir = scratch.filePath(expected);
        QVERIFY(QDir().mkpath(dataDir));
        QVERIFY(QFile::link(QStringLiteral(KVAKOVISKO_BUILD_DIR "/pictures"), dataDir + QStringLiteral("/pictures")));
        QProcess game;
        QProcessEnvironment env = environment(QStringLiteral("offscreen"));
        // The game prints a line once its board is first painted, then ends.
        env.insert(QStringLiteral("KVAKOVISKO_REPORT_FIRST_FRAME"), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
        game.setProcessEnvironment(env);
        game.setWorkingDirectory(scratch.path());
        game.start(kGame, arguments);
        QVERIFY(game.waitForStarted());
        const bool ended = game.waitForFinished(30000);
        if (!ended) {
            game.kill();
            game.waitForFinished();
        }
        const QString output = QString::fromUtf8(game.readAllStandardOutput());
        QVERIFY2(ended, qPrintable("no first frame within 30 s: " + output));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
        const QRegularExpression frame(QStringLiteral("^first-frame .* window=(\\d+)x(\\d+) others=(\\d+)\\n$"));
        const QRegularExpressionMatch match = frame.match(output);
        QVERIFY2(match.hasMatch(), qPrintable(output));
        QCOMPARE(match.captured(3), QStringLiteral("0")); // no message box
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
