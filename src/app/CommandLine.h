// The command line. The game plays without arguments; --help, --version and --data-dir are for a user at a
// shell, and Qt's own options (-platform, -style, ...) keep working: the game knows them, passes them on to Qt
// and reads only what is left, so that every answer (help, version, a wrong option) comes before the window
// system is reached.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace program {

struct CommandLine {
    enum Request { Play, Help, HelpAll, Version, Wrong };
    Request request = Play;
    QString dataDir;         // --data-dir as text, for messages; empty for the current directory
    QByteArray dataDirBytes; // ... and as the system's bytes, the name that is entered
    QString error;           // for Wrong: what is wrong, in the parser's words
};

// An option Qt itself takes out of the command line (QCoreApplication, QGuiApplication, QApplication and the X11
// platform plug-in), with one or two leading dashes.
struct QtOption {
    const char* name;    // without the dash
    bool value;          // followed by a value, as the next argument
    bool attached;       // ... or in the argument itself, after "="
};
// Every option Qt 6 takes, as its sources read them.
const QList<QtOption>& qtOptions();

// Declares the game's options on `parser` and reads `arguments` (the program's name first, each as the system
// gave it) with it; Qt's own options are passed over.
CommandLine readCommandLine(QCommandLineParser& parser, const QList<QByteArray>& arguments);
// The same for text arguments.
CommandLine readCommandLine(QCommandLineParser& parser, const QStringList& arguments);

// Prints what a request other than Play asks for (help and version on standard output, a wrong command line
// with a hint on standard error) and returns the exit status: 0, or 2 for a wrong command line.
int answer(const QCommandLineParser& parser, const CommandLine& line);

// Makes `dir` (the system's bytes) the working directory, where the game keeps toplist.dat and finds its
// pictures. Returns false, with the reason on standard error, when that is not possible.
bool enterDataDir(const QByteArray& dir);

// For the launcher: with KVAKOVISKO_CHECK_LINE set in the environment the game only reads its command line. It
// answers help, version and a wrong line as always; a line it would play with, and --help-all, it tells on
// descriptor 3 ("play:" and the data directory's bytes, or "help-all:", then "."), and exits with 0.
bool checkOnlyRequested();
int tellLauncher(const CommandLine& line);

} // namespace program
