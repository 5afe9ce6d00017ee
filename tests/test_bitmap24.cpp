// Reading and writing 24-bit Windows bitmaps: the right pixels or a clean failure, never garbage.
#include <QtTest>

#include <QBuffer>
#include <QTemporaryDir>

#include "platform/Bitmap24.h"

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A 3 x 2 picture whose every pixel is different, so a flipped or shifted row shows.
QImage pattern()
{
    QImage p = platform::makePicture24(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            p.setPixel(x, y, qRgb(10 * x + 1, 100 + y, 200 + x + y));
    return p;
}

void put32(QByteArray& b, int offset, qint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[offset + i] = char((quint32(v) >> (8 * i)) & 0xff);
}

} // namespace

class Bitmap24Test : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    // A written picture reads back pixel for pixel, in the file's blue-green-red order, rows top first.
    void roundTripKeepsEveryPixel()
    {
        const QString path = dir.filePath("p.bmp");
        QVERIFY(platform::saveBitmap24(path, pattern()));
        const QByteArray bytes = fileBytes(path);
        QCOMPARE(bytes.size(), 14 + 40 + 2 * 12); // rows padded to 4 bytes
        QCOMPARE(quint8(bytes[28]), quint8(24));
        // The bottom row comes first in the file: pixel (0, 1) is blue 201, green 101, red 1.
        QCOMPARE(quint8(bytes[54]), quint8(201));
        QCOMPARE(quint8(bytes[55]), quint8(101));
        QCOMPARE(quint8(bytes[56]), quint8(1));
        QImage read;
        QVERIFY(platform::loadBitmap24(path, read));
        QCOMPARE(read.format(), QImage::Format_BGR888);
        QCOMPARE(read.size(), QSize(3, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                QCOMPARE(read.pixel(x, y), pattern().pixel(x, y));
        QCOMPARE(read.constScanLine(0)[0], uchar(200)); // blue first in memory
    }

    // A top-down bitmap (negative height) reads the same picture.
    void topDownRowsReadTheSame()
    {
        const QString path = dir.filePath("p.bmp");
        QVERIFY(platform::saveBitmap24(path, pattern()));
        QByteArray bytes = fileBytes(path);
        put32(bytes, 22, -2);
        bytes.replace(54, 12, bytes.mid(66, 12) + bytes.mid(54, 12));
        QImage read;
        QVERIFY(platform::decodeBitmap24(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), read));
        QCOMPARE(read.pixel(2, 0), pattern().pixel(2, 0));
        QCOMPARE(read.pixel(0, 1), pattern().pixel(0, 1));
    }

    // Anything that is not a whole 24-bit bitmap fails and leaves an empty picture.
    void brokenFilesFail_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTemporaryDir tmp;
        const QString path = tmp.filePath("p.bmp");
        platform::saveBitmap24(path, pattern());
        const QByteArray good = fileBytes(path);

        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        pattern().save(&buffer, "PNG");

        QByteArray huge = good;
        put32(huge, 18, 100000);
        put32(huge, 22, 100000);
        QByteArray eightBit = good;
        eightBit[28] = 8;
        QByteArray thirtyTwo = good;
        thirtyTwo[28] = 32;
        QByteArray compressed = good;
        put32(compressed, 30, 1);
        QByteArray badOffset = good;
        put32(badOffset, 10, 0x7fffffff);
        QByteArray negativeWidth = good;
        put32(negativeWidth, 18, -3);

        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("PNG named .bmp") << png;
        QTest::newRow("truncated by one byte") << good.left(good.size() - 1);
        QTest::newRow("header only") << good.left(54);
        QTest::newRow("claims 100000 x 100000") << huge;
        QTest::newRow("8-bit") << eightBit;
        QTest::newRow("32-bit") << thirtyTwo;
        QTest::newRow("compressed") << compressed;
        QTest::newRow("pixels beyond the end") << badOffset;
        QTest::newRow("negative width") << negativeWidth;
        QTest::newRow("random bytes") << QByteArray("BM\x01\x02\x03garbage garbage garbage garbage garbage", 40);
    }
    void brokenFilesFail()
    {
        QFETCH(QByteArray, bytes);
        const QString path = dir.filePath("broken.bmp");
        writeBytes(path, bytes);
        QImage read = platform::makePicture24(5, 5);
        QVERIFY(!platform::loadBitmap24(path, read));
        QVERIFY(read.isNull());
        QCOMPARE(read.size(), QSize(0, 0));
    }

    // A picture up to 4096 pixels on a side reads; one pixel more, wide or tall, is refused as bigger than the
    // game could ever draw, with an empty picture.
    void sideLimitIs4096_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("4096 wide") << QSize(4096, 1) << true;
        QTest::newRow("4096 tall") << QSize(1, 4096) << true;
        QTest::newRow("4097 wide") << QSize(4097, 1) << false;
        QTest::newRow("4097 tall") << QSize(1, 4097) << false;
    }
    void sideLimitIs4096()
    {
        QFETCH(QSize, size);
        QFETCH(bool, read);
        const QString path = dir.filePath("large.bmp");
        QVERIFY(platform::saveBitmap24(path, platform::makePicture24(size.width(), size.height(), qRgb(1, 2, 3))));
        QImage picture;
        QCOMPARE(platform::loadBitmap24(path, picture), read);
        QCOMPARE(picture.size(), read ? size : QSize(0, 0));
    }

    // A missing file and a folder in the picture's place fail the same way.
    void missingOrFolderFails()
    {
        QImage read;
        QVERIFY(!platform::loadBitmap24(dir.filePath("nothing.bmp"), read));
        QDir(dir.path()).mkdir("folder.bmp");
        QVERIFY(!platform::loadBitmap24(dir.filePath("folder.bmp"), read));
        QVERIFY(read.isNull());
    }
};

QTEST_GUILESS_MAIN(Bitmap24Test)
#include "test_bitmap24.moc"
