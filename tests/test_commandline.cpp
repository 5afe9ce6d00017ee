// The command line: without arguments the game plays in the current directory; --help and --version answer
// without a display; --data-dir moves the game to another directory; anything else is refused with exit 2.
#include <QtTest>

#include <QApplication>

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/CommandLine.h"

using program::CommandLine;

Q_DECLARE_METATYPE(CommandLine::Request)

namespace {

const QString kGame = QStringLiteral(KVAKOVISKO_BUILD_DIR "/kvakovisko");
// Marker placed as the first argument when this test binary starts itself as the child of
// qtOptionsAreQts; main compares argv[1] against it to choose that role over running the tests.
const char kWhatQtLeaves[] = "--what-qt-leaves";

// The game's environment: with "offscreen" Qt draws nowhere; with "none" there is no window system at all,
// as in a text console or over ssh, and starting Qt's windows would fail.
QProcessEnvironment environment(const QString& display)
{
    // Static, so it is made once, shared by every child started from this process, and kept until
    // the process ends, after the children that use it have exited.
    static QTemporaryDir runtime; // a private XDG_RUNTIME_DIR, so Qt has nothing to say about a missing one
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // The parent's display settings are dropped so that only the display chosen here can reach the
    // game. For "none", QT_QPA_PLATFORM becomes xcb while DISPLAY and WAYLAND_DISPLAY stay unset,
    // so the xcb plug-in finds no server to connect to.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), display == QLatin1String("none") ? QStringLiteral("xcb") : display);
    return env;
}

// Starts the game with `arguments` exactly as these bytes, in the folder `folder`, offscreen, with the `extra`
// environment variables ("NAME=value"); its standard output goes to the file descriptor `output` when that is not -1.
pid_t startGame(const QByteArrayList& arguments, const QByteArray& folder, const QByteArrayList& extra = {},
                int output = -1)
{
    const QProcessEnvironment env = environment(QStringLiteral("offscreen"));
    // The offscreen environment is flattened into "NAME=value" bytes and `extra` is appended after
    // it. Everything is built before fork, so the child has nothing to allocate.
    QByteArrayList variables;
    for (const QString& name : env.keys())
        variables << (name + QLatin1Char('=') + env.value(name)).toLocal8Bit();
    variables << extra;
    const QByteArray game = QFile::encodeName(kGame);
    // argv[0] is the game's own path, so the game sees its path as its name. execve also takes the
    // program to run from argv[0].
    std::vector<char*> argv{const_cast<char*>(game.constData())};
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const QByteArray& variable : variables)
        envp.push_back(const_cast<char*>(variable.constData()));
    envp.push_back(nullptr);
    // After fork the child calls only dup2, chdir, execve and _exit. Allocating or taking locks in
    // the child of a threaded parent can hang on a lock that another thread held at the moment of
    // the fork.
    const pid_t child = ::fork();
    if (child == 0) {
        if (output >= 0)
            ::dup2(output, STDOUT_FILENO);
        // The child enters `folder` first, so the game starts there; a relative --data-dir is
        // resolved from that folder. If chdir or execve fails, _exit(127) ends the child without
        // running the parent's atexit handlers or flushing its copied stdio buffers.
        if (::chdir(folder.constData()) == 0)
            ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // The parent gets the child's pid, or -1 when fork failed; callers check that it is above zero
    // before waiting on it.
    return child;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the arguments that follow the program name, the expected request, the data
    // directory as raw bytes, and the error text. A later --data-dir overrides an earlier one. An
    // unknown option or a stray argument wins over --help. A missing value and an empty value give
    // different messages.
    void reading_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<CommandLine::Request>("request");
        QTest::addColumn<QByteArray>("dataDir"); // the system's bytes
        QTest::addColumn<QString>("error");

        QTest::newRow("nothing: play") << QByteArrayList{} << CommandLine::Play << QByteArray() << QString();
        QTest::newRow("--help") << QByteArrayList{"--help"} << CommandLine::Help << QByteArray() << QString();
        QTest::newRow("-h") << QByteArrayList{"-h"} << CommandLine::Help << QByteArray() << QString();
        QTest::newRow("--help-all") << QByteArrayList{"--help-all"} << CommandLine::HelpAll << QByteArray() << QString();
        QTest::newRow("--version") << QByteArrayList{"--version"} << CommandLine::Version << QByteArray() << QString();
        QTest::newRow("-v") << QByteArrayList{"-v"} << CommandLine::Version << QByteArray() << QString();
        QTest::newRow("--data-dir dir") << QByteArrayList{"--data-dir", "some dir"} << CommandLine::Play
                                        << QByteArray("some dir") << QString();
        QTest::newRow("--data-dir=dir") << QByteArrayList{"--data-dir=a/b"} << CommandLine::Play << QByteArray("a/b")
                                        << QString();
        QTest::newRow("the last --data-dir counts")
            << QByteArrayList{"--data-dir=first", "--data-dir", "second"} << CommandLine::Play
            << QByteArray("second") << QString();
        QTest::newRow("--data-dir not UTF-8: the very bytes")
            << QByteArrayList{"--data-dir", "dir\xff"} << CommandLine::Play << QByteArray("dir\xff") << QString();
        QTest::newRow("--data-dir= not UTF-8: the very bytes")
            << QByteArrayList{"--data-dir=sk\xe1re"} << CommandLine::Play << QByteArray("sk\xe1re") << QString();
        QTest::newRow("unknown long option") << QByteArrayList{"--bogus"} << CommandLine::Wrong << QByteArray()
                                             << QStringLiteral("Unknown option 'bogus'.");
        QTest::newRow("unknown option beside --help") << QByteArrayList{"--help", "-x"} << CommandLine::Wrong
                                                      << QByteArray() << QStringLiteral("Unknown option 'x'.");
        QTest::newRow("an argument") << QByteArrayList{"toplist.dat"} << CommandLine::Wrong << QByteArray()
                                     << QStringLiteral("Unexpected argument 'toplist.dat'.");
        QTest::newRow("--data-dir without its value") << QByteArrayList{"--data-dir"} << CommandLine::Wrong
                                                      << QByteArray()
                                                      << QStringLiteral("Missing value after '--data-dir'.");
        QTest::newRow("--data-dir with an empty value") << QByteArrayList{"--data-dir="} << CommandLine::Wrong
                                                        << QByteArray()
                                                        << QStringLiteral("Empty value after '--data-dir'.");
        // Qt's own options are Qt's: they start the game as no option would.
        QTest::newRow("-style fusion") << QByteArrayList{"-style", "fusion"} << CommandLine::Play << QByteArray()
                                       << QString();
        QTest::newRow("-style=fusion") << QByteArrayList{"-style=fusion"} << CommandLine::Play << QByteArray()
                                       << QString();
        QTest::newRow("-platform xcb") << QByteArrayList{"-platform", "xcb"} << CommandLine::Play << QByteArray()
                                       << QString();
        QTest::newRow("-reverse") << QByteArrayList{"-reverse"} << CommandLine::Play << QByteArray() << QString();
        QTest::newRow("--platform offscreen") << QByteArrayList{"--platform", "offscreen"} << CommandLine::Play
                                              << QByteArray() << QString();
        // -qwindowtitle takes a value, so the trailing "--data-dir" is consumed as that value and
        // "d" stays the data directory. A bare "--data-dir" on its own would be refused as lacking
        // a value.
        QTest::newRow("Qt's options around --data-dir")
            << QByteArrayList{"-reverse", "--data-dir", "d", "-qwindowtitle", "--data-dir"} << CommandLine::Play
            << QByteArray("d") << QString();
        QTest::newRow("Qt's options with --version")
            << QByteArrayList{"-platform", "offscreen", "--version"} << CommandLine::Version << QByteArray()
            << QString();
        QTest::newRow("Qt's option without its value")
            << QByteArrayList{"-platform"} << CommandLine::Wrong << QByteArray()
            << QStringLiteral("Missing value after '-platform'.");
        QTest::newRow("unknown option beside Qt's") << QByteArrayList{"-reverse", "--bogus"} << CommandLine::Wrong
                                                    << QByteArray() << QStringLiteral("Unknown option 'bogus'.");
        // Qt accepts no "=" form for -platform, so the argument is read as a cluster of one-letter
        // options, and every letter, "=" included, is reported as unknown.
        QTest::newRow("not Qt's: -platform=xcb") << QByteArrayList{"-platform=xcb"} << CommandLine::Wrong
                                                 << QByteArray()
                                                 << QStringLiteral("Unknown options: p, l, a, t, f, o, r, m, =, x, c, b.");
    }
    void reading()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(CommandLine::Request, request);
        QFETCH(QByteArray, dataDir);
        QFETCH(QString, error);
        QCommandLineParser parser;
        // readCommandLine receives the whole argv with the program name first, as main would pass
        // it. The caller owns the parser.
        const CommandLine line = program::readCommandLine(parser, QByteArrayList{"kvakovisko"} + arguments);
        QCOMPARE(line.request, request);
        QCOMPARE(line.dataDirBytes, dataDir);
        QCOMPARE(line.error, error);
    }

    // Every option the game passes over as Qt's is one Qt takes: Qt leaves nothing of it behind (the X11
    // plug-in's own where X11 is used: with a display only).
    void qtOptionsAreQts_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        // These options are known only to the xcb plug-in. Without DISPLAY the child cannot use
        // xcb and would leave them on the command line, so those rows are skipped.
        const QByteArrayList x11Only{"geometry", "title", "icon", "display", "name", "visual", "nograb", "dograb"};
        for (const program::QtOption& option : program::qtOptions()) {
            const QByteArray name(option.name);
            if (x11Only.contains(name) && qEnvironmentVariableIsEmpty("DISPLAY"))
                continue;
            // An option that takes a value gets one. -platform gets "offscreen" so that the
            // child's QApplication can still start; any other option gets "x".
            const QByteArrayList value = option.value ? QByteArrayList{name == "platform" ? "offscreen" : "x"}
                                                      : QByteArrayList{};
            QTest::newRow(("-" + name).constData()) << QByteArrayList{"-" + name} + value;
            QTest::newRow(("--" + name).constData()) << QByteArrayList{"--" + name} + value;
            // The "-name=x" spelling is tried only for options marked as accepting an attached
            // value.
            if (option.attached)
                QTest::newRow(("-" + name + "=x").constData()) << QByteArrayList{"-" + name + "=x"};
        }
    }
    // Two checks. The game's own reading must give Play. Then a copy of this test binary, started
    // with kWhatQtLeaves, builds a real QApplication from the same arguments and prints whatever
    // Qt did not remove. An empty output means Qt took every argument.
    void qtOptionsAreQts()
    {
        QFETCH(QByteArrayList, arguments);
        QCommandLineParser parser;
        QCOMPARE(program::readCommandLine(parser, QByteArrayList{"kvakovisko"} + arguments).request, CommandLine::Play);
        QProcess child;
        QProcessEnvironment env = environment(QStringLiteral("offscreen"));
        // With a display present the child uses xcb, so the X11-only rows kept above are really
        // taken by that plug-in.
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        child.setProcessEnvironment(env);
        QStringList childArguments{QString::fromLatin1(kWhatQtLeaves)};
        for (const QByteArray& argument : arguments)
            childArguments << QString::fromLatin1(argument);
        // applicationFilePath is this test binary, which enters the child branch in main because
        // kWhatQtLeaves comes first.
        child.start(QCoreApplication::applicationFilePath(), childArguments);
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()), QString());
    }

    // Qt's own list of its options (--help-all) holds none the game does not know as Qt's, each with a value
    // where Qt's takes one.
    void qtListsNoOptionTheGameDoesNotKnow()
    {
        QProcess game;
        game.setProcessEnvironment(environment(QStringLiteral("offscreen")));
        game.start(kGame, {QStringLiteral("--help-all")});
        QVERIFY(game.waitForFinished(60000));
        const QString help = QString::fromLocal8Bit(game.readAllStandardOutput());
        // Matches option lines indented by two spaces. Group 1 is the name without its dashes, and
        // group 2 is a "<value>" placeholder when the option takes one.
        const QRegularExpression listed(QStringLiteral("^  --?([a-z-]+)( <[^>]*>)?"), QRegularExpression::MultilineOption);
        const QStringList own{"h", "help", "help-all", "v", "version", "data-dir"};
        int qts = 0;
        for (auto match = listed.globalMatch(help); match.hasNext();) {
            const auto m = match.next();
            const QString name = m.captured(1);
            if (own.contains(name))
                continue;
            ++qts;
            bool known = false;
            for (const program::QtOption& option : program::qtOptions())
                if (name == QLatin1String(option.name)) {
                    known = true;
                    // The game's value flag for the option must agree with whether Qt's help shows
                    // a placeholder after it.
                    QVERIFY2(option.value == !m.captured(2).isEmpty(), qPrintable(name));
                }
            QVERIFY2(known, qPrintable(name));
        }
        // Without this floor, a listing that the pattern never matched would pass with nothing
        // checked.
        QVERIFY2(qts >= 10, qPrintable(help)); // Qt's part of the list was read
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
        // The working directory is restored right after the call. Otherwise a successful entry
        // would leave later tests inside the scratch directory, which is removed when this
        // function returns.
        const QString before = QDir::currentPath();
        const bool result = program::enterDataDir(QFile::encodeName(target));
        const QString after = QDir::currentPath();
        QDir::setCurrent(before);
        QCOMPARE(result, entered);
        // On success the result is compared by canonical path, since the working directory the
        // system reports has links resolved. On failure the working directory must be unchanged.
        QCOMPARE(after, entered ? QDir(target).canonicalPath() : before);
    }

    // The game itself, as a user at a shell meets it.
    void theProgram_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("status");
        // Both patterns are anchored when used, so an empty pattern accepts only empty output.
        QTest::addColumn<QString>("out"); // a regular expression the whole standard output must match
        QTest::addColumn<QString>("err"); // the same for standard error

        // The rows with "none" show that help, version and the refusals work with no window system
        // at all.
        QTest::newRow("--help without a display")
            << QStringList{"--help"} << QStringLiteral("none") << 0
            << QStringLiteral("Usage: kvakovisko \\[options\\]\\n(.|\\n)*--data-dir <dir> (.|\\n)*") << QString();
        QTest::newRow("--version without a display") << QStringList{"--version"} << QStringLiteral("none") << 0
                                                     << QStringLiteral("kvakovisko \\d+\\.\\d+\\.\\d+\\n") << QString();
        // Qt's options are taken before --version is answered, even with no display.
        QTest::newRow("Qt's own options still taken")
            << QStringList{"-platform", "offscreen", "--version"} << QStringLiteral("none") << 0
            << QStringLiteral("kvakovisko \\d+\\.\\d+\\.\\d+\\n") << QString();
        QTest::newRow("--help-all lists Qt's options")
            << QStringList{"--help-all"} << QStringLiteral("offscreen") << 0
            << QStringLiteral("(.|\\n)*--data-dir <dir> (.|\\n)*-platform (.|\\n)*") << QString();
        QTest::newRow("unknown option") << QStringList{"--bogus"} << QStringLiteral("offscreen") << 2 << QString()
                                        << QStringLiteral("kvakovisko: Unknown option 'bogus'.\\n"
                                                          "Try 'kvakovisko --help' for more information.\\n");
        QTest::newRow("unknown option without a display")
            << QStringList{"--bogus"} << QStringLiteral("none") << 2 << QString()
            << QStringLiteral("kvakovisko: Unknown option 'bogus'.\\nTry 'kvakovisko --help' for more information.\\n");
        QTest::newRow("unknown option after Qt's, without a display")
            << QStringList{"-reverse", "--bogus"} << QStringLiteral("none") << 2 << QString()
            << QStringLiteral("kvakovisko: Unknown option 'bogus'.\\nTry 'kvakovisko --help' for more information.\\n");
        QTest::newRow("an argument without a display")
            << QStringList{"toplist.dat"} << QStringLiteral("none") << 2 << QString()
            << QStringLiteral("kvakovisko: Unexpected argument 'toplist.dat'.\\n.*\\n");
        // An unusable data directory ends with status 1, while a wrong command line ends with 2.
        QTest::newRow("missing data directory without a display")
            << QStringList{"--data-dir", "/nonexistent/kvakovisko"} << QStringLiteral("none") << 1 << QString()
            << QStringLiteral("kvakovisko: cannot use the data directory '/nonexistent/kvakovisko': "
                              "no such directory\\n");
        QTest::newRow("an argument") << QStringList{"toplist.dat"} << QStringLiteral("offscreen") << 2 << QString()
                                     << QStringLiteral("kvakovisko: Unexpected argument 'toplist.dat'.\\n.*\\n");
        QTest::newRow("missing data directory")
            << QStringList{"--data-dir", "/nonexistent/kvakovisko"} << QStringLiteral("offscreen") << 1 << QString()
            << QStringLiteral("kvakovisko: cannot use the data directory '/nonexistent/kvakovisko': "
                              "no such directory\\n");
        QTest::newRow("a device as the data directory")
            << QStringList{"--data-dir", "/dev/null"} << QStringLiteral("offscreen") << 1 << QString()
            << QStringLiteral("kvakovisko: cannot use the data directory '/dev/null': not a directory\\n");
        // A path that passes through a device, which is not a directory, is reported as no such
        // directory.
        QTest::newRow("a file inside a device as the data directory, without a display")
            << QStringList{"--data-dir", "/dev/null/scores"} << QStringLiteral("none") << 1 << QString()
            << QStringLiteral("kvakovisko: cannot use the data directory '/dev/null/scores': no such directory\\n");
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
        // NormalExit rules out a crash or a signal before the exit code is compared. The mismatch
        // message shows standard error.
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QVERIFY2(game.exitCode() == status, qPrintable(QStringLiteral("exit %1\n%2").arg(game.exitCode()).arg(stdErr)));
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(out)).match(stdOut).hasMatch(),
                 qPrintable(stdOut));
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(err)).match(stdErr).hasMatch(),
                 qPrintable(stdErr));
    }

    // Where the game runs: where it was started, or the data directory it is given (relative to where it was
    // started, its name as the system's bytes, UTF-8 or not). It is the directory of toplist.dat and pictures/: the
    // pictures are only there, so a game in any other directory stops at a message box about them. It reaches its
    // first frame with no message box open. Qt's own options start the game as no option would.
    void theProgramRunsInItsDataDirectory_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("expected"); // relative to the directory the game is started in
        QTest::newRow("no options") << QByteArrayList{} << QByteArray(".");
        QTest::newRow("--data-dir") << QByteArrayList{"--data-dir", "scores"} << QByteArray("scores");
        // A directory name that is not valid UTF-8 must reach the system as exactly these bytes.
        QTest::newRow("--data-dir not UTF-8") << QByteArrayList{"--data-dir", "dir\xff"} << QByteArray("dir\xff");
        QTest::newRow("-style fusion") << QByteArrayList{"-style", "fusion"} << QByteArray(".");
        QTest::newRow("-reverse") << QByteArrayList{"-reverse"} << QByteArray(".");
        QTest::newRow("--platform offscreen") << QByteArrayList{"--platform", "offscreen"} << QByteArray(".");
        QTest::newRow("-platform offscreen -style=fusion")
            << QByteArrayList{"-platform", "offscreen", "-style=fusion"} << QByteArray(".");
        QTest::newRow("Qt's options and --data-dir")
            << QByteArrayList{"-reverse", "--data-dir", "scores", "-style", "fusion"} << QByteArray("scores");
    }
    void theProgramRunsInItsDataDirectory()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, expected);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        // The scratch path is kept as bytes so that the non-UTF-8 directory name can be joined
        // onto it.
        const QByteArray top = QFile::encodeName(scratch.path());
        const QByteArray pictures = KVAKOVISKO_BUILD_DIR "/pictures";
        // Raw mkdir is used because a QString cannot carry the byte \xff.
        for (const QByteArray& dir : {top + "/scores", top + "/dir\xff"})
            QCOMPARE(::mkdir(dir.constData(), 0755), 0);
        // Pictures are linked only into the expected directory. A game running anywhere else would
        // find none and stop at a message box, never reaching its first frame.
        QCOMPARE(::symlink(pictures.constData(), (top + '/' + expected + "/pictures").constData()), 0);
        int out[2];
        QCOMPARE(::pipe(out), 0);
        // The game prints a line once its board is first painted, with the number of other windows shown, and ends.
        const pid_t game = startGame(arguments, top, {"KVAKOVISKO_REPORT_FIRST_FRAME=1"}, out[1]);
        ::close(out[1]);
        QVERIFY(game > 0);
        int status = 0;
        bool ended = false;
        // Polls waitpid with WNOHANG for up to 30 seconds. qWait between tries keeps the test's
        // event loop running.
        const QDeadlineTimer deadline(30000);
        while (!ended && !deadline.hasExpired()) {
            ended = ::waitpid(game, &status, WNOHANG) == game;
            if (!ended)
                QTest::qWait(50);
        }
        // A game that has not ended is killed and reaped, so no stray process or zombie outlives
        // the test.
        if (!ended) {
            ::kill(game, SIGKILL);
            ::waitpid(game, &status, 0);
        }
        QByteArray output;
        char buffer[4096];
        // Reads until end of file, which comes only after the game's copy of the pipe is closed.
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
            output.append(buffer, int(n));
        ::close(out[0]);
        // QTemporaryDir cannot name what is not UTF-8.
        ::unlink((top + "/dir\xff/pictures").constData());
        ::rmdir((top + "/dir\xff").constData());
        // The checks come after the cleanup because a failing QVERIFY returns from the function
        // and would otherwise skip it.
        QVERIFY2(ended, ("no first frame within 30 s: " + output).constData());
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        // The whole output must be exactly one first-frame line. The first two groups are the
        // window size and the third is the number of other windows.
        const QRegularExpression frame(QStringLiteral("^first-frame .* window=(\\d+)x(\\d+) others=(\\d+)\\n$"));
        const QRegularExpressionMatch match = frame.match(QString::fromUtf8(output));
        QVERIFY2(match.hasMatch(), output.constData());
        QCOMPARE(match.captured(3), QStringLiteral("0")); // no message box
    }
};

// The same binary serves two roles: the child for qtOptionsAreQts when argv[1] is the marker, and
// the test runner otherwise.
int main(int argc, char** argv)
{
    // The child of qtOptionsAreQts: what Qt's application leaves of the command line after the first argument.
    if (argc > 1 && qstrcmp(argv[1], kWhatQtLeaves) == 0) {
        // QApplication's constructor removes the Qt options it recognises from argc and argv. The
        // loop prints what remains after the marker, one argument per line.
        QApplication app(argc, argv);
        for (int i = 2; i < argc; ++i)
            std::printf("%s\n", argv[i]);
        return 0;
    }
    // The test process itself builds only a QCoreApplication, so it needs no display.
    QCoreApplication app(argc, argv);
    TestCommandLine test;
    // Records this source file's location so that QFINDTESTDATA can find files relative to it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_commandline.moc"
