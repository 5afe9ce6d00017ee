// The board's buffers, the sprite set, the two rectangle copies and the masked drawing.
#include "board/Board.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "app/Unit1.h"
#include "game/Mucha.h"
#include "game/Zaba.h"
#include "board/Blend.h"
#include "platform/Bitmap24.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Scale.h"

QImage* WaterBuffer = nullptr;
QImage* BoardBuffer = nullptr;
PictureSlot ZabaImages[4][2];
PictureSlot ZabaMasks[4][2];
PictureSlot MuchaImages[4][2];
PictureSlot MuchaMasks[4][2];
PictureSlot ListImages[9];
PictureSlot ListMasks[9];
PictureSlot KolacImage, KolacMask;
PictureSlot ZivotImage, ZivotMask;
PictureSlot ZlatoImage, ZlatoMask;

void ReleaseBoard()
{
    delete WaterBuffer;
    WaterBuffer = nullptr;
    delete BoardBuffer;
    BoardBuffer = nullptr;
    for (auto* table : {&ZabaImages, &ZabaMasks, &MuchaImages, &MuchaMasks})
        for (auto& direction : *table)
            for (auto& slot : direction)
                slot.reset();
    for (int s = 0; s < 9; ++s) {
        ListImages[s].reset();
        ListMasks[s].reset();
    }
    for (PictureSlot* slot : {&KolacImage, &KolacMask, &ZivotImage, &ZivotMask, &ZlatoImage, &ZlatoMask})
        slot->reset();
}

void TForm1::Kresli(int logicalX, int logicalY, QImage& target, const QImage* image, const QImage* mask)
{
    // A fresh scratch picture from disk at every call: nothing carries over between drawings.
    QImage blank;
    if (!platform::loadBitmap24(QStringLiteral("pictures/blank.bmp"), blank)) {
        platform::showMessage(tr("Chyba pri nacitani \"blank.bmp\"!"));
        blank = platform::makePicture24(1, 1);
    }
    if (!image || image->isNull())
        return; // nothing to draw: an empty picture, or a slot a failed load never filled
    const int W = image->width();
    const int H = image->height();
    QImage scratch(W, H, QImage::Format_BGR888);
    if (scratch.isNull())
        return;
    // Parts of the sprite beyond the target keep the blank picture's pixels; they are never drawn back.
    for (int r = 0; r < H; ++r)
        std::memset(scratch.scanLine(r), 0, size_t(W) * 3);

    // The sprite's pictures are made for the target's ratio already: its top-left corner lands on the physical
    // pixel of (x, y), found the same way as the edges of every rectangle copy, and the rest works on physical
    // pixels. The background under the sprite, 32-bit target pixels to 24-bit scratch pixels. The part on the
    // target is worked out in 64 bits: a position near the ends of the int range must not wrap round.
    const qreal ratio = target.devicePixelRatio();
    const qint64 x = platform::toPhysical(logicalX, ratio), y = platform::toPhysical(logicalY, ratio);
    const qint64 x0 = std::max<qint64>(x, 0), y0 = std::max<qint64>(y, 0);
    // It ends where a repaint of its logical rectangle ends, never a pixel beyond: what a repaint of its square
    // must take away is never left standing beside it.
    const qint64 right = ratio == 1.0 ? x + W : platform::toPhysical(qint64(logicalX) + std::lround(W / ratio), ratio);
    const qint64 bottom = ratio == 1.0 ? y + H : platform::toPhysical(qint64(logicalY) + std::lround(H / ratio), ratio);
    const qint64 x1 = std::min<qint64>({x + W, right, target.width()});
    const qint64 y1 = std::min<qint64>({y + H, bottom, target.height()});
    const bool onTarget = x0 < x1 && y0 < y1;
    for (qint64 ty = y0; onTarget && ty < y1; ++ty) {
        const auto* src = reinterpret_cast<const QRgb*>(target.constScanLine(int(ty))) + x0;
        uchar* dst = scratch.scanLine(int(ty - y)) + 3 * (x0 - x);
        for (qint64 tx = x0; tx < x1; ++tx, dst += 3) {
            const QRgb p = *src++;
            dst[0] = uchar(qBlue(p));
            dst[1] = uchar(qGreen(p));
            dst[2] = uchar(qRed(p));
        }
    }

    // Rows reached directly. A mask smaller than its image covers only its own pixels; the rest stays background.
    if (mask && !mask->isNull() && mask->format() == QImage::Format_BGR888 && image->format() == QImage::Format_BGR888) {
        const int rows = std::min(H, mask->height());
        const int cols = std::min(W, mask->width());
        for (int r = 0; r < rows; ++r)
            board::blendRow(image->constScanLine(r), mask->constScanLine(r), scratch.scanLine(r), cols);
    }

    // Back onto the target, replacing the pixels there.
    for (qint64 ty = y0; onTarget && ty < y1; ++ty) {
        const uchar* src = scratch.constScanLine(int(ty - y)) + 3 * (x0 - x);
        auto* dst = reinterpret_cast<QRgb*>(target.scanLine(int(ty))) + x0;
        for (qint64 tx = x0; tx < x1; ++tx, src += 3)
            *dst++ = qRgb(src[2], src[1], src[0]);
    }
    if (onTarget && &target == &Plocha->Picture())
        Plocha->Changed(platform::logicalRect(QRect(int(x0), int(y0), int(x1 - x0), int(y1 - y0)), ratio));
}

