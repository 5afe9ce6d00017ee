// The real period of the running game's ticks: a game runs with real waits, every tick's start is stamped,
// and each period is compared with the timer's interval. About 37 s of wall time for both intervals.
#include <benchmark/benchmark.h>

#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "BenchWorld.h"
#include "app/Unit1.h"
#include "game/Zaba.h"
#include "platform/Timer.h"

namespace {

constexpr int kTicks = 20;

void BM_TimerPeriod(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const int interval = int(state.range(0));
    for (auto _ : state) {
        BenchWorld world;
        world.sleepForReal();
        Form1->NovahraClick();
        std::vector<Clock::time_point> stamps;
        QEventLoop loop;
        const auto tick = Form1->Timer1->onTimer;
        Form1->Timer1->onTimer = [&] {
            stamps.push_back(Clock::now());
            Zaba->Lives = 5; // no game over in the middle of the series
            tick();
            if (int(stamps.size()) > kTicks)
                loop.quit();
        };
        // A new interval restarts the period: that moment is the first stamp.
        Form1->Timer1->setInterval(interval);
        stamps.push_back(Clock::now());
        loop.exec();
        Form1->Timer1->setEnabled(false);
        Form1->Timer1->onTimer = tick;

        std::vector<double> periods, errors;
        for (int i = 1; i <= kTicks; ++i) {
            periods.push_back(std::chrono::duration<double, std::milli>(stamps[size_t(i)] - stamps[size_t(i) - 1]).count());
            errors.push_back(std::fabs(periods.back() - interval));
        }
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
        };
        state.SetIterationTime(median(periods) / 1000.0);
        state.counters["medianErrorMs"] = median(errors);
        state.counters["worstErrorMs"] = *std::max_element(errors.begin(), errors.end());
        state.counters["medianPeriodMs"] = median(periods);
    }
}
// One series per interval, never repeated: each takes 20 real periods.
BENCHMARK(BM_TimerPeriod)
    ->Arg(1300)
    ->Arg(500)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
