// kvakovisko_bench: runs the benchmarks offscreen inside a Qt application, as the game and the tests do.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QLoggingCategory>

#include <cstdlib>

#include "BenchWorld.h"
#include "platform/Application.h"
#include "platform/Fonts.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.*=false"));
    platform::Application app(argc, argv);
    platform::installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::AddCustomContext("pictures", BenchWorld::pictureSource().toStdString());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
