// The game's own work: one tick in mid-game, a new game from a running game, and start-up to the intro.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "app/Unit1.h"
#include "platform/Timer.h"

namespace {

// Ticks with the waits counted, not slept: the figure is the pads, the repaint, the frog and the fly.
void BM_Tick(benchmark::State& state)
{
    BenchWorld world;
    world.startGameAndPlay(30);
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

// Creating the main window and the high-score window: pictures read, pads created, intro drawn.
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

} // namespace
