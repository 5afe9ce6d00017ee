// Kvakovisko: the program entry.
#include <QCommandLineParser>
#include <QCoreApplication>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/Unit1.h"
#include "platform/Application.h"
#include "platform/FirstFrame.h"
#include "platform/Fonts.h"

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("kvakovisko"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KVAKOVISKO_VERSION));
    char name[] = "kvakovisko";
    if (argc > 1) {
        // Qt's usage line names the program as it was started; the launcher starts it by its full path.
        argv[0] = name;
        // Help and the version are answered before the window system is reached, so they need no display.
        // Anything this first look cannot read (Qt's own options among others) waits for the application.
        QCoreApplication core(argc, argv);
        QCommandLineParser parser;
        const program::CommandLine line = program::readCommandLine(parser, QCoreApplication::arguments());
        if (line.request == program::CommandLine::Help || line.request == program::CommandLine::Version)
            return program::answer(parser, line);
    }

    platform::Application app(argc, argv);
    if (argc > 1) {
        QCommandLineParser parser;
        const program::CommandLine line = program::readCommandLine(parser, QCoreApplication::arguments());
        if (line.request == program::CommandLine::HelpAll)
            parser.process(app); // lists Qt's options too, and exits
        if (line.request != program::CommandLine::Play)
            return program::answer(parser, line);
        if (!line.dataDir.isEmpty() && !program::enterDataDir(line.dataDir))
            return 1;
    }
    platform::installFontSubstitutions();
    program::CreateWindows();
    platform::reportFirstFrameOnRequest(Form1->Plocha);
    Form1->show();
    const int result = app.exec();
    program::DestroyWindows();
    return result;
}