namespace {

const QString kWaterPicture = QStringLiteral("pictures/voda_velka.bmp");

// The sprite set's files, each with the slot it is read into, in the order they are read.
std::vector<std::pair<PictureSlot*, QString>> spriteFiles()
{
    std::vector<std::pair<PictureSlot*, QString>> files;
    const QString dirs[2] = {QStringLiteral("zaba/Zaba"), QStringLiteral("mucha/Mucha")};
    PictureSlot(*images[2])[4][2] = {&ZabaImages, &MuchaImages};
    PictureSlot(*masks[2])[4][2] = {&ZabaMasks, &MuchaMasks};
    for (int piece = 0; piece < 2; ++piece)
        for (int d = 0; d < 4; ++d)
            for (int f = 0; f < 2; ++f) {
                const QString suffix = QStringLiteral("_%1_%2.bmp").arg(d).arg(f);
                files.emplace_back(&(*images[piece])[d][f], QStringLiteral("pictures/") + dirs[piece] + suffix);
                files.emplace_back(&(*masks[piece])[d][f], QStringLiteral("pictures/") + dirs[piece] + QStringLiteral("M") + suffix);
            }
    for (int s = 1; s <= 8; ++s) {
        files.emplace_back(&ListImages[s], QStringLiteral("pictures/list/List_%1.bmp").arg(s));
        files.emplace_back(&ListMasks[s], QStringLiteral("pictures/list/ListM_%1.bmp").arg(s));
    }
    files.emplace_back(&KolacImage, QStringLiteral("pictures/kolac.bmp"));
    files.emplace_back(&KolacMask, QStringLiteral("pictures/kolac_m.bmp"));
    files.emplace_back(&ZivotImage, QStringLiteral("pictures/zivot.bmp"));
    files.emplace_back(&ZivotMask, QStringLiteral("pictures/zivot_m.bmp"));
    files.emplace_back(&ZlatoImage, QStringLiteral("pictures/zlato.bmp"));
    files.emplace_back(&ZlatoMask, QStringLiteral("pictures/zlato_m.bmp"));
    return files;
}

} // namespace

QStringList StartupPictureFiles(qreal ratio)
{
    QStringList paths{kWaterPicture};
    for (const auto& file : spriteFiles())
        paths << file.second;
    if (ratio != 1.0) {
        const int factor = platform::pictureFactor(ratio);
        const qsizetype count = paths.size();
        for (qsizetype i = 0; i < count; ++i)
            paths << platform::largerPicturePath(paths[i], factor);
    }
    return paths;
}

