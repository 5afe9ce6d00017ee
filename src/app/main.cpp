// Kvakovisko: the program entry.
#include <QCommandLineParser>
#include <QCoreApplication>

#include <optional>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/Unit1.h"
#include "board/Board.h"
#include "platform/Application.h"
#include "platform/FirstFrame.h"
#include "platform/Fonts.h"
#include "platform/Language.h"
#include "platform/Preload.h"

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("kvakovisko"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KVAKOVISKO_VERSION));
    char name[] = "kvakovisko";
    // What start-up needs from the disk and the memory (the pictures, and the two board-sized surfaces: the water and
    // the screen) is made ready on a second thread while the window system is reached; with options, once the
    // folder they name has been entered.
    std::optional<platform::Preload> preload;
    const auto startPreload = [&preload] { preload.emplace(StartupPictureFiles(), 2, 576, 576); };
    if (argc == 1)
        startPreload();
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
    // The desktop's language: the game's texts and Qt's own words in its dialogs.
    platform::installTranslations();
    if (argc > 1) {
        QCommandLineParser parser;
        const program::CommandLine line = program::readCommandLine(parser, QCoreApplication::arguments());
        if (line.request == program::CommandLine::HelpAll)
            parser.process(app); // lists Qt's options too, and exits
        if (line.request != program::CommandLine::Play)
            return program::answer(parser, line);
        if (!line.dataDir.isEmpty() && !program::enterDataDir(line.dataDir))
            return 1;
        startPreload();
    }
    preload->waitForFonts();
    platform::installFontSubstitutions();
    program::CreateWindows();
    preload->finish();
    platform::reportFirstFrameOnRequest(Form1->Plocha);
    Form1->show();
    const int result = app.exec();
    program::DestroyWindows();
    return result;
}
