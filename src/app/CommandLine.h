// The command line. The game plays without arguments; --help, --version and --data-dir are for a user at a
// shell, and Qt's own options (-platform, -style, ...) keep working because the application takes them first.
#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace program {

struct CommandLine {
    enum Request { Play, Help, HelpAll, Version, Wrong };
    Request request = Play;
    QString dataDir; // --data-dir: the directory of toplist.dat and pictures/; empty for the current one
    QString error;   // for Wrong: what is wrong, in the parser's words
};

// Declares the game's options on `parser` and reads `arguments` (the program's name first) with it.
CommandLine readCommandLine(QCommandLineParser& parser, const QStringList& arguments);

// Prints what a request other than Play asks for (help and version on standard output, a wrong command line
// with a hint on standard error) and returns the exit status: 0, or 2 for a wrong command line.
int answer(const QCommandLineParser& parser, const CommandLine& line);

// Makes `dir` the working directory, where the game keeps toplist.dat and finds its pictures. Returns false,
// with the reason on standard error, when that is not possible.
bool enterDataDir(const QString& dir);

} // namespace program
