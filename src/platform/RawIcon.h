// The window's icon kept as raw pixels among the program's resources, read without any image plug-in.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// Width and height as two little-endian 16-bit numbers, then blue, green, red and alpha of every pixel, rows top
// first. A null image when the data is shorter than its header says or empty.
QImage decodeRawIcon(const QByteArray& bytes);
// The same, read from a file or a resource path; a null image when it cannot be read.
QImage readRawIcon(const QString& path);

} // namespace platform
