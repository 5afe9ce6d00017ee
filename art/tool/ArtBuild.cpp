// Renders the whole picture set from the SVG sources into the build folder, and the preview sheet.
#include "ArtBuild.h"

#include "PreviewSheet.h"
#include "SvgSheet.h"

#include "platform/Bitmap24.h"

#include <QFile>
#include <QPainter>
#include <QTextStream>

namespace {

constexpr int kCell = 64;
// Turns clockwise that bring a figure drawn facing up to face direction 0 up, 1 down, 2 left, 3 right.
constexpr int kQuarterTurns[4] = {0, 2, 3, 1};
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int kIconSizes2x[] = {16, 24, 32, 48, 64, 128};
constexpr int kFactors[] = {1, 2, 3};

// The file of the picture for ratio `factor` beside the 1 x one: "kolac.bmp" at 2 is "kolac@2x.bmp".
QString atFactor(const QString& path, int factor)
{
    if (factor == 1)
        return path;
    return path.left(path.lastIndexOf('.')) + QString("@%1x").arg(factor) + path.mid(path.lastIndexOf('.'));
}

int padSide(int stage)
{
    return kCell - 6 * (stage - 1);
}

int padOffset(int stage)
{
    return 3 * (stage - 1);
}

} // namespace

ArtBuild::ArtBuild(const QString& sourceDir, const QString& buildDir)
    : m_source(sourceDir)
    , m_build(buildDir)
{
}

