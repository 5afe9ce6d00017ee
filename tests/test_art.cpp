// The rendered picture set: every file the game reads, in the form and sizes it needs, and the resources.
#include <QtTest>

#include <QFile>
#include <QTransform>

#include "platform/Bitmap24.h"
#include "platform/RawIcon.h"

namespace {

QString picturePath(const QString& name)
{
    return QStringLiteral(KVAKOVISKO_BUILD_DIR "/pictures/") + name;
}

QImage load(const QString& name)
{
    QImage picture;
    platform::loadBitmap24(picturePath(name), picture);
    return picture;
}

// The mean absolute difference, per channel, between two same-sized runs of 24-bit pixels.
double rowDifference(const uchar* a, const uchar* b, int pixels, int stepA, int stepB)
{
    double sum = 0;
    for (int i = 0; i < pixels; ++i)
        for (int k = 0; k < 3; ++k)
            sum += std::abs(int(a[i * stepA + k]) - int(b[i * stepB + k]));
    return sum / (3.0 * pixels);
}

} // namespace

class TestArt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spritesHaveTheirFilesAndSizes_data();
    void spritesHaveTheirFilesAndSizes();
    void plainPicturesLoad();
    void waterTilesWithoutSeam();
    void piecesFaceTheirDirection_data();
    void piecesFaceTheirDirection();
    void resourcesAreCompiledIn();
};

void TestArt::spritesHaveTheirFilesAndSizes_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("side");
    // The 1 x set, and the same at 2 x and 3 x beside it ("kolac@2x.bmp"), each as large as the factor says.
    for (int k = 1; k <= 3; ++k) {
        const auto at = [k](const QString& path) {
            return k == 1 ? path : path.left(path.size() - 4) + QStringLiteral("@%1x.bmp").arg(k);
        };
        const QString factor = QStringLiteral(" at %1x").arg(k);
        for (int d = 0; d < 4; ++d) {
            for (int f = 0; f < 2; ++f) {
                const QString tail = QStringLiteral("%1_%2.bmp").arg(d).arg(f);
                QTest::newRow(qPrintable("frog " + tail + factor)) << at("zaba/Zaba_" + tail) << at("zaba/ZabaM_" + tail) << 64 * k;
                QTest::newRow(qPrintable("fly " + tail + factor)) << at("mucha/Mucha_" + tail) << at("mucha/MuchaM_" + tail) << 64 * k;
            }
        }
        for (int s = 1; s <= 8; ++s)
            QTest::newRow(qPrintable(QStringLiteral("pad %1").arg(s) + factor))
                << at(QStringLiteral("list/List_%1.bmp").arg(s)) << at(QStringLiteral("list/ListM_%1.bmp").arg(s))
                << (64 - 6 * (s - 1)) * k;
        QTest::newRow(qPrintable("cake" + factor)) << at("kolac.bmp") << at("kolac_m.bmp") << 64 * k;
        QTest::newRow(qPrintable("heart" + factor)) << at("zivot.bmp") << at("zivot_m.bmp") << 64 * k;
        QTest::newRow(qPrintable("gold" + factor)) << at("zlato.bmp") << at("zlato_m.bmp") << 64 * k;
    }
}

void TestArt::spritesHaveTheirFilesAndSizes()
{
    // A sprite is a 24-bit image and a grey 24-bit mask of its size, showing a figure on a clear ground.
    QFETCH(QString, image);
    QFETCH(QString, mask);
    QFETCH(int, side);
    const QImage picture = load(image);
    const QImage cover = load(mask);
    QVERIFY2(!picture.isNull(), qPrintable(picturePath(image) + " is missing or not a 24-bit bitmap"));
    QVERIFY2(!cover.isNull(), qPrintable(picturePath(mask) + " is missing or not a 24-bit bitmap"));
    QCOMPARE(picture.size(), QSize(side, side));
    QCOMPARE(cover.size(), picture.size());
    int full = 0;
    int clear = 0;
    for (int y = 0; y < cover.height(); ++y) {
        const uchar* row = cover.constScanLine(y);
        for (int x = 0; x < cover.width(); ++x) {
            const uchar* p = row + 3 * x;
            if (p[0] != p[1] || p[1] != p[2])
                QFAIL(qPrintable(QStringLiteral("%1: pixel (%2, %3) is not grey").arg(mask).arg(x).arg(y)));
            full += p[0] == 255;
            clear += p[0] == 0;
        }
    }
    QVERIFY2(full > 0, "the figure covers no pixel fully");
    QVERIFY2(clear > 0, "the figure leaves no pixel clear: it would hide its whole square");
}

void TestArt::plainPicturesLoad()
{
    // The water tile is 128 x 128 so it fills the board without gaps; the blank picture just has to load.
    QCOMPARE(load("voda_velka.bmp").size(), QSize(128, 128));
    QCOMPARE(load("voda_velka@2x.bmp").size(), QSize(256, 256));
    QCOMPARE(load("voda_velka@3x.bmp").size(), QSize(384, 384));
    QVERIFY(!load("blank.bmp").isNull());
}

