// The command line: help, version, the data directory, and the usual answer to anything else.
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace program {

namespace {

void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

QString programName() { return QStringLiteral("kvakovisko"); }

} // namespace

CommandLine readCommandLine(QCommandLineParser& parser, const QStringList& arguments)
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
    if (!parser.parse(arguments)) {
        line.request = CommandLine::Wrong;
        line.error = parser.errorText();
        return line;
    }
    const QStringList extra = parser.positionalArguments();
    if (!extra.isEmpty()) {
        line.request = CommandLine::Wrong;
        line.error = QStringLiteral("Unexpected argument '%1'.").arg(extra.first());
        return line;
    }
    if (parser.isSet(QStringLiteral("help-all")))
        line.request = CommandLine::HelpAll;
    else if (parser.isSet(help))
        line.request = CommandLine::Help;
    else if (parser.isSet(version))
        line.request = CommandLine::Version;
    if (parser.isSet(dataDir)) {
        line.dataDir = parser.value(dataDir);
        if (line.dataDir.isEmpty()) {
            line.request = CommandLine::Wrong;
            line.error = QStringLiteral("Empty value after '--data-dir'.");
        }
    }
    return line;
}

int answer(const QCommandLineParser& parser, const CommandLine& line)
{
    switch (line.request) {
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
    return 2;
}

bool enterDataDir(const QString& dir)
{
    if (QDir::setCurrent(dir))
        return true;
    const QFileInfo info(dir);
    QString reason;
    if (!info.exists())
        reason = QStringLiteral("no such directory");
    else if (!info.isDir())
        reason = QStringLiteral("not a directory");
    else
        reason = QStringLiteral("permission denied");
    print(stderr, QStringLiteral("%1: cannot use the data directory '%2': %3\n").arg(programName(), dir, reason));
    return false;
}

} // namespace program
