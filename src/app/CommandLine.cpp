// The command line: help, version, the data directory, Qt's own options, and the usual answer to anything else.
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace program {

namespace {

// The bytes go out as they are and are flushed at once, so they appear before the program goes on
// or exits.
void print(std::FILE* stream, const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}
void print(std::FILE* stream, const QString& text) { print(stream, text.toLocal8Bit()); }

QString programName() { return QStringLiteral("kvakovisko"); }

// The arguments are read as Latin-1, one character a byte, so that every name comes back as the very bytes the
// system gave; what is shown is decoded as the system's text.
QString shown(const QString& latin1) { return QString::fromLocal8Bit(latin1.toLatin1()); }

// The option an argument names when it is one of Qt's ("-x" or "--x", and "-x=value" where Qt takes that),
// and whether its value is in the argument itself.
const QtOption* qtOptionOf(const QByteArray& argument, bool& valueAttached)
{
    // A lone "-" or an argument without a leading dash names no option.
    if (argument.size() < 2 || argument[0] != '-')
        return nullptr;
    // One or two dashes are dropped: "--style=fusion" becomes "style=fusion", which matches
    // "style" in its "=" form.
    const QByteArray name = argument.mid(argument[1] == '-' ? 2 : 1);
    for (const QtOption& option : qtOptions()) {
        // Left false unless the match is the "=" form.
        valueAttached = false;
        if (name == option.name)
            return &option;
        // Only options marked attached accept "=": "-platform=xcb" is not taken as Qt's and goes
        // to the game's parser, which then refuses it.
        if (option.attached && name.startsWith(QByteArray(option.name) + '='))
            return valueAttached = true, &option;
    }
    return nullptr;
}

} // namespace

const QList<QtOption>& qtOptions()
{
    static const QList<QtOption> options = {
        // QCoreApplication
        {"qmljsdebugger", true, true},
        // QGuiApplication
        {"platform", true, false}, {"platformpluginpath", true, false}, {"platformtheme", true, false},
        {"plugin", true, false}, {"qwindowgeometry", true, false}, {"qwindowicon", true, false},
        {"qwindowtitle", true, false}, {"reverse", false, false}, {"session", true, false},
        {"style", true, true}, {"testability", false, false},
        // ... and on X11, where -geometry, -title and -icon stand for the three -qwindow options
        {"geometry", true, false}, {"title", true, false}, {"icon", true, false},
        // QApplication
        {"stylesheet", true, true}, {"widgetcount", false, false}, {"qdevel", false, false}, {"qdebug", false, false},
        // the X11 platform plug-in
        {"display", true, false}, {"name", true, false}, {"visual", true, false}, {"nograb", false, false},
        {"dograb", false, false},
    };
    return options;
}

CommandLine readCommandLine(QCommandLineParser& parser, const QList<QByteArray>& arguments)
{
    parser.setApplicationDescription(QStringLiteral(
        "A frog hops across a 9 x 9 grid of sinking lily pads to the gold.\n"
        "Without options the game keeps its score table (toplist.dat) and reads its pictures\n"
        "(pictures/) in the current directory."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Keep the score table in <dir> and read the pictures from "
                                                    "<dir>/pictures, instead of the current directory."),
                                     QStringLiteral("dir"));
    parser.addOption(dataDir);

    CommandLine line;
    // Qt's own options, with their values, are Qt's: the rest is the game's.
    QStringList own;
    // Argument 0, the program's name, is never tested and always goes to `own`, where
    // QCommandLineParser::parse expects it first.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        bool valueAttached = false;
        const QtOption* option = i > 0 ? qtOptionOf(arguments[i], valueAttached) : nullptr;
        if (!option) {
            // Latin-1 maps each byte to one character, so toLatin1 gives the same bytes back
            // later.
            own << QString::fromLatin1(arguments[i]);
            continue;
        }
        // ++i skips the option's value. When nothing follows, the last argument is the option
        // itself, so "kvakovisko -style" gives "Missing value after '-style'.".
        if (option->value && !valueAttached && ++i >= arguments.size()) {
            line.request = CommandLine::Wrong;
            line.error = QStringLiteral("Missing value after '%1'.").arg(shown(QString::fromLatin1(arguments.back())));
            return line;
        }
    }

    // Unknown options and a --data-dir without a value are refused here, in the parser's words.
    if (!parser.parse(own)) {
        line.request = CommandLine::Wrong;
        line.error = shown(parser.errorText());
        return line;
    }
    const QStringList extra = parser.positionalArguments();
    if (!extra.isEmpty()) {
        line.request = CommandLine::Wrong;
        line.error = QStringLiteral("Unexpected argument '%1'.").arg(shown(extra.first()));
        return line;
    }
    // help-all is looked up by name, since no option object for it is kept here. If more than one
    // is given, help-all wins over help, and help over version.
    if (parser.isSet(QStringLiteral("help-all")))
        line.request = CommandLine::HelpAll;
    else if (parser.isSet(help))
        line.request = CommandLine::Help;
    else if (parser.isSet(version))
        line.request = CommandLine::Version;
    if (parser.isSet(dataDir)) {
        // toLatin1 undoes fromLatin1 and gives back the system's bytes; dataDir decodes them only
        // for messages.
        line.dataDirBytes = parser.value(dataDir).toLatin1();
        line.dataDir = QString::fromLocal8Bit(line.dataDirBytes);
        // "--data-dir=" gives an empty value; this makes the line Wrong even when help or version
        // was asked too.
        if (line.dataDirBytes.isEmpty()) {
            line.request = CommandLine::Wrong;
            line.error = QStringLiteral("Empty value after '--data-dir'.");
        }
    }
    return line;
}

