// Loading and saving the score file of 15 entries, and loading a huge one.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "toplist/Toplist.h"

#include <unistd.h>

namespace {

void BM_ToplistLoadSave(benchmark::State& state)
{
    BenchWorld world(false);
    world.createWindows(false);
    // The first load finds no file and writes the default table of 15 entries.
    EnsureTopListForm()->Nacitaj();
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

// A "toplist.dat" of 360 MB (ten million records, a hole on disk): a load reads what the game keeps of it.
void BM_ToplistLoadHugeFile(benchmark::State& state)
{
    BenchWorld world(false);
    world.createWindows(false);
    TopListForm->Nacitaj(); // writes the default table
    if (::truncate("toplist.dat", off_t(36) * 10000000) != 0)
        state.SkipWithError("cannot make the huge file");
    for (auto _ : state)
        TopListForm->Nacitaj();
    int entries = 0;
    for (const TTopListNode* node = TopListHead; node; node = node->Next)
        ++entries;
    state.counters["entries"] = entries;
    TopListForm->Zrus();
}
BENCHMARK(BM_ToplistLoadHugeFile)->Unit(benchmark::kMicrosecond);

} // namespace
