// Fuzz target: the 24-bit bitmap reader takes any bytes, from memory or from a file, and either refuses them
// with an empty picture or gives a picture whose every row lies inside the bytes it was given.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "platform/Bitmap24.h"

namespace {

// The same bytes read through the file must give the same answer as read from memory.
QString scratchFile()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("picture.bmp"));
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QImage picture;
    const bool read = platform::decodeBitmap24(data, qsizetype(size), picture);
    if (read) {
        check(picture.isNull() || picture.format() == QImage::Format_BGR888);
        check(picture.width() <= platform::kMaxBitmapSide && picture.height() <= platform::kMaxBitmapSide);
        // Touch every byte, so a row reaching outside the picture would show under the sanitizer.
        volatile unsigned sink = 0;
        for (int y = 0; y < picture.height(); ++y) {
            const uchar* row = picture.constScanLine(y);
            for (int x = 0; x < picture.width() * 3; ++x)
                sink = sink + row[x];
        }
    } else {
        check(picture.isNull());
    }

    QFile file(scratchFile());
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    file.close();
    QImage loaded;
    check(platform::loadBitmap24(scratchFile(), loaded) == read);
    check(loaded == picture);
    return 0;
}