CommandLine readCommandLine(QCommandLineParser& parser, const QStringList& arguments)
{
    // Each text argument goes to local 8-bit, so both overloads read the same bytes.
    QList<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes << argument.toLocal8Bit();
    return readCommandLine(parser, bytes);
}

int answer(const QCommandLineParser& parser, const CommandLine& line)
{
    switch (line.request) {
    // Play prints nothing; the caller goes on to start the game.
    case CommandLine::Play:
        return 0;
    case CommandLine::Help:
    case CommandLine::HelpAll: // without Qt's options here; the game's main() has Qt list them
        print(stdout, parser.helpText());
        return 0;
    case CommandLine::Version:
        print(stdout, programName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return 0;
    case CommandLine::Wrong:
        print(stderr, programName() + QStringLiteral(": ") + line.error + QLatin1Char('\n') +
                          QStringLiteral("Try '%1 --help' for more information.\n").arg(programName()));
        return 2;
    }
    // Reached only for a value outside the enum.
    return 2;
}

bool enterDataDir(const QByteArray& dir)
{
    if (::chdir(dir.constData()) == 0)
        return true;
    // errno is saved at once, before stat can change it.
    const int error = errno;
    struct stat st;
    const char* reason = "permission denied";
    // chdir on a missing path gives ENOENT; a path stat cannot reach counts as missing as well. A
    // regular file passes stat and fails S_ISDIR, giving "not a directory"; any other failure
    // keeps "permission denied".
    if (error == ENOENT || ::stat(dir.constData(), &st) != 0)
        reason = "no such directory";
    else if (!S_ISDIR(st.st_mode))
        reason = "not a directory";
    // The directory is printed as the system's bytes, not decoded.
    print(stderr, programName().toLocal8Bit() + ": cannot use the data directory '" + dir + "': " + reason + '\n');
    return false;
}

bool checkOnlyRequested() { return qEnvironmentVariableIsSet("KVAKOVISKO_CHECK_LINE"); }

int tellLauncher(const CommandLine& line)
{
    // For example "--data-dir /tmp/x" tells "play:/tmp/x." and no --data-dir tells "play:.".
    const QByteArray told = line.request == CommandLine::HelpAll ? QByteArray("help-all:.")
                                                                 : "play:" + line.dataDirBytes + '.';
    // Returns 0 only when one write puts out every byte; when descriptor 3 is not open the write
    // fails and the result is 1.
    return ::write(3, told.constData(), size_t(told.size())) == told.size() ? 0 : 1;
}

} // namespace program
