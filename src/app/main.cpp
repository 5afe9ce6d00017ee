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
    program::CommandLine line;
    if (argc > 1 || program::checkOnlyRequested()) {
        // Qt's usage line names the program as it was started; the launcher starts it by its full path.
        argv[0] = name;
        // The whole line is read before the window system is reached, so help, the version and every wrong option
        // are answered without a display; Qt's own options are known and left to the application.
        QCoreApplication core(argc, argv);
        QList<QByteArray> arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QByteArray(argv[i]);
        QCommandLineParser parser;
        line = program::readCommandLine(parser, arguments);
        if (line.request != program::CommandLine::Play && line.request != program::CommandLine::HelpAll)
            return program::answer(parser, line);
        if (program::checkOnlyRequested())
            return program::tellLauncher(line);
        if (!line.dataDirBytes.isEmpty() && !program::enterDataDir(line.dataDirBytes))
            return 1;
    }
    // What start-up needs from the disk and the memory (the pictures, and the two board-sized surfaces: the water and
    // the screen) is made ready on a second thread while the window system is reached, in the data folder.
    std::optional<platform::Preload> preload;
    if (line.request == program::CommandLine::Play)
        preload.emplace(StartupPictureFiles(), 2, 576, 576);

    platform::Application app(argc, argv);
    // The desktop's language: the game's texts and Qt's own words in its dialogs.
    platform::installTranslations();
    if (line.request == program::CommandLine::HelpAll) {
        QCommandLineParser parser;
        program::readCommandLine(parser, QCoreApplication::arguments());
        parser.process(app); // lists Qt's options too, and exits
        return 0;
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