bool ArtBuild::run()
{
    const QStringList folders = {"pictures/zaba", "pictures/mucha", "pictures/list", "art"};
    for (const QString& folder : folders) {
        if (!m_build.mkpath(folder))
            return fail("cannot create " + m_build.filePath(folder));
    }
    for (int size : kIconSizes) {
        if (!m_build.mkpath(QString("icons/hicolor/%1x%1/apps").arg(size)))
            return fail("cannot create the icon folders");
    }
    SvgSheet frog(m_source.filePath("frog.svg"));
    SvgSheet fly(m_source.filePath("fly.svg"));
    SvgSheet pad(m_source.filePath("pad.svg"));
    SvgSheet cake(m_source.filePath("cake.svg"));
    SvgSheet heart(m_source.filePath("heart.svg"));
    SvgSheet gold(m_source.filePath("gold.svg"));
    SvgSheet water(m_source.filePath("water.svg"));
    SvgSheet about(m_source.filePath("about.svg"));
    SvgSheet icon(m_source.filePath("icon.svg"));
    for (const SvgSheet* sheet : {&frog, &fly, &pad, &cake, &heart, &gold, &water, &about, &icon}) {
        if (!sheet->isValid())
            return fail("cannot read " + sheet->path());
    }

    // Every picture at 1 x and again at 2 x and 3 x, from the same sources, for screens that draw at those ratios.
    for (int k : kFactors) {
        for (int d = 0; d < 4; ++d) {
            for (int f = 0; f < 2; ++f) {
                const QRectF cell(f * kCell, 0, kCell, kCell);
                const QSize size(kCell * k, kCell * k);
                const Sprite frogSprite = Sprite::fromRendering(frog.render(cell, size, kQuarterTurns[d]));
                const Sprite flySprite = Sprite::fromRendering(fly.render(cell, size, kQuarterTurns[d]));
                if (k == 1) {
                    m_frog[d][f] = frogSprite;
                    m_fly[d][f] = flySprite;
                }
                const QString tail = QString("%1_%2.bmp").arg(d).arg(f);
                if (!save(frogSprite, atFactor("pictures/zaba/Zaba_" + tail, k), atFactor("pictures/zaba/ZabaM_" + tail, k))
                    || !save(flySprite, atFactor("pictures/mucha/Mucha_" + tail, k), atFactor("pictures/mucha/MuchaM_" + tail, k)))
                    return false;
            }
        }
        // The pad sheet shows every stage at its true size, centred in its own cell, as the board does.
        for (int s = 1; s <= 8; ++s) {
            const int side = padSide(s);
            const QRectF area((s - 1) * kCell + padOffset(s), padOffset(s), side, side);
            const Sprite padSprite = Sprite::fromRendering(pad.render(area, QSize(side * k, side * k)));
            if (k == 1)
                m_pad[s] = padSprite;
            const QString tail = QString("%1.bmp").arg(s);
            if (!save(padSprite, atFactor("pictures/list/List_" + tail, k), atFactor("pictures/list/ListM_" + tail, k)))
                return false;
        }
        const QRectF whole(0, 0, kCell, kCell);
        const QSize size(kCell * k, kCell * k);
        const Sprite cakeSprite = Sprite::fromRendering(cake.render(whole, size));
        const Sprite heartSprite = Sprite::fromRendering(heart.render(whole, size));
        const Sprite goldSprite = Sprite::fromRendering(gold.render(whole, size));
        if (k == 1) {
            m_cake = cakeSprite;
            m_heart = heartSprite;
            m_gold = goldSprite;
        }
        if (!save(cakeSprite, atFactor("pictures/kolac.bmp", k), atFactor("pictures/kolac_m.bmp", k))
            || !save(heartSprite, atFactor("pictures/zivot.bmp", k), atFactor("pictures/zivot_m.bmp", k))
            || !save(goldSprite, atFactor("pictures/zlato.bmp", k), atFactor("pictures/zlato_m.bmp", k)))
            return false;

        const QImage waterTile = water.renderTile(QSize(128 * k, 128 * k)).convertToFormat(QImage::Format_BGR888);
        if (k == 1)
            m_water = waterTile;
        if (!saveBitmap(waterTile, atFactor("pictures/voda_velka.bmp", k)))
            return false;
        if (!saveBitmap(opaque(about.render(QRectF(0, 0, 300, 179), QSize(300 * k, 179 * k))), atFactor("art/about.bmp", k)))
            return false;
    }
    if (!saveBitmap(platform::makePicture24(1, 1), "pictures/blank.bmp"))
        return false;

    const QImage aboutPicture = about.render(QRectF(0, 0, 300, 179), QSize(300, 179));
    for (int size : kIconSizes) {
        const QImage picture =
            icon.render(QRectF(0, 0, 64, 64), QSize(size, size)).convertToFormat(QImage::Format_ARGB32);
        const QString path = QString("icons/hicolor/%1x%1/apps/kvakovisko.png").arg(size);
        if (!picture.save(m_build.filePath(path), "PNG"))
            return fail("cannot write " + m_build.filePath(path));
        if (size == 64 && !saveRawIcon(picture, "art/icon.bgra"))
            return false;
        if (size == 128 && !saveRawIcon(picture, "art/icon@2x.bgra"))
            return false;
    }
    // The same sizes for screens at 2 x, in the folders the desktop looks in for them ("32x32@2").
    for (int size : kIconSizes2x) {
        const QImage picture =
            icon.render(QRectF(0, 0, 64, 64), QSize(2 * size, 2 * size)).convertToFormat(QImage::Format_ARGB32);
        const QString folder = QString("icons/hicolor/%1x%1@2/apps").arg(size);
        if (!m_build.mkpath(folder) || !picture.save(m_build.filePath(folder + "/kvakovisko.png"), "PNG"))
            return fail("cannot write " + m_build.filePath(folder + "/kvakovisko.png"));
    }
    return preview(aboutPicture);
}

// The window's icon as the program reads it at start-up: width and height as two little-endian 16-bit numbers, then
// blue, green, red and alpha of every pixel, rows top first. Read without any image plug-in (a PNG is not).
bool ArtBuild::saveRawIcon(const QImage& picture, const QString& relative)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QByteArray bytes;
    bytes.reserve(4 + argb.width() * argb.height() * 4);
    for (const int side : {argb.width(), argb.height()}) {
        bytes.append(char(side & 0xff));
        bytes.append(char(side >> 8));
    }
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            bytes.append(char(qBlue(row[x])));
            bytes.append(char(qGreen(row[x])));
            bytes.append(char(qRed(row[x])));
            bytes.append(char(qAlpha(row[x])));
        }
    }
    QFile file(m_build.filePath(relative));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return fail("cannot write " + m_build.filePath(relative));
    return true;
}

