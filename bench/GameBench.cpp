// The game's own work: one tick in mid-game, a new game from a running game, and start-up to the intro.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>

#include <set>

#include "BenchWorld.h"
#include "app/Unit1.h"
#include "game/List.h"
#include "game/Mucha.h"
#include "game/Zaba.h"
#include "platform/Timer.h"

namespace {

// Ticks with the waits counted, not slept: the figure is the pads, the repaint, the frog and the fly.
void BM_Tick(benchmark::State& state)
{
    BenchWorld world;
    world.startGameAndPlay(30);
    std::set<int> stages;
    for (const TList* pad : Listy)
        stages.insert(pad->Stage);
    if (stages.size() != 9 || !Zaba || !Mucha) {
        state.SkipWithError("the board is not in mid-game: pads of every stage 0 to 8, the frog and the fly");
        return;
    }
    world.sleptMs = 0;
    for (auto _ : state)
        world.tick();
    state.counters["waitMsPerTick"] = benchmark::Counter(double(world.sleptMs) / double(state.iterations()));
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMillisecond);

void BM_NewGame(benchmark::State& state)
{
    BenchWorld world;
    world.startGameAndPlay(30);
    for (auto _ : state)
        Form1->NovahraClick();
    Form1->Timer1->setEnabled(false);
}
BENCHMARK(BM_NewGame)->Unit(benchmark::kMillisecond);

// Creating the main window and the high-score window: pictures read, pads created, intro drawn. The process has
// already made windows before, so fonts and the platform are warm.
void BM_Startup(benchmark::State& state)
{
    BenchWorld world(false);
    for (auto _ : state) {
        world.createWindows(false);
        state.PauseTiming();
        world.destroyWindows();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond);

// The same start-up as a player meets it: the first window of a fresh process (see coldStartup in BenchMain.cpp),
// so the fonts are found and the platform is set up on the way. Each iteration is one child process.
void BM_StartupCold(benchmark::State& state)
{
    double withApplication = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--cold-startup")});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            state.SkipWithError("the start-up child process failed");
            return;
        }
        // Two figures in milliseconds: the windows alone, and the application object with the windows.
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        bool windowsOk = false, totalOk = false;
        const double windows = figures.value(0).toDouble(&windowsOk);
        const double total = figures.value(1).toDouble(&totalOk);
        if (!windowsOk || !totalOk) {
            state.SkipWithError("the start-up child process printed no figures");
            return;
        }
        state.SetIterationTime(windows / 1000.0);
        withApplication += total;
    }
    state.counters["withApplicationMs"] = benchmark::Counter(withApplication / double(state.iterations()));
}
BENCHMARK(BM_StartupCold)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
