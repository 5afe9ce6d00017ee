// Fuzz target: the masked drawing takes sprites of any size and format, with masks of any size (also smaller
// than their images, or missing), at any position, and changes nothing of the target outside the sprite's
// rectangle; the sanitizers watch that it never reads or writes outside a picture.
//
// Input: one byte of flags, x and y (4 bytes each, little-endian), the image's and the mask's width and height
// (one byte each), then the bytes the pixels are filled with, cyclically.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/Program.h"
#include "app/Unit1.h"
#include "board/Board.h"
#include "platform/Bitmap24.h"
#include "platform/Dialogs.h"

namespace {

// Start-up without sprites reports the missing pictures; nobody is there to close a message box.
class SilentDialogs : public platform::Dialogs {
public:
    void message(const QString&, platform::MessageIcon) override {}
    QString inputBox(const QString&, const QString&, const QString& initial, int) override { return initial; }
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

std::int32_t le32(const std::uint8_t* p)
{
    return std::int32_t(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                        (std::uint32_t(p[3]) << 24));
}

QImage::Format formatOf(int code)
{
    // Pictures from the files are always 24-bit; the others must be drawn safely all the same.
    switch (code & 3) {
    case 0: return QImage::Format_BGR888;
    case 1: return QImage::Format_RGB32;
    case 2: return QImage::Format_Grayscale8;
    default: return QImage::Format_BGR888;
    }
}

QImage makePicture(int width, int height, QImage::Format format, const std::uint8_t* bytes, std::size_t count,
                   std::size_t& next)
{
    QImage picture(width, height, format);
    const int rowBytes = width * picture.depth() / 8;
    // Row by row, the input's bytes over and over, in pieces as long as they run without wrapping (byte by byte,
    // this loop was most of a run's time).
    for (int y = 0; y < picture.height(); ++y) {
        uchar* row = picture.scanLine(y);
        if (!count) {
            std::memset(row, 0x80, size_t(rowBytes));
            continue;
        }
        for (int x = 0; x < rowBytes;) {
            const std::size_t from = next % count;
            const std::size_t n = std::min(count - from, std::size_t(rowBytes - x));
            std::memcpy(row + x, bytes + from, n);
            x += int(n);
            next += n;
        }
    }
    return picture;
}

// The rows and the parts of rows outside (x, y, x + w, y + h) are byte for byte as before.
bool unchangedOutside(const QImage& before, const QImage& after, qint64 x, qint64 y, qint64 w, qint64 h)
{
    const qint64 bpp = before.depth() / 8;
    for (int r = 0; r < before.height(); ++r) {
        const uchar* a = before.constScanLine(r);
        const uchar* b = after.constScanLine(r);
        const qint64 rowBytes = before.width() * bpp;
        if (r < y || r >= y + h || w <= 0) {
            if (std::memcmp(a, b, size_t(rowBytes)) != 0)
                return false;
            continue;
        }
        const qint64 left = std::clamp<qint64>(x, 0, before.width()) * bpp;
        const qint64 right = std::clamp<qint64>(x + w, 0, before.width()) * bpp;
        if (std::memcmp(a, b, size_t(left)) != 0 || std::memcmp(a + right, b + right, size_t(rowBytes - right)) != 0)
            return false;
    }
    return true;
}

QImage boardBefore, screenBefore;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    static QTemporaryDir dir;
    static SilentDialogs dialogs;
    QDir::setCurrent(dir.path());
    QDir().mkpath(QStringLiteral("pictures"));
    platform::saveBitmap24(QStringLiteral("pictures/blank.bmp"), platform::makePicture24(4, 4));
    platform::setDialogs(&dialogs);
    program::CreateWindows();
    // Something other than plain white, so a change shows.
    for (int y = 0; y < 576; ++y)
        for (int x = 0; x < 576; ++x) {
            BoardBuffer->setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
            Form1->Plocha->Picture().setPixel(x, y, qRgb(y & 255, x & 255, (x + y) & 255));
        }
    boardBefore = BoardBuffer->copy();
    screenBefore = Form1->Plocha->Picture().copy();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 13)
        return 0;
    const int flags = data[0];
    std::int32_t x = le32(data + 1);
    std::int32_t y = le32(data + 5);
    if (!(flags & 0x80)) { // mostly near the board, where the game draws
        x = x % 700 - 100;
        y = y % 700 - 100;
    }
    const int imageWidth = data[9], imageHeight = data[10], maskWidth = data[11], maskHeight = data[12];
    std::size_t next = 0;
    const std::uint8_t* pixels = data + 13;
    const std::size_t count = size - 13;
    QImage image = makePicture(imageWidth, imageHeight, formatOf(flags >> 1), pixels, count, next);
    QImage mask = makePicture(maskWidth, maskHeight, formatOf(flags >> 3), pixels, count, next);

    const bool onScreen = flags & 1;
    QImage& target = onScreen ? Form1->Plocha->Picture() : *BoardBuffer;
    const QImage& before = onScreen ? screenBefore : boardBefore;
    Form1->Kresli(x, y, target, (flags & 0x40) ? nullptr : &image, (flags & 0x20) ? nullptr : &mask);
    check(target.size() == before.size() && target.format() == before.format());
    check(unchangedOutside(before, target, x, y, image.width(), image.height()));
    // Only the sprite's rows can differ now: put them back in place. A fresh copy of the whole board at every
    // run cost most of the run's time (a new 1.3 MB block, every page of it faulted in).
    const qint64 top = std::clamp<qint64>(y, 0, target.height());
    const qint64 bottom = std::clamp<qint64>(qint64(y) + image.height(), 0, target.height());
    for (qint64 r = top; r < bottom; ++r)
        std::memcpy(target.scanLine(int(r)), before.constScanLine(int(r)), size_t(target.bytesPerLine()));
    return 0;
}
