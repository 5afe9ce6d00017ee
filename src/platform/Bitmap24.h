// 24-bit Windows bitmaps: reading one into a picture with row access, and writing one.
#pragma once

#include <QImage>
#include <QString>

namespace platform {

// Largest picture side accepted when reading; anything bigger is refused rather than allocated.
constexpr int kMaxBitmapSide = 8192;

// Reads an uncompressed 24-bit Windows bitmap into `picture` (QImage::Format_BGR888, rows top first).
// On any failure (missing, unreadable, not a bitmap, not 24-bit, truncated, absurd size) returns false
// and leaves `picture` empty (0 x 0): never garbage pixels.
bool loadBitmap24(const QString& path, QImage& picture);

// The same, from bytes already in memory.
bool decodeBitmap24(const unsigned char* data, qsizetype size, QImage& picture);

// Writes `picture` as an uncompressed 24-bit Windows bitmap (bottom-up rows, 4-byte aligned).
bool saveBitmap24(const QString& path, const QImage& picture);

// A new 24-bit picture of the given size, every pixel the given colour.
QImage makePicture24(int width, int height, QRgb colour = qRgb(0, 0, 0));

} // namespace platform
