// Reading ahead at start-up: what a second thread prepared is handed out once each, exactly as it would have been
// made or read; anything it has not got is made or read as always, and after start-up everything comes from the
// disk again.
#include <QtTest>

#include <QDir>

#include "platform/Application.h"
#include "platform/Bitmap24.h"
#include "platform/Canvas.h"
#include "platform/Preload.h"
#include "support/TestSupport.h"

namespace {

bool allWhite(const QImage& surface)
{
    for (int y = 0; y < surface.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
        for (int x = 0; x < surface.width(); ++x)
            if (row[x] != 0xffffffffu)
                return false;
    }
    return true;
}

void writePicture(const QString& name, QRgb colour)
{
    QVERIFY(platform::saveBitmap24(name, platform::makePicture24(8, 6, colour)));
}

QRgb colourOf(const QImage& picture) { return picture.isNull() ? 0 : picture.pixel(0, 0); }

} // namespace

class PreloadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each surface made ahead goes to one caller only, white; more than were made, or another size, are made anew.
    void surfacesHandedOutOnce()
    {
        platform::Preload preload({}, 2, 40, 30);
        QImage first = platform::makeSurface(40, 30);
        QImage second = platform::makeSurface(40, 30);
        QImage third = platform::makeSurface(40, 30);
        const QImage other = platform::makeSurface(30, 40);
        for (const QImage* surface : {&first, &second, &third}) {
            QCOMPARE(surface->size(), QSize(40, 30));
            QCOMPARE(surface->format(), QImage::Format_RGB32);
            QVERIFY(allWhite(*surface));
        }
        QCOMPARE(other.size(), QSize(30, 40));
        QVERIFY(allWhite(other));
        QVERIFY(first.constBits() != second.constBits());
        QVERIFY(second.constBits() != third.constBits());
        first.fill(qRgb(0, 0, 128));
        QVERIFY(allWhite(second));
        QVERIFY(allWhite(third));
    }

    // A picture read ahead is the file's picture, handed out once; a file that could not be read is read again
    // when it is asked for (it may be there by then), one not on the list is read when asked for, and after
    // start-up every read goes to the disk.
    void picturesHandedOutOnce()
    {
        testing_support::GameFixture folder(false, false); // a working folder of its own, without pictures
        writePicture(QStringLiteral("a.bmp"), qRgb(200, 0, 0));
        writePicture(QStringLiteral("b.bmp"), qRgb(0, 200, 0));
        writePicture(QStringLiteral("later.bmp"), qRgb(0, 0, 200));
        QVERIFY(QDir().mkdir(QStringLiteral("folder.bmp")));
        platform::Preload preload({QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("missing.bmp"),
                                   QStringLiteral("folder.bmp")},
                                  0, 0, 0);
        QImage picture;
        QVERIFY(platform::loadBitmap24(QStringLiteral("a.bmp"), picture));
        QCOMPARE(picture.format(), QImage::Format_BGR888);
        QCOMPARE(picture.size(), QSize(8, 6));
        QCOMPARE(colourOf(picture), qRgb(200, 0, 0));

        // Asked for again: read from the file as it is now.
        writePicture(QStringLiteral("a.bmp"), qRgb(0, 0, 200));
        QVERIFY(platform::loadBitmap24(QStringLiteral("a.bmp"), picture));
        QCOMPARE(colourOf(picture), qRgb(0, 0, 200));

        // Failures are the reader's own, and not kept: the file is looked at again.
        QVERIFY(!platform::loadBitmap24(QStringLiteral("folder.bmp"), picture));
        QVERIFY(picture.isNull());
        picture = platform::makePicture24(3, 3);
        QVERIFY(!platform::loadBitmap24(QStringLiteral("missing.bmp"), picture));
        QVERIFY(picture.isNull());
        writePicture(QStringLiteral("missing.bmp"), qRgb(10, 20, 30));
        QVERIFY(platform::loadBitmap24(QStringLiteral("missing.bmp"), picture));
        QCOMPARE(colourOf(picture), qRgb(10, 20, 30));

        QVERIFY(platform::loadBitmap24(QStringLiteral("later.bmp"), picture));
        QCOMPARE(colourOf(picture), qRgb(0, 0, 200));

        // Start-up over: what was read ahead and never taken is gone.
        preload.finish();
        writePicture(QStringLiteral("b.bmp"), qRgb(0, 0, 200));
        QVERIFY(platform::loadBitmap24(QStringLiteral("b.bmp"), picture));
        QCOMPARE(colourOf(picture), qRgb(0, 0, 200));
    }
};

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    PreloadTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_preload.moc"