void TForm1::NacitajObrazky()
{
    // Each slot gets its picture object before the file is read into it; the first failure stops the loading.
    // Only the 1 × files are reported: a larger picture for the screen's ratio that fails gives way to the 1 × one.
    basePictures_.clear();
    for (const auto& [slot, path] : spriteFiles()) {
        *slot = std::make_unique<QImage>();
        if (!platform::loadBitmap24(path, **slot)) {
            platform::showMessage(tr("Chyba pri nacitani obrazkov!"));
            return;
        }
        basePictures_.push_back({slot, path, **slot});
        if (mierka_ != 1.0)
            **slot = platform::pictureAtRatio(path, **slot, mierka_);
    }
}

void TForm1::Voda()
{
    if (!platform::loadBitmap24(kWaterPicture, baseWater_))
        platform::showMessage(tr("Chyba pri nacitani obrazku vody!"));
    PaintWater();
}

void TForm1::PaintWater()
{
    QImage tile = platform::pictureAtRatio(kWaterPicture, baseWater_, mierka_);
    // Where 128 × ratio is not whole, the tiles' places are a pixel further apart here and there: one pixel more
    // keeps the white from showing between them.
    const qreal step = 128 * mierka_;
    if (!tile.isNull() && step != std::floor(step))
        tile = tile.scaled(tile.width() + 1, tile.height() + 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_BGR888);
    for (int x = 0; x <= 512; x += 128)
        for (int y = 0; y <= 512; y += 128)
            platform::drawPicture(*WaterBuffer, x, y, tile);
}

void TForm1::ZmenaMierky()
{
    const qreal ratio = Plocha->devicePixelRatioF();
    if (ratio == mierka_ || !WaterBuffer || !BoardBuffer || ratio <= 0)
        return;
    mierka_ = ratio;
    for (const BasePicture& base : basePictures_)
        **base.slot = platform::pictureAtRatio(base.path, base.picture, ratio);
    *WaterBuffer = platform::makeNewSurface(576, 576, ratio);
    PaintWater();
    RestoreBackground(0, 0, 576, 576);
    Plocha->Picture() = platform::makeNewSurface(576, 576, ratio);
    // What the screen showed, drawn again: the intro, or the board with the pieces and the caption over it. The
    // pieces are drawn straight, without letting events run in between.
    const Caption shown = caption_;
    if (PocetHier == 0) {
        Uvod();
        return;
    }
    VykresliListy();
    PlochaRepaint(QRect(0, 0, 576, 576));
    if (Zaba)
        Kresli(Zaba->X, Zaba->Y, Plocha->Picture(), ZabaImages[Zaba->Direction & 3][Zaba->Frame & 1].get(),
               ZabaMasks[Zaba->Direction & 3][Zaba->Frame & 1].get());
    if (Mucha)
        Kresli(Mucha->X, Mucha->Y, Plocha->Picture(), MuchaImages[Mucha->Direction & 3][Mucha->Frame & 1].get(),
               MuchaMasks[Mucha->Direction & 3][Mucha->Frame & 1].get());
    if (shown == Caption::Pause)
        DrawPauseCaption();
    else if (shown == Caption::GameOver)
        DrawGameOverCaption();
    Plocha->Changed();
}

void TForm1::RestoreBackground(int left, int top, int right, int bottom)
{
    // The whole board made water again shares the water's pixels, until the first drawing on the board gives it
    // its own: from start-up to the first game the board holds no pixels of its own. While it shares them, any part
    // of it is water already.
    const QRect whole = platform::logicalBounds(*WaterBuffer);
    if (left <= whole.left() && top <= whole.top() && right > whole.right() && bottom > whole.bottom()) {
        *BoardBuffer = *WaterBuffer;
        return;
    }
    if (BoardBuffer->constBits() == WaterBuffer->constBits())
        return;
    platform::copyRect(*BoardBuffer, *WaterBuffer, left, top, right, bottom);
}

void TForm1::PlochaRepaint(const QRect& rect)
{
    platform::copyRect(Plocha->Picture(), *BoardBuffer, rect.left(), rect.top(), rect.left() + rect.width(),
                       rect.top() + rect.height());
    if (rect.contains(QRect(0, 0, 576, 576)))
        caption_ = Caption::None;
    Plocha->Changed(rect);
}
