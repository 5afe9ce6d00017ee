// A game sprite as the game reads it: a 24-bit colour picture and a grey 24-bit mask of the same size.
#include "Sprite.h"

#include "platform/Bitmap24.h"

#include <QRgba64>
#include <QVector>
#include <algorithm>

// Builds a sprite from a premultiplied rendering: coverage becomes the grey mask, covered pixels
// get their unpremultiplied colour, and the rest are filled from them. save() writes the image,
// then the mask only if the image was written.
Sprite Sprite::fromRendering(const QImage& premultiplied)
{
    const QImage source = premultiplied.convertToFormat(QImage::Format_RGBA64_Premultiplied);
    const int w = source.width();
    const int h = source.height();
    Sprite sprite;
    sprite.m_image = QImage(w, h, QImage::Format_BGR888);
    sprite.m_mask = QImage(w, h, QImage::Format_BGR888);

    // Breadth-first fill of the uncovered pixels from the covered ones: each takes its nearest colour.
    QVector<int> queue;
    QVector<bool> done(qsizetype(w) * h, false);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgba64*>(source.constScanLine(y));
        uchar* colour = sprite.m_image.scanLine(y);
        uchar* cover = sprite.m_mask.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const QRgba64 p = in[x];
            // Rounds 16-bit alpha to 8 bits: 65535 gives 255, 128 gives 0, so such faint pixels
            // count as uncovered.
            const int a8 = (p.alpha() * 255 + 32767) / 65535;
            cover[3 * x] = cover[3 * x + 1] = cover[3 * x + 2] = uchar(a8);
            if (a8 == 0)
                continue;
            const QRgba64 u = p.unpremultiplied();
            colour[3 * x] = uchar(u.blue8());
            colour[3 * x + 1] = uchar(u.green8());
            colour[3 * x + 2] = uchar(u.red8());
            // Covered pixels seed the queue in row order.
            done[y * w + x] = true;
            queue.append(y * w + x);
        }
    }
    // Nothing covered leaves no colour to spread, so the picture is plain black.
    if (queue.isEmpty()) {
        sprite.m_image.fill(Qt::black);
        return sprite;
    }
    // The queue grows while walked; marking before appending lets each pixel in once. Spreading by
    // four neighbours gives the nearest in steps, ties going to the earlier seed.
    for (qsizetype head = 0; head < queue.size(); ++head) {
        const int at = queue[head];
        const int x = at % w;
        const int y = at / w;
        const uchar* from = sprite.m_image.constScanLine(y) + 3 * x;
        const int nx[4] = {x - 1, x + 1, x, x};
        const int ny[4] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; ++k) {
            if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h || done[ny[k] * w + nx[k]])
                continue;
            done[ny[k] * w + nx[k]] = true;
            std::copy(from, from + 3, sprite.m_image.scanLine(ny[k]) + 3 * nx[k]);
            queue.append(ny[k] * w + nx[k]);
        }
    }
    return sprite;
}

bool Sprite::save(const QString& imagePath, const QString& maskPath) const
{
    return platform::saveBitmap24(imagePath, m_image) && platform::saveBitmap24(maskPath, m_mask);
}