void TestArt::waterTilesWithoutSeam()
{
    // Where two water tiles meet, neighbouring pixels differ no more than neighbours inside a tile do.
    const QImage water = load("voda_velka.bmp");
    QCOMPARE(water.size(), QSize(128, 128));
    const int stride = int(water.bytesPerLine());
    double inside = 0;
    for (int x = 0; x + 1 < 128; ++x)
        inside += rowDifference(water.constBits() + 3 * x, water.constBits() + 3 * (x + 1), 128, stride, stride);
    for (int y = 0; y + 1 < 128; ++y)
        inside += rowDifference(water.constScanLine(y), water.constScanLine(y + 1), 128, 3, 3);
    inside /= 2 * 127;
    const double acrossColumns = rowDifference(water.constBits() + 3 * 127, water.constBits(), 128, stride, stride);
    const double acrossRows = rowDifference(water.constScanLine(127), water.constScanLine(0), 128, 3, 3);
    QVERIFY2(acrossColumns <= 2 * inside + 1, qPrintable(QStringLiteral("left/right seam %1 vs %2").arg(acrossColumns).arg(inside)));
    QVERIFY2(acrossRows <= 2 * inside + 1, qPrintable(QStringLiteral("top/bottom seam %1 vs %2").arg(acrossRows).arg(inside)));
}

void TestArt::piecesFaceTheirDirection_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("degrees");
    for (const char* piece : {"zaba/ZabaM_", "mucha/MuchaM_"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 down").arg(piece))) << piece << 1 << 180;
        QTest::newRow(qPrintable(QStringLiteral("%1 left").arg(piece))) << piece << 2 << 270;
        QTest::newRow(qPrintable(QStringLiteral("%1 right").arg(piece))) << piece << 3 << 90;
    }
}

void TestArt::piecesFaceTheirDirection()
{
    // Directions are 0 up, 1 down, 2 left, 3 right: each is the upward figure turned that way, in both frames.
    QFETCH(QString, piece);
    QFETCH(int, direction);
    QFETCH(int, degrees);
    for (int f = 0; f < 2; ++f) {
        const QImage up = load(piece + QStringLiteral("0_%1.bmp").arg(f));
        const QImage turned = load(piece + QStringLiteral("%1_%2.bmp").arg(direction).arg(f));
        QVERIFY(!up.isNull() && !turned.isNull());
        const QImage expected = up.transformed(QTransform().rotate(degrees)).convertToFormat(QImage::Format_BGR888);
        QCOMPARE(expected.size(), turned.size());
        double difference = 0;
        for (int y = 0; y < turned.height(); ++y)
            difference += rowDifference(expected.constScanLine(y), turned.constScanLine(y), turned.width(), 3, 3);
        difference /= turned.height();
        QVERIFY2(difference < 2.0, qPrintable(QStringLiteral("frame %1 differs by %2").arg(f).arg(difference)));
    }
}

void TestArt::resourcesAreCompiledIn()
{
    // The About picture and the icon travel inside the program, the About picture as a 300 x 179 24-bit bitmap.
    QFile about(QStringLiteral(":/about.bmp"));
    QVERIFY(about.open(QIODevice::ReadOnly));
    const QByteArray bytes = about.readAll();
    QImage decoded;
    QVERIFY(platform::decodeBitmap24(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(), decoded));
    QCOMPARE(decoded.size(), QSize(300, 179));
    QCOMPARE(QImage(QStringLiteral(":/about.bmp")).size(), QSize(300, 179));
    // And for screens at 2 x and 3 x.
    for (int k : {2, 3}) {
        QImage larger;
        QVERIFY(platform::loadBitmap24(QStringLiteral(":/about@%1x.bmp").arg(k), larger));
        QCOMPARE(larger.size(), QSize(300 * k, 179 * k));
    }
    // The window's icon as raw pixels, the same as the 64 x 64 icon installed for the desktop, transparency included.
    const QImage icon = platform::readRawIcon(QStringLiteral(":/icon.bgra"));
    QCOMPARE(icon.size(), QSize(64, 64));
    const QImage installed =
        QImage(QStringLiteral(KVAKOVISKO_BUILD_DIR "/icons/hicolor/64x64/apps/kvakovisko.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon, installed);
    QVERIFY(icon.pixelColor(0, 0).alpha() < 255);
    QVERIFY(icon.pixelColor(32, 32).alpha() == 255);
    // The 128-pixel one for a desktop at 2 x, the same as the installed 64 x 64 icon at 2 x.
    const QImage icon2x = platform::readRawIcon(QStringLiteral(":/icon@2x.bgra"));
    QCOMPARE(icon2x.size(), QSize(128, 128));
    const QImage installed2x =
        QImage(QStringLiteral(KVAKOVISKO_BUILD_DIR "/icons/hicolor/64x64@2/apps/kvakovisko.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon2x, installed2x);
    for (int size : {16, 24, 32, 48, 64, 128})
        QCOMPARE(QImage(QStringLiteral(KVAKOVISKO_BUILD_DIR "/icons/hicolor/%1x%1@2/apps/kvakovisko.png").arg(size)).size(),
                 QSize(2 * size, 2 * size));
}

QTEST_MAIN(TestArt)
#include "test_art.moc"
