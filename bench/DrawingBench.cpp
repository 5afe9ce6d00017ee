// The masked drawing of one 64 x 64 sprite, the row blend alone, and a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <QImage>

#include <cstring>

#include "BenchWorld.h"
#include "app/Unit1.h"
#include "board/Blend.h"
#include "board/Board.h"

namespace {

// The whole drawing as the game does it: blank.bmp read from disk, background taken, rows blended, drawn back.
void BM_Kresli(benchmark::State& state)
{
    BenchWorld world;
    QImage& screen = Form1->Plocha->Picture();
    const QImage* image = ZabaImages[0][0].get();
    const QImage* mask = ZabaMasks[0][0].get();
    for (auto _ : state) {
        Form1->Kresli(256, 256, screen, image, mask);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * image->width() * image->height() * 3);
}
BENCHMARK(BM_Kresli)->Unit(benchmark::kMicrosecond);

// Sprite rows of the frog, and a background row block of the same size taken from the water.
struct BlendRows {
    BlendRows()
    {
        world = std::make_unique<BenchWorld>();
        image = *ZabaImages[0][0];
        mask = *ZabaMasks[0][0];
        background = QImage(image.width(), image.height(), QImage::Format_BGR888);
        const QImage water = WaterBuffer->convertToFormat(QImage::Format_BGR888);
        for (int r = 0; r < background.height(); ++r)
            std::memcpy(background.scanLine(r), water.constScanLine(r), size_t(background.bytesPerLine()));
    }
    std::unique_ptr<BenchWorld> world;
    QImage image, mask, background;
};

void BM_KresliBlendOnly(benchmark::State& state)
{
    BlendRows rows;
    const int W = rows.image.width(), H = rows.image.height();
    for (auto _ : state) {
        for (int r = 0; r < H; ++r)
            board::blendRow(rows.image.constScanLine(r), rows.mask.constScanLine(r), rows.background.scanLine(r), W);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * W * H * 3);
}
BENCHMARK(BM_KresliBlendOnly)->Unit(benchmark::kMicrosecond);

// The memory limit the blend is measured against: the sprite's rows copied over the background's.
void BM_MemcpyReference(benchmark::State& state)
{
    BlendRows rows;
    const int W = rows.image.width(), H = rows.image.height();
    for (auto _ : state) {
        for (int r = 0; r < H; ++r)
            std::memcpy(rows.background.scanLine(r), rows.image.constScanLine(r), size_t(W) * 3);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * W * H * 3);
}
BENCHMARK(BM_MemcpyReference)->Unit(benchmark::kMicrosecond);

} // namespace
