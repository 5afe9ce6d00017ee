// The picture renderer run by the build: kvakovisko_art <folder of the SVG sources> <build folder>
#include "ArtBuild.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: kvakovisko_art <folder of the SVG sources> <build folder>\n", stderr);
        return 2;
    }
    ArtBuild build(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    return build.run() ? 0 : 1;
}
