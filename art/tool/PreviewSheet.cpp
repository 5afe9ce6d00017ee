// A picture for looking at the art the way the game shows it: water tiles with sprites mixed in through their masks.
#include "PreviewSheet.h"

#include "board/Blend.h"

#include <QPainter>

// Keeps one 24-bit canvas, filled dark grey at first, on which tile() repeats opaque pictures over
// clipped rectangles and draw() mixes sprites in through their masks with board::blendRow; save()
// writes it plus a pixel-doubled copy. Later calls paint over earlier ones, so backgrounds go
// first.
PreviewSheet::PreviewSheet(int width, int height)
    : m_canvas(width, height, QImage::Format_BGR888)
{
    m_canvas.fill(QColor(60, 60, 60));
}

void PreviewSheet::tile(const QImage& tile, const QRect& area)
{
    const QImage source = tile.convertToFormat(QImage::Format_BGR888);
    QPainter painter(&m_canvas);
    painter.setClipRect(area);
    // Copies start at the area's top-left; e.g. 576 wide with a 128 tile gives copies at 0 to 512,
    // and the clip cuts the last one at 576.
    for (int y = area.top(); y <= area.bottom(); y += source.height()) {
        for (int x = area.left(); x <= area.right(); x += source.width())
            painter.drawImage(x, y, source);
    }
}

void PreviewSheet::draw(int x, int y, const Sprite& sprite)
{
    const QImage& image = sprite.image();
    const QImage& mask = sprite.mask();
    const int w = image.width();
    for (int r = 0; r < image.height(); ++r) {
        const int row = y + r;
        // blendRow is handed the sprite's whole width, so a sprite sticking out left or right
        // skips every row.
        if (row < 0 || row >= m_canvas.height() || x < 0 || x + w > m_canvas.width())
            continue;
        // 3 * x because BGR888 stores three bytes per pixel.
        board::blendRow(image.constScanLine(r), mask.constScanLine(r), m_canvas.scanLine(row) + 3 * x, w);
    }
}

bool PreviewSheet::save(const QString& path, const QString& zoomedPath, int zoom) const
{
    // FastTransformation repeats each pixel rather than smoothing.
    const QImage zoomed = m_canvas.scaled(m_canvas.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return m_canvas.save(path, "PNG") && zoomed.save(zoomedPath, "PNG");
}
