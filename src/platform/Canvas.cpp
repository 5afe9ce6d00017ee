// Drawing surfaces: rows are copied directly; only text goes through a painter.
#include "platform/Canvas.h"

#include <QPainter>

#include "platform/Preload.h"
#include "platform/TextWatch.h"
#include "platform/Scale.h"

#include <algorithm>
#include <cstdint>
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

// Memory in pieces of 2 MiB, where the system offers them (transparent huge pages): one fault makes a whole
// piece present instead of 512 faults of 4 KiB.
constexpr size_t kHugePage = size_t(2) << 20;

// Room for `length` bytes starting on a 2 MiB boundary, those whole pieces asked for as huge pages and every page
// of it made present; the rest of the room is given back at once. Null when the system has no room.
void* hugePageMapping(size_t length)
{
    const size_t room = length + kHugePage;
    void* mapped = mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    auto* base = static_cast<char*>(mapped);
    char* start = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(base) + kHugePage - 1) & ~(kHugePage - 1));
    const size_t head = size_t(start - base), tail = room - head - length;
    if (head)
        munmap(base, head);
    if (tail)
        munmap(start + length, tail);
    madvise(start, length / kHugePage * kHugePage, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    // Before Linux 5.14 this is refused, and the pages come at their first write instead, as anywhere else.
    madvise(start, length, MADV_POPULATE_WRITE);
#endif
    return start;
}

// The pixels of a large surface in memory of their own, every page of it made present in one go rather than one
// fault at a time, and given back to the system whole when the surface goes. A surface of 2 MiB or more (at a
// desktop scale of 1.5 and above) sits in huge pages: on a virtual machine a fault costs microseconds, and at 2 x
// the two board-sized surfaces took three times as long to make in 4 KiB pages.
QImage mappedSurface(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return QImage();
    const size_t pageSize = 4096;
    const size_t length = (size_t(width) * size_t(height) * 4 + pageSize - 1) / pageSize * pageSize;
    void* start = nullptr;
    if (length >= kHugePage) {
        start = hugePageMapping(length);
    } else {
        start = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (start == MAP_FAILED)
            start = nullptr;
    }
    if (!start)
        return QImage();
    // A child forked by a library (the D-Bus library forks a helper when there is no session bus) never needs
    // the game's pixels: left out of it, these pages are not made copy-on-write by the fork, and the game's next
    // drawing on them costs no fault.
    madvise(start, length, MADV_DONTFORK);
    auto* mapping = new Mapping{start, length};
    return QImage(static_cast<uchar*>(start), width, height, qsizetype(width) * 4, QImage::Format_RGB32, unmap, mapping);
}
#endif

// The same pixels as `surface`, drawn on in physical coordinates: a painter on it is not scaled by the ratio.
QImage physicalView(QImage& surface)
{
    return QImage(surface.bits(), surface.width(), surface.height(), surface.bytesPerLine(), surface.format());
}

} // namespace

QImage makeSurface(int width, int height, qreal ratio)
{
    QImage surface;
    if (takePreloadedSurface(int(toPhysical(width, ratio)), int(toPhysical(height, ratio)), surface)) {
        if (ratio != 1.0)
            surface.setDevicePixelRatio(ratio);
        return surface;
    }
    return makeNewSurface(width, height, ratio);
}

QImage makeNewSurface(int logicalWidth, int logicalHeight, qreal ratio)
{
    const int width = int(toPhysical(logicalWidth, ratio)), height = int(toPhysical(logicalHeight, ratio));
    QImage surface;
#ifdef __linux__
    if (qint64(width) * height * 4 >= 256 * 1024)
        surface = mappedSurface(width, height);
#endif
    if (surface.isNull())
        surface = QImage(width, height, QImage::Format_RGB32);
    surface.fill(Qt::white);
    if (ratio != 1.0)
        surface.setDevicePixelRatio(ratio);
    return surface;
}

void copyRect(QImage& target, const QImage& source, int logicalLeft, int logicalTop, int logicalRight, int logicalBottom)
{
    const qreal ratio = target.devicePixelRatio();
    const QRect rect = physicalRect(QRect(QPoint(logicalLeft, logicalTop), QPoint(logicalRight - 1, logicalBottom - 1)), ratio);
    const int left = rect.left(), top = rect.top(), right = rect.right() + 1, bottom = rect.bottom() + 1;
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
    QImage pixels = physicalView(target);
    QImage sourcePixels = source;
    sourcePixels.setDevicePixelRatio(1.0);
    QPainter painter(&pixels);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(x0, y0, x1 - x0, y1 - y0), sourcePixels, QRect(x0, y0, x1 - x0, y1 - y0));
}

void drawPicture(QImage& target, int logicalX, int logicalY, const QImage& picture)
{
    if (picture.isNull())
        return;
    const int x = int(toPhysical(logicalX, target.devicePixelRatio())), y = int(toPhysical(logicalY, target.devicePixelRatio()));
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
    QImage pixels = physicalView(target);
    QImage picturePixels = picture;
    picturePixels.setDevicePixelRatio(1.0);
    QPainter painter(&pixels);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, y, picturePixels);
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
