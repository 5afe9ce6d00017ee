// kvakovisko_bench: runs the benchmarks offscreen inside a Qt application, as the game and the tests do.
// With the one argument --cold-startup it instead times a first start-up in this fresh process and prints it.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QLoggingCategory>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "BenchWorld.h"
#include "platform/Application.h"
#include "platform/Fonts.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// As main.cpp starts the game: the application object and the fonts, then the windows up to the intro. Copying
// the picture set into the temporary folder between the two is the benchmark's work, not the game's.
int coldStartup(int argc, char** argv)
{
    const Clock::time_point start = Clock::now();
    platform::Application app(argc, argv);
    platform::installFontSubstitutions();
    const double applicationMs = msSince(start);
    BenchWorld world(false);
    const Clock::time_point windows = Clock::now();
    world.createWindows(false);
    const double windowsMs = msSince(windows);
    std::printf("%.3f %.3f\n", windowsMs, applicationMs + windowsMs);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.*=false"));
    if (argc == 2 && std::strcmp(argv[1], "--cold-startup") == 0)
        return coldStartup(argc, argv);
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
