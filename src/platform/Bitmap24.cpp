// A small reader and writer for uncompressed 24-bit Windows bitmaps, checked against the file's real size.
#include "platform/Bitmap24.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Preload.h"
#include "platform/RegularFile.h"

namespace platform {

namespace {

// Little-endian readers and writers: byte 0 is the lowest, as in every field of the bitmap
// headers.
quint32 le32(const unsigned char* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}
quint16 le16(const unsigned char* p) { return quint16(p[0] | (p[1] << 8)); }

void put32(unsigned char* p, quint32 v)
{
    p[0] = uchar(v);
    p[1] = uchar(v >> 8);
    p[2] = uchar(v >> 16);
    p[3] = uchar(v >> 24);
}
void put16(unsigned char* p, quint16 v)
{
    p[0] = uchar(v);
    p[1] = uchar(v >> 8);
}

} // namespace

bool decodeBitmap24(const unsigned char* data, qsizetype size, QImage& picture)
{
    picture = QImage();
    // 26 bytes is the 14-byte file header plus the 12-byte core header, the least either header
    // form needs; "BM" is the file signature.
    if (!data || size < 14 + 12 || data[0] != 'B' || data[1] != 'M')
        return false;
    // The pixel offset and the header size sit at fixed places before the header kind is known, so
    // they are read first.
    const quint32 pixelOffset = le32(data + 10);
    const quint32 headerSize = le32(data + 14);
    qint64 width = 0, height = 0;
    quint16 planes = 0, bits = 0;
    quint32 compression = 0;
    // The core header holds 16-bit sizes; height is read as signed so that a negative value still
    // means top-down.
    if (headerSize == 12) { // the old OS/2 core header
        width = le16(data + 18);
        height = qint16(le16(data + 20));
        planes = le16(data + 22);
        bits = le16(data + 24);
    } else if (headerSize >= 40 && headerSize <= 124) {
        if (size < 14 + 40)
            return false;
        width = qint32(le32(data + 18));
        height = qint32(le32(data + 22));
        planes = le16(data + 26);
        bits = le16(data + 28);
        compression = le32(data + 30);
    } else {
        return false;
    }
    if (planes != 1 || bits != 24 || compression != 0)
        return false;
    // A negative height means rows are stored top first: -10 gives 10 rows read in order.
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide)
        return false;
    // Pixels may neither start inside the headers nor start past the end of the data.
    if (pixelOffset < 14 + headerSize || pixelOffset > quint64(size))
        return false;
    // Each file row is padded to a multiple of 4 bytes: width 5 needs 15 bytes, (15 + 3) & ~3
    // gives 16.
    const qint64 stride = (width * 3 + 3) & ~qint64(3);
    // With both sides at most kMaxBitmapSide the product stays far inside qint64, so this check
    // cannot overflow.
    if (qint64(pixelOffset) + stride * height > size)
        return false; // truncated: refuse rather than show garbage
    // A valid header with no pixels counts as success, yet leaves the picture null.
    if (width == 0 || height == 0) {
        picture = QImage();
        return true;
    }
    QImage result(int(width), int(height), QImage::Format_BGR888);
    if (result.isNull())
        return false;
    for (qint64 r = 0; r < height; ++r) {
        // Bottom-up files store the last row first, so picture row r comes from file row height -
        // 1 - r.
        const qint64 fileRow = topDown ? r : height - 1 - r;
        const unsigned char* src = data + pixelOffset + fileRow * stride;
        unsigned char* dst = result.scanLine(int(r));
        // The file stores blue, green, red; Format_BGR888 keeps the same byte order in memory.
        std::memcpy(dst, src, size_t(width) * 3);
    }
    picture = std::move(result);
    return true;
}

bool loadBitmap24(const QString& path, QImage& picture)
{
    if (takePreloadedPicture(path, picture))
        return true;
    return readBitmap24File(path, picture);
}

bool readBitmap24File(const QString& path, QImage& picture)
{
    picture = QImage();
    // Header plus the largest picture accepted; a bigger file cannot be one of ours.
    const qint64 limit = 14 + 124 + qint64(kMaxBitmapSide) * ((kMaxBitmapSide * 3 + 3) & ~3) + 4096;
    QByteArray bytes;
    // Built-in resources go through QFile; the bytes read must match the reported size exactly.
    if (path.startsWith(QLatin1Char(':'))) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() <= 0 || file.size() > limit)
            return false;
        bytes = file.readAll();
        if (bytes.size() != file.size())
            return false;
    } else {
        // Not waiting for a writer of a named pipe, nor on a device: only a regular file is read.
        struct stat st;
        const int fd = openRegularFile(QFile::encodeName(path).constData(), O_RDONLY, 0, &st);
        if (fd < 0)
            return false;
        // The size comes from the stat of the opened descriptor, so an empty or oversized file is
        // refused before any buffer is allocated.
        const bool fits = st.st_size > 0 && st.st_size <= limit;
        if (fits) {
            bytes.resize(qsizetype(st.st_size));
            qsizetype done = 0;
            // read may return fewer bytes than asked, so it loops, retrying after a signal
            // interruption and stopping on error or end of file.
            while (done < bytes.size()) {
                const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                done += qsizetype(n);
            }
            // A short read (the file shrank meanwhile) empties the buffer so that the check below
            // refuses it.
            if (done != bytes.size())
                bytes.clear();
        }
        ::close(fd);
        if (!fits || bytes.isEmpty())
            return false;
    }
    return decodeBitmap24(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(), picture);
}

bool saveBitmap24(const QString& path, const QImage& source)
{
    // Any other format is converted first, so rows can be copied byte for byte in the file's blue,
    // green, red order.
    const QImage picture = source.format() == QImage::Format_BGR888 ? source
                                                                     : source.convertToFormat(QImage::Format_BGR888);
    const int width = picture.width();
    const int height = picture.height();
    const int stride = (width * 3 + 3) & ~3;
    const quint32 pixelBytes = quint32(stride) * quint32(height);
    // 54 bytes of headers (file header and 40-byte info header); the zero fill leaves compression,
    // palette fields and row padding at 0.
    QByteArray bytes(14 + 40 + int(pixelBytes), '\0');
    auto* p = reinterpret_cast<unsigned char*>(bytes.data());
    p[0] = 'B';
    p[1] = 'M';
    put32(p + 2, quint32(bytes.size()));
    put32(p + 10, 14 + 40);
    put32(p + 14, 40);
    put32(p + 18, quint32(width));
    // A positive height declares the rows bottom-up, which is why the copy below reverses them.
    put32(p + 22, quint32(height));
    put16(p + 26, 1);
    put16(p + 28, 24);
    put32(p + 34, pixelBytes);
    put32(p + 38, 2835); // 72 dots per inch
    put32(p + 42, 2835);
    for (int r = 0; r < height; ++r)
        std::memcpy(p + 54 + qsizetype(height - 1 - r) * stride, picture.constScanLine(r), size_t(width) * 3);
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // write leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

QImage makePicture24(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_BGR888);
    // Written byte by byte: QImage::fill stores this format's bytes in the wrong order on some Qt versions.
    for (int y = 0; y < picture.height(); ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x, row += 3) {
            // Each pixel is stored blue, green, red, the byte order of Format_BGR888.
            row[0] = uchar(qBlue(colour));
            row[1] = uchar(qGreen(colour));
            row[2] = uchar(qRed(colour));
        }
    }
    return picture;
}

} // namespace platform
