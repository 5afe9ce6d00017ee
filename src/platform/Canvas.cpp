// Drawing surfaces: rows are copied directly; only text goes through a painter.
#include "platform/Canvas.h"

#include <QPainter>

#include "platform/Preload.h"
#include "platform/TextWatch.h"

#include <algorithm>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {

namespace {

#ifdef __linux__
struct Mapping {
    void* start;
    size_t length;
};

void unmap(void* info)
{
    const auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->start, mapping->length);
    delete mapping;
}

// The pixels of a large surface in memory of their own, every page of it made present in one go rather than one
// fault at a time, and given back to the system whole when the surface goes.
QImage mappedSurface(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return QImage();
    const size_t length = size_t(width) * size_t(height) * 4;
    void* start = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (start == MAP_FAILED)
        return QImage();
    // A child forked by a library (the D-Bus library forks a helper when there is no session bus) never needs
    // the game's pixels: left out of it, these pages are not made copy-on-write by the fork, and the game's next
    // drawing on them costs no fault.
    madvise(start, length, MADV_DONTFORK);
    auto* mapping = new Mapping{start, length};
    return QImage(static_cast<uchar*>(start), width, height, qsizetype(width) * 4, QImage::Format_RGB32, unmap, mapping);
}
#endif

} // namespace

QImage makeSurface(int width, int height)
{
    QImage surface;
    if (takePreloadedSurface(width, height, surface))
        return surface;
    return makeNewSurface(width, height);
}

QImage makeNewSurface(int width, int height)
{
    QImage surface;
#ifdef __linux__
    if (qint64(width) * height * 4 >= 256 * 1024)
        surface = mappedSurface(width, height);
#endif
    if (surface.isNull())
        surface = QImage(width, height, QImage::Format_RGB32);
    surface.fill(Qt::white);
    return surface;
}

void copyRect(QImage& target, const QImage& source, int left, int top, int right, int bottom)
{
    const int x0 = std::max({left, 0});
    const int y0 = std::max({top, 0});
    const int x1 = std::min({right, target.width(), source.width()});
    const int y1 = std::min({bottom, target.height(), source.height()});
    if (x0 >= x1 || y0 >= y1)
        return;
    if (source.format() == target.format() && source.depth() == 32) {
        for (int y = y0; y < y1; ++y)
            std::memcpy(target.scanLine(y) + 4 * x0, source.constScanLine(y) + 4 * x0, size_t(x1 - x0) * 4);
        return;
    }
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(x0, y0, x1 - x0, y1 - y0), source, QRect(x0, y0, x1 - x0, y1 - y0));
}

void drawPicture(QImage& target, int x, int y, const QImage& picture)
{
    if (picture.isNull())
        return;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + picture.width(), target.width());
    const int y1 = std::min(y + picture.height(), target.height());
    if (x0 >= x1 || y0 >= y1)
        return;
    if (picture.format() == QImage::Format_BGR888 && target.format() == QImage::Format_RGB32) {
        for (int ty = y0; ty < y1; ++ty) {
            const uchar* src = picture.constScanLine(ty - y) + 3 * (x0 - x);
            auto* dst = reinterpret_cast<QRgb*>(target.scanLine(ty)) + x0;
            for (int tx = x0; tx < x1; ++tx, src += 3)
                *dst++ = qRgb(src[2], src[1], src[0]);
        }
        return;
    }
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, y, picture);
}

void drawText(QImage& target, int x, int y, const QString& text, const QFont& font, const QColor& colour)
{
    QPainter painter(&target);
    painter.setFont(font);
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    painter.drawText(QRect(x, y, target.width() * 4, target.height() * 4), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     text);
    textWritten(target, x, y, text, font);
}

namespace {
TextWatcher& textWatcher()
{
    static TextWatcher watcher;
    return watcher;
}
} // namespace

void setTextWatcher(TextWatcher watcher) { textWatcher() = std::move(watcher); }

void textWritten(const QImage& target, int x, int y, const QString& text, const QFont& font)
{
    if (textWatcher())
        textWatcher()(target, x, y, text, font);
}

} // namespace platform
