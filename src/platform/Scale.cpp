// The screen's scale: physical rectangles and the pictures for a device pixel ratio.
#include "platform/Scale.h"

#include <algorithm>

#include "platform/Bitmap24.h"

namespace platform {

// The far edges come from left + width and top + height rather than right() and bottom(), so a
// rectangle ends where its neighbour begins. At 1.5, logical x 1 width 1 gives physical 2 up to 3,
// one pixel, and a neighbour at x 2 starts at pixel 3.
QRect physicalRect(const QRect& logical, qreal ratio)
{
    if (ratio == 1.0)
        return logical;
    const qint64 left = toPhysical(logical.left(), ratio), top = toPhysical(logical.top(), ratio);
    const qint64 right = toPhysical(qint64(logical.left()) + logical.width(), ratio);
    const qint64 bottom = toPhysical(qint64(logical.top()) + logical.height(), ratio);
    // Clamping to ±2^30 leaves room for the "- 1" and for QRect's width without overflowing int.
    const auto clamp = [](qint64 v) { return int(std::clamp<qint64>(v, -(qint64(1) << 30), qint64(1) << 30)); };
    return QRect(QPoint(clamp(left), clamp(top)), QPoint(clamp(right) - 1, clamp(bottom) - 1));
}

QRect logicalRect(const QRect& physical, qreal ratio)
{
    if (ratio == 1.0)
        return physical;
    // toAlignedRect widens to whole pixels. Physical x 3 width 2 at ratio 2 is 1.5 to 2.5, which
    // becomes logical x 1 width 2.
    const QRectF scaled(physical.x() / ratio, physical.y() / ratio, physical.width() / ratio, physical.height() / ratio);
    return scaled.toAlignedRect();
}

QRect logicalBounds(const QImage& surface)
{
    const qreal ratio = surface.devicePixelRatio();
    // The size is rounded to the nearest whole unit: 301 pixels at ratio 2 is 151.
    return QRect(0, 0, int(std::lround(surface.width() / ratio)), int(std::lround(surface.height() / ratio)));
}

qreal expectedRatio()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    // Anything that is not a number, is zero or negative, or is above 16 falls back to 1.
    return ok && factor > 0.0 && factor <= 16.0 ? factor : 1.0;
}

int pictureFactor(qreal ratio)
{
    if (ratio <= 1.0)
        return 1;
    // For example, 1.25 gives 2 and 2.5 gives 3.
    return ratio <= 2.0 ? 2 : 3;
}

QString largerPicturePath(const QString& path, int factor)
{
    if (factor <= 1)
        return path;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString suffix = QStringLiteral("@%1x").arg(factor);
    // Without a dot in the last name, or with only a leading one (".kolac"), the suffix goes at
    // the end.
    if (dot <= slash + 1)
        return path + suffix;
    return path.left(dot) + suffix + path.mid(dot);
}

QImage pictureAtRatio(const QString& path, const QImage& base, qreal ratio)
{
    if (ratio == 1.0 || base.isNull())
        return base;
    const int factor = pictureFactor(ratio);
    const QSize wanted(int(toPhysical(base.width(), ratio)), int(toPhysical(base.height(), ratio)));
    QImage source;
    if (!loadBitmap24(largerPicturePath(path, factor), source) || source.size() != base.size() * factor)
        source = base;
    // At a whole ratio the larger picture already has the wanted size and is returned as it was
    // read.
    if (source.size() == wanted)
        return source;
    QImage scaled = source.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Scaling may produce another format, so the scaled picture is turned back into BGR888.
    if (scaled.format() != QImage::Format_BGR888)
        scaled = scaled.convertToFormat(QImage::Format_BGR888);
    return scaled;
}

} // namespace platform
