// The masked drawing of one 64 x 64 sprite (at the screen's ratio), the row blend alone, and a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <QImage>

#include <cstring>
#include <random>
#include <vector>

#include "BenchWorld.h"
#include "app/Unit1.h"
#include "board/Blend.h"
#include "board/Board.h"
#include "platform/Scale.h"

namespace {

// The whole drawing as the game does it: blank.bmp read from disk, background taken, rows blended, drawn back.
void BM_Kresli(benchmark::State& state)
{
    BenchWorld world;
    QImage& screen = Form1->Plocha->Picture();
    const QImage* image = ZabaImages[0][0].get();
    const QImage* mask = ZabaMasks[0][0].get();
    // At the screen's ratio (QT_SCALE_FACTOR) the sprite holds 64 x ratio pixels a side.
    const int side = int(platform::toPhysical(64, Form1->Mierka()));
    if (!image || image->size() != QSize(side, side) || !mask || mask->size() != QSize(side, side)) {
        state.SkipWithError("the frog's picture is not a 64 x 64 sprite at the screen's ratio");
        return;
    }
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

// The figure of a fast blend counts only if every byte it gives is the rule's: the frog over the water, and rows
// of every width up to five vector steps with bytes and mask values changing from pixel to pixel.
bool blendIsExact(const BlendRows& rows)
{
    const auto rowIsExact = [](const std::uint8_t* image, const std::uint8_t* mask, const std::uint8_t* background, int width) {
        std::vector<std::uint8_t> blended(background, background + 3 * width);
        board::blendRow(image, mask, blended.data(), width);
        for (int k = 0; k < 3 * width; ++k)
            if (blended[size_t(k)] != board::blendByteReference(image[k], mask[k - k % 3], background[k]))
                return false;
        return true;
    };
    for (int r = 0; r < rows.image.height(); ++r)
        if (!rowIsExact(rows.image.constScanLine(r), rows.mask.constScanLine(r), rows.background.constScanLine(r), rows.image.width()))
            return false;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 3);
    for (int width = 0; width <= 80; ++width)
        for (int trial = 0; trial < 50; ++trial) {
            std::vector<std::uint8_t> image(size_t(3 * width)), mask(image.size()), background(image.size());
            for (size_t k = 0; k < image.size(); ++k) {
                image[k] = std::uint8_t(byte(random));
                background[k] = std::uint8_t(byte(random));
                // Runs of 0 and 255 as a sprite's outside and inside have them, and everything between.
                const int what = kind(random);
                mask[k] = std::uint8_t(what == 0 ? 0 : what == 1 ? 255 : byte(random));
            }
            if (trial % 2)
                for (size_t k = 0; k < mask.size(); ++k)
                    mask[k] = mask[k - k % 48]; // whole vector steps of one mask value
            if (!rowIsExact(image.data(), mask.data(), background.data(), width))
                return false;
        }
    return true;
}

void BM_KresliBlendOnly(benchmark::State& state)
{
    BlendRows rows;
    if (!blendIsExact(rows)) {
        state.SkipWithError("the row blend differs from the pixel rule");
        return;
    }
    const int W = rows.image.width(), H = rows.image.height();
    for (auto _ : state) {
        for (int r = 0; r < H; ++r)
            board::blendRow(rows.image.constScanLine(r), rows.mask.constScanLine(r), rows.background.scanLine(r), W);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * W * H * 3);
}
BENCHMARK(BM_KresliBlendOnly)->Unit(benchmark::kMicrosecond);

// The memory limit the blend is measured against: the sprite's rows copied over the background's, each row
// looked up through the picture as the blend's rows are.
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

// The same pair with the row addresses looked up once, outside the timed loop: the bytes' work alone.
struct RowAddresses {
    explicit RowAddresses(BlendRows& rows)
    {
        for (int r = 0; r < rows.image.height(); ++r) {
            image.push_back(rows.image.constScanLine(r));
            mask.push_back(rows.mask.constScanLine(r));
            background.push_back(rows.background.scanLine(r));
        }
    }
    std::vector<const std::uint8_t*> image, mask;
    std::vector<std::uint8_t*> background;
};

void BM_KresliBlendOnlyRawRows(benchmark::State& state)
{
    BlendRows rows;
    const RowAddresses at(rows);
    const int W = rows.image.width(), H = rows.image.height();
    for (auto _ : state) {
        for (int r = 0; r < H; ++r)
            board::blendRow(at.image[size_t(r)], at.mask[size_t(r)], at.background[size_t(r)], W);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * W * H * 3);
}
BENCHMARK(BM_KresliBlendOnlyRawRows)->Unit(benchmark::kMicrosecond);

void BM_MemcpyReferenceRawRows(benchmark::State& state)
{
    BlendRows rows;
    const RowAddresses at(rows);
    const int W = rows.image.width(), H = rows.image.height();
    for (auto _ : state) {
        for (int r = 0; r < H; ++r)
            std::memcpy(at.background[size_t(r)], at.image[size_t(r)], size_t(W) * 3);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * W * H * 3);
}
BENCHMARK(BM_MemcpyReferenceRawRows)->Unit(benchmark::kMicrosecond);

} // namespace