// The board's cells on the left, a plain 3 x 3 patch of water and the About picture on the right.
bool ArtBuild::preview(const QImage& aboutPicture)
{
    const int board = 9 * kCell;
    PreviewSheet sheet(board + 16 + 3 * 128, 3 * 128 + 16 + 179);
    sheet.tile(m_water, QRect(0, 0, board, 8 * kCell));
    sheet.tile(m_water, QRect(board + 16, 0, 3 * 128, 3 * 128));
    sheet.tile(opaque(aboutPicture), QRect(board + 16, 3 * 128 + 16, 300, 179));

    auto padAt = [&](int col, int row, int stage) {
        sheet.draw(col * kCell + padOffset(stage), row * kCell + padOffset(stage), m_pad[stage]);
    };
    // Row 0: every stage, then the goal pad with its gold.
    for (int s = 1; s <= 8; ++s)
        padAt(s - 1, 0, s);
    padAt(8, 0, 1);
    sheet.draw(8 * kCell, 0, m_gold);
    // Row 1: cake and heart on the newest and the oldest pad, then pieces over items.
    const Sprite* items[4] = {&m_cake, &m_cake, &m_heart, &m_heart};
    for (int i = 0; i < 4; ++i) {
        padAt(i, 1, i % 2 == 0 ? 1 : 8);
        sheet.draw(i * kCell, kCell, *items[i]);
    }
    padAt(5, 1, 1);
    sheet.draw(5 * kCell, kCell, m_gold);
    sheet.draw(5 * kCell, kCell, m_fly[1][0]);
    padAt(6, 1, 8);
    sheet.draw(6 * kCell, kCell, m_frog[3][0]);
    padAt(7, 1, 5);
    sheet.draw(7 * kCell, kCell, m_cake);
    sheet.draw(7 * kCell, kCell, m_fly[2][1]);
    padAt(8, 1, 1);
    sheet.draw(8 * kCell, kCell, m_frog[0][0]);
    // Rows 2 to 7: the frog and then the fly in every direction and frame, on water, on pads
    // growing old from left to right and on pads growing young.
    for (int piece = 0; piece < 2; ++piece) {
        const Sprite(&set)[4][2] = piece == 0 ? m_frog : m_fly;
        const int top = 2 + 3 * piece;
        for (int i = 0; i < 8; ++i) {
            const Sprite& sprite = set[i / 2][i % 2];
            sheet.draw(i * kCell, top * kCell, sprite);
            padAt(i, top + 1, i + 1);
            sheet.draw(i * kCell, (top + 1) * kCell, sprite);
            padAt(i, top + 2, 8 - i);
            sheet.draw(i * kCell, (top + 2) * kCell, sprite);
        }
    }
    if (!sheet.save(m_build.filePath("art-preview.png"), m_build.filePath("art-preview-x2.png"), 2))
        return fail("cannot write the preview sheet");
    return true;
}

QImage ArtBuild::opaque(const QImage& premultiplied)
{
    QImage picture(premultiplied.size(), QImage::Format_BGR888);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.drawImage(0, 0, premultiplied);
    return picture;
}

bool ArtBuild::save(const Sprite& sprite, const QString& image, const QString& mask)
{
    if (!sprite.save(m_build.filePath(image), m_build.filePath(mask)))
        return fail("cannot write " + m_build.filePath(image));
    return true;
}

bool ArtBuild::saveBitmap(const QImage& picture, const QString& path)
{
    if (!platform::saveBitmap24(m_build.filePath(path), picture))
        return fail("cannot write " + m_build.filePath(path));
    return true;
}

bool ArtBuild::fail(const QString& message)
{
    QTextStream(stderr) << "kvakovisko_art: " << message << '\n';
    return false;
}
