// 24-bit Windows bitmaps: reading one into a picture with row access, and writing one.
#pragma once

#include <QImage>
#include <QString>

namespace platform {

// Largest picture side accepted when reading; anything bigger is refused rather than allocated. The board is
// 576 pixels wide and no picture of the game is drawn larger, so 4096 leaves room for any picture set and keeps
// a picture under 50 MB.
constexpr int kMaxBitmapSide = 4096;

// Reads an uncompressed 24-bit Windows bitmap into `picture` (QImage::Format_BGR888, rows top first).
// On any failure (missing, unreadable, not a bitmap, not 24-bit, truncated, absurd size, not a regular file
// such as a named pipe or a device) returns false at once and leaves `picture` empty (0 x 0): never garbage
// pixels, never waiting. Paths starting with ":" are the program's own built-in pictures.
// At start-up the picture may have been read ahead (platform/Preload.h).
bool loadBitmap24(const QString& path, QImage& picture);
// The same, always read from the file now.
bool readBitmap24File(const QString& path, QImage& picture);

// The same, from bytes already in memory.
bool decodeBitmap24(const unsigned char* data, qsizetype size, QImage& picture);

// Writes `picture` as an uncompressed 24-bit Windows bitmap (bottom-up rows, 4-byte aligned).
bool saveBitmap24(const QString& path, const QImage& picture);

// A new 24-bit picture of the given size, every pixel the given colour.
QImage makePicture24(int width, int height, QRgb colour = qRgb(0, 0, 0));

} // namespace platform
