// Loading and saving the score file of 15 entries.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "toplist/Toplist.h"

namespace {

void BM_ToplistLoadSave(benchmark::State& state)
{
    BenchWorld world(false);
    world.createWindows(false);
    // The first load finds no file and writes the default table of 15 entries.
    TopListForm->Nacitaj();
    int entries = 0;
    for (const TTopListNode* node = TopListHead; node; node = node->Next)
        ++entries;
    if (entries != 15)
        state.SkipWithError("the score file does not hold 15 entries");
    for (auto _ : state) {
        TopListForm->Nacitaj();
        TopListForm->Uloz();
    }
    TopListForm->Zrus();
}
BENCHMARK(BM_ToplistLoadSave)->Unit(benchmark::kMicrosecond);

} // namespace
