// The window's icon kept as raw pixels among the program's resources.
#include "platform/RawIcon.h"

#include <QFile>

namespace platform {

QImage decodeRawIcon(const QByteArray& bytes)
{
    if (bytes.size() < 4)
        return QImage();
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    // Little-endian: the bytes 0x20 0x01 give 0x0120, that is 288.
    const int width = p[0] | (p[1] << 8);
    const int height = p[2] | (p[3] << 8);
    // The product is taken in qsizetype, so 65535 x 65535 x 4 does not overflow int. A 16x16 icon
    // needs 4 + 1024 bytes, and any bytes beyond that are ignored.
    if (width == 0 || height == 0 || bytes.size() - 4 < qsizetype(width) * height * 4)
        return QImage();
    QImage icon(width, height, QImage::Format_ARGB32);
    // An image this large can fail to allocate.
    if (icon.isNull())
        return QImage();
    p += 4;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(icon.scanLine(y));
        // The file stores each pixel as blue, green, red, alpha, so p[2] is red.
        for (int x = 0; x < width; ++x, p += 4)
            row[x] = qRgba(p[2], p[1], p[0], p[3]);
    }
    return icon;
}

QImage readRawIcon(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    return decodeRawIcon(file.readAll());
}

} // namespace platform
