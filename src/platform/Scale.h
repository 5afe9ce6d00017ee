// The screen's scale: logical board coordinates to physical pixels, and pictures made for a device pixel ratio.
//
// Surfaces are logical size × ratio with their ratio set; painters draw on them in logical coordinates. The loops
// that reach pixels themselves (rectangle copies, picture drawing, the masked drawing) turn every logical coordinate
// into a physical one with toPhysical(), so a position, the far edge of a rectangle and the edge of its neighbour
// always meet on the same pixel.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <cmath>

namespace platform {

// The physical pixel of logical coordinate `logical` at `ratio`: the nearest one, a half going up. Exact, and
// the identity, at ratio 1; 64-bit, so a position near the ends of the int range cannot wrap round.
inline qint64 toPhysical(qint64 logical, qreal ratio)
{
    if (ratio == 1.0)
        return logical;
    return qint64(std::floor(double(logical) * ratio + 0.5));
}

// A logical rectangle's physical pixels: from the physical left and top up to the physical right and bottom edges.
QRect physicalRect(const QRect& logical, qreal ratio);
// The smallest logical rectangle that covers a physical one.
QRect logicalRect(const QRect& physical, qreal ratio);
// A surface's logical size: its physical size over its ratio.
QRect logicalBounds(const QImage& surface);

// The ratio the screen is expected to have, known before the window system is reached: QT_SCALE_FACTOR when it
// holds a usable number, else 1. Start-up prepares its pictures and surfaces for it ahead; a screen whose own
// ratio differs only makes them again.
qreal expectedRatio();

// Which larger picture set serves `ratio`: 1 up to a ratio of 1, 2 up to 2, 3 above.
int pictureFactor(qreal ratio);
// The file of the larger picture beside `path`: "pictures/kolac.bmp" at 2 is "pictures/kolac@2x.bmp".
QString largerPicturePath(const QString& path, int factor);

// The picture to draw at `ratio` for the 1 × picture `base` read from `path`: `base` itself at ratio 1; otherwise
// the larger picture for the ratio, scaled down once with smooth filtering where the ratio is not whole, to
// round(width × ratio) × round(height × ratio). A larger picture that is missing, unreadable or not exactly
// factor × the size of `base` is passed over without a word, and `base` scaled up stands in for it.
QImage pictureAtRatio(const QString& path, const QImage& base, qreal ratio);

} // namespace platform
