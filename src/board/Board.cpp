// The board's buffers, the sprite set, the two rectangle copies and the masked drawing.
#include "board/Board.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "app/Unit1.h"
#include "board/Blend.h"
#include "platform/Bitmap24.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"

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

void TForm1::Kresli(int x, int y, QImage& target, const QImage* image, const QImage* mask)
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

    // The background under the sprite, 32-bit target pixels to 24-bit scratch pixels. The part on the target
    // is worked out in 64 bits: a position near the ends of the int range must not wrap round.
    const qint64 x0 = std::max<qint64>(x, 0), y0 = std::max<qint64>(y, 0);
    const qint64 x1 = std::min<qint64>(qint64(x) + W, target.width());
    const qint64 y1 = std::min<qint64>(qint64(y) + H, target.height());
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
        Plocha->Changed(QRect(int(x0), int(y0), int(x1 - x0), int(y1 - y0)));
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

QStringList StartupPictureFiles()
{
    QStringList paths{kWaterPicture};
    for (const auto& file : spriteFiles())
        paths << file.second;
    return paths;
}

void TForm1::NacitajObrazky()
{
    // Each slot gets its picture object before the file is read into it; the first failure stops the loading.
    for (const auto& [slot, path] : spriteFiles()) {
        *slot = std::make_unique<QImage>();
        if (!platform::loadBitmap24(path, **slot)) {
            platform::showMessage(tr("Chyba pri nacitani obrazkov!"));
            return;
        }
    }
}

void TForm1::Voda()
{
    QImage tile;
    if (!platform::loadBitmap24(kWaterPicture, tile))
        platform::showMessage(tr("Chyba pri nacitani obrazku vody!"));
    for (int x = 0; x <= 512; x += 128)
        for (int y = 0; y <= 512; y += 128)
            platform::drawPicture(*WaterBuffer, x, y, tile);
}

void TForm1::RestoreBackground(int left, int top, int right, int bottom)
{
    // The whole board made water again shares the water's pixels, until the first drawing on the board gives it
    // its own: from start-up to the first game the board holds no pixels of its own. While it shares them, any part
    // of it is water already.
    const QRect whole = WaterBuffer->rect();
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
    Plocha->Changed(rect);
}
