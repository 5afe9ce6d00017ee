// The board at the screen's scale: run by ctest at the ratios 1, 1.25, 1.5, 1.75, 2 and 3 (QT_SCALE_FACTOR, which
// the offscreen platform honours). What is looked at is what the window shows: the board control's own painting.
#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <cmath>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "app/Unit1.h"
#include "board/Board.h"
#include "game/List.h"
#include "game/Mucha.h"
#include "game/Zaba.h"
#include "help/About.h"
#include "platform/Application.h"
#include "platform/Bitmap24.h"
#include "platform/Canvas.h"
#include "platform/Preload.h"
#include "platform/Scale.h"
#include "support/GameBoard.h"
#include "support/TestSupport.h"

using testing_support::GameFixture;

namespace {

qreal ratio() { return Form1 ? Form1->Plocha->devicePixelRatioF() : qApp->devicePixelRatio(); }
int phys(qint64 logical) { return int(platform::toPhysical(logical, ratio())); }

// What the board control shows in the window, pixel by pixel, at the window's ratio.
QImage shown()
{
    return Form1->Plocha->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The rendered picture set of the build, 1 x and larger, in place of the test's plain one.
void useRealPictures()
{
    const QString from = QStringLiteral(KVAKOVISKO_BUILD_DIR "/pictures");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QStringLiteral("pictures/") + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        QVERIFY(QFile::copy(source, target));
    }
}

// Pairs of neighbouring columns (or rows) of `image` that are exact copies of each other.
int copiedNeighbours(const QImage& image, bool columns)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int copies = 0;
    const int lines = columns ? rgb.width() : rgb.height();
    const int length = columns ? rgb.height() : rgb.width();
    for (int a = 0; a + 1 < lines; ++a) {
        bool same = true;
        for (int i = 0; i < length && same; ++i)
            same = columns ? rgb.pixel(a, i) == rgb.pixel(a + 1, i) : rgb.pixel(i, a) == rgb.pixel(i, a + 1);
        copies += same;
    }
    return copies;
}

// A picture whose every pixel differs from its neighbours, and a mask covering all of it.
QImage patterned(int side)
{
    QImage picture = platform::makePicture24(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture.setPixel(x, y, qRgb((7 * x + 3 * y) % 256, (5 * y + 11 * x) % 256, (x * y + 1) % 256));
    return picture;
}

} // namespace

class ScaleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The water, the board and the screen are made at the window's ratio, and the window shows the screen's pixels
    // one to one.
    void surfacesAtTheWindowsRatio()
    {
        GameFixture f;
        const qreal expected = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
        QCOMPARE(ratio(), expected);
        Form1->NovahraClick();
        const QSize physical(phys(576), phys(576));
        for (const QImage* surface : {WaterBuffer, BoardBuffer, &Form1->Plocha->Picture()}) {
            QCOMPARE(surface->size(), physical);
            QCOMPARE(surface->devicePixelRatio(), expected);
        }
        QCOMPARE(shown(), Form1->Plocha->Picture().convertToFormat(QImage::Format_RGB32));
    }

    // A sprite drawn at logical (x, y) lands with its pixels at (x, y) × ratio, rounded; a repaint of its logical
    // rectangle takes all of it away and nothing more, so no crack or leftover column shows around it.
    void spriteLandsOnItsScaledPlace_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("side");
        QTest::newRow("a cell") << 192 << 320 << 64;
        QTest::newRow("half a step on") << 224 << 288 << 64;
        QTest::newRow("stage 2 pad") << 64 + 3 << 64 + 3 << 58;
        QTest::newRow("stage 8 pad") << 448 + 21 << 21 << 22;
        QTest::newRow("odd place") << 131 << 77 << 45;
        QTest::newRow("over the top-left edge") << -13 << -7 << 64;
        QTest::newRow("over the bottom-right edge") << 540 << 551 << 64;
    }
    void spriteLandsOnItsScaledPlace()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, side);
        GameFixture f;
        Form1->NovahraClick();
        const QImage before = Form1->Plocha->Picture().copy();
        // The picture as the sprite set holds it at this ratio.
        const QImage picture = platform::pictureAtRatio(QStringLiteral("none.bmp"), patterned(side), ratio());
        const QImage mask = platform::makePicture24(picture.width(), picture.height(), qRgb(255, 255, 255));
        Form1->Kresli(x, y, Form1->Plocha->Picture(), &picture, &mask);
        const QImage screen = shown();
        // Where side × ratio is not whole, the picture may end a pixel short of its rectangle's far edge; never beyond.
        const QRect repaint = platform::physicalRect(QRect(x, y, side, side), ratio());
        const QRect drawn = QRect(QPoint(phys(x), phys(y)), picture.size()) & repaint;
        QVERIFY(drawn.width() >= repaint.width() - 1 && drawn.height() >= repaint.height() - 1);
        const QRect footprint = drawn & screen.rect();
        int wrong = 0, outside = 0;
        for (int py = 0; py < screen.height(); ++py)
            for (int px = 0; px < screen.width(); ++px) {
                const QRgb now = screen.pixel(px, py);
                if (footprint.contains(px, py))
                    wrong += now != (picture.pixel(px - phys(x), py - phys(y)) | 0xff000000u);
                else
                    outside += now != (before.pixel(px, py) | 0xff000000u);
            }
        QCOMPARE(wrong, 0);
        QCOMPARE(outside, 0);
        Form1->PlochaRepaint(QRect(x, y, side, side));
        const QImage repainted = shown();
        const QImage board = BoardBuffer->convertToFormat(QImage::Format_RGB32);
        wrong = 0;
        for (int py = 0; py < repainted.height(); ++py)
            for (int px = 0; px < repainted.width(); ++px)
                wrong += repainted.pixel(px, py) != (repaint.contains(px, py) ? board.pixel(px, py) : before.pixel(px, py) | 0xff000000u);
        QCOMPARE(wrong, 0);
    }

    // Sprites drawn on every cell, and on every half step between cells, cover the board with no crack between them.
    void cellsAndHalfStepsTileWithoutCracks_data()
    {
        QTest::addColumn<int>("offset");
        QTest::newRow("cells") << 0;
        QTest::newRow("half steps") << 32;
    }
    void cellsAndHalfStepsTileWithoutCracks()
    {
        QFETCH(int, offset);
        GameFixture f;
        const QRgb colour = qRgb(1, 254, 3);
        const QImage picture = platform::pictureAtRatio(QStringLiteral("none.bmp"), platform::makePicture24(64, 64, colour), ratio());
        const QImage mask = platform::makePicture24(picture.width(), picture.height(), qRgb(255, 255, 255));
        for (int x = offset - 64; x < 576; x += 64)
            for (int y = offset - 64; y < 576; y += 64)
                Form1->Kresli(x, y, Form1->Plocha->Picture(), &picture, &mask);
        const QImage screen = shown();
        int uncovered = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                uncovered += screen.pixel(x, y) != (colour | 0xff000000u);
        QCOMPARE(uncovered, 0);
    }

    // Drawn from the pictures made for the ratio, the board has no neighbouring columns or rows that copy each
    // other beyond those of the same board drawn at 1 x from the 1 x pictures.
    void noCopiedColumnsOrRows()
    {
        GameFixture f(true, false);
        useRealPictures();
        f.createWindows();
        f.fallback = [](int n) { return n == 7 ? 3 : 0; };
        Form1->NovahraClick();
        for (int i = 0; i < 81; ++i)
            Listy[i]->Stage = std::int8_t(1 + i % 8);
        VykresliAll();
        // The same board at 1 x, from the 1 x files.
        QImage reference = platform::makeNewSurface(576, 576);
        QImage water;
        QVERIFY(platform::loadBitmap24(QStringLiteral("pictures/voda_velka.bmp"), water));
        for (int x = 0; x <= 512; x += 128)
            for (int y = 0; y <= 512; y += 128)
                platform::drawPicture(reference, x, y, water);
        for (int i = 0; i < 81; ++i) {
            const int s = Listy[i]->Stage;
            QImage image, mask;
            QVERIFY(platform::loadBitmap24(QStringLiteral("pictures/list/List_%1.bmp").arg(s), image));
            QVERIFY(platform::loadBitmap24(QStringLiteral("pictures/list/ListM_%1.bmp").arg(s), mask));
            Form1->Kresli(Listy[i]->X + 3 * (s - 1), Listy[i]->Y + 3 * (s - 1), reference, &image, &mask);
        }
        QImage gold, goldMask;
        QVERIFY(platform::loadBitmap24(QStringLiteral("pictures/zlato.bmp"), gold));
        QVERIFY(platform::loadBitmap24(QStringLiteral("pictures/zlato_m.bmp"), goldMask));
        Form1->Kresli(512, 0, reference, &gold, &goldMask);
        Form1->PlochaRepaint(QRect(0, 0, 576, 576));
        const QImage screen = shown();
        for (bool columns : {true, false}) {
            const int atOne = copiedNeighbours(reference, columns);
            const int atRatio = copiedNeighbours(screen, columns);
            QVERIFY2(atRatio <= atOne, qPrintable(QStringLiteral("%1 copied %2 at ratio %3, %4 at 1 x")
                                                      .arg(columns ? "columns" : "rows")
                                                      .arg(atRatio)
                                                      .arg(ratio())
                                                      .arg(atOne)));
        }
    }

    // The captions' glyphs are drawn at the physical resolution: their edges fall also on the pixels between the
    // places of logical pixels, where a caption drawn at 1 x and blown up has none.
    void captionEdgesAtPhysicalResolution_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("intro") << "intro";
        QTest::newRow("pause") << "pause";
        QTest::newRow("game over") << "game over";
    }
    void captionEdgesAtPhysicalResolution()
    {
        QFETCH(QString, caption);
        GameFixture f;
        if (ratio() == 1.0)
            QSKIP("at ratio 1 every pixel is a logical one");
        if (caption != "intro") {
            Form1->NovahraClick();
            if (caption == "pause")
                Form1->PauzaClick();
            else
                Form1->DrawGameOverCaption();
        }
        const QImage screen = shown();
        QImage under = Form1->Plocha->Picture().copy();
        platform::copyRect(under, caption == "intro" ? *WaterBuffer : *BoardBuffer, 0, 0, 576, 576);
        under = under.convertToFormat(QImage::Format_RGB32);
        // Physical columns that are the place of some logical column.
        std::vector<bool> logicalPlace(size_t(screen.width()) + 1, false);
        for (int k = 0; k <= 576; ++k)
            if (phys(k) <= screen.width())
                logicalPlace[size_t(phys(k))] = true;
        int between = 0, onPlaces = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 1; x < screen.width(); ++x) {
                const bool painted = screen.pixel(x, y) != under.pixel(x, y);
                const bool paintedBefore = screen.pixel(x - 1, y) != under.pixel(x - 1, y);
                if (painted != paintedBefore)
                    (logicalPlace[size_t(x)] ? onPlaces : between) += 1;
            }
        QVERIFY2(onPlaces > 100, qPrintable(QString::number(onPlaces)));
        // Between the places lie 1 - 1 / ratio of all columns; crisp edges fall there about as often.
        const double share = double(between) / double(between + onPlaces);
        QVERIFY2(share > 0.5 * (1.0 - 1.0 / ratio()), qPrintable(QStringLiteral("%1 of the edges between").arg(share)));
    }

    // A larger picture that is there and sound is drawn; one that is missing, broken or not a picture at all gives
    // way, without a word, to the 1 x picture scaled. Its mask follows it the same way.
    void largerPicturesAndTheirFallback_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("used");
        QTest::newRow("sound") << "sound" << true;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("empty") << "empty" << false;
        QTest::newRow("truncated") << "truncated" << false;
        QTest::newRow("not a bitmap") << "text" << false;
        QTest::newRow("wrong size") << "wrong size" << false;
        QTest::newRow("huge header") << "huge" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("named pipe") << "pipe" << false;
        QTest::newRow("device") << "device" << false;
        QTest::newRow("link to a sound one") << "link" << true;
        QTest::newRow("dangling link") << "dangling link" << false;
        QTest::newRow("unreadable") << "unreadable" << false;
    }
    void largerPicturesAndTheirFallback()
    {
        QFETCH(QString, kind);
        QFETCH(bool, used);
        GameFixture f(true, false);
        // At ratio 1 the 2 x files are there too, and never read.
        const int factor = std::max(2, platform::pictureFactor(ratio()));
        const QString image = QStringLiteral("pictures/zaba/Zaba_0_0.bmp");
        const QString mask = QStringLiteral("pictures/zaba/ZabaM_0_0.bmp");
        const QRgb larger = qRgb(10, 200, 90);
        const QImage baseMask = [&] {
            QImage m;
            platform::loadBitmap24(mask, m);
            return m;
        }();
        for (const QString& path : {image, mask}) {
            const QString target = platform::largerPicturePath(path, factor);
            const int side = 64 * factor;
            const QImage sound = path == image ? platform::makePicture24(side, side, larger)
                                               : platform::makePicture24(side, side, qRgb(255, 255, 255));
            QFile::remove(target);
            if (kind == "sound") {
                QVERIFY(platform::saveBitmap24(target, sound));
            } else if (kind == "empty" || kind == "text" || kind == "truncated") {
                QByteArray bytes = kind == "text" ? QByteArray("not a picture\n") : QByteArray();
                if (kind == "truncated") {
                    QVERIFY(platform::saveBitmap24(target + ".whole", sound));
                    QFile whole(target + ".whole");
                    QVERIFY(whole.open(QIODevice::ReadOnly));
                    bytes = whole.readAll().left(1000);
                }
                QFile file(target);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(bytes);
            } else if (kind == "wrong size") {
                QVERIFY(platform::saveBitmap24(target, platform::makePicture24(side - 1, side, larger)));
            } else if (kind == "huge") {
                QVERIFY(platform::saveBitmap24(target, platform::makePicture24(4, 4, larger)));
                QFile file(target);
                QVERIFY(file.open(QIODevice::ReadWrite));
                file.seek(18);
                file.write(QByteArray::fromHex("60ea000060ea0000")); // 60000 x 60000
            } else if (kind == "folder") {
                QVERIFY(QDir().mkpath(target));
            } else if (kind == "pipe") {
                QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
            } else if (kind == "device") {
                QVERIFY(QFile::link(QStringLiteral("/dev/zero"), target));
            } else if (kind == "link") {
                QVERIFY(platform::saveBitmap24(target + ".real", sound));
                QVERIFY(QFile::link(QFileInfo(target + ".real").absoluteFilePath(), target));
            } else if (kind == "dangling link") {
                QVERIFY(QFile::link(QFileInfo(target + ".gone").absoluteFilePath(), target));
            } else if (kind == "unreadable") {
                QVERIFY(platform::saveBitmap24(target, sound));
                QVERIFY(QFile::setPermissions(target, {}));
            }
        }
        std::optional<testing_support::FilePermissionsHold> hold;
        if (kind == "unreadable") {
            hold.emplace();
            if (!hold->active())
                QSKIP("the superuser's right to read any file could not be set aside");
            QVERIFY(!QFile(platform::largerPicturePath(image, factor)).open(QIODevice::ReadOnly));
        }
        f.createWindows();
        QCOMPARE(f.dialogs.messages, QStringList());
        const QSize physical(phys(64), phys(64));
        QCOMPARE(ZabaImages[0][0]->size(), physical);
        QCOMPARE(ZabaMasks[0][0]->size(), physical);
        const bool larger_drawn = used && ratio() != 1.0;
        const QPoint centre(physical.width() / 2, physical.height() / 2);
        QCOMPARE(ZabaImages[0][0]->pixel(centre) | 0xff000000u,
                 larger_drawn ? larger : testing_support::TestColours::frog());
        // The mask: the larger one covers everything; the 1 x one leaves the corner clear.
        QCOMPARE(qBlue(ZabaMasks[0][0]->pixel(0, 0)), larger_drawn ? 255 : qBlue(baseMask.pixel(0, 0)));
        // The rest of the set, which has no larger pictures here, is the 1 x set scaled.
        QCOMPARE(ZabaImages[1][0]->size(), physical);
        QCOMPARE(ZabaImages[1][0]->pixel(centre) | 0xff000000u, testing_support::TestColours::frog());
    }

    // Moved to a screen of another scale, the game goes on where it was: the surfaces are made again at the new
    // ratio, and the pads, the pieces and the pause caption are drawn again on them.
    void ratioChangeKeepsTheGame()
    {
        GameFixture f;
        f.fallback = [](int n) { return n == 7 ? 4 : 0; };
        Form1->NovahraClick();
        testing_support::placeFrog(testing_support::padIndex(2, 3));
        Zaba->PridajBody(7);
        Form1->PauzaClick();
        const std::vector<int> stages = [] {
            std::vector<int> s;
            for (TList* pad : Listy)
                s.push_back(pad->Stage);
            return s;
        }();
        const int score = Zaba->Score;
        const QPoint frog(Zaba->X, Zaba->Y);
        const qreal before = ratio();
        const qreal after = before == 2.0 ? 1.5 : 2.0;
        const qreal factorBefore = QHighDpiScaling::factor(Form1->screen());
        QHighDpiScaling::setGlobalFactor(after / before * factorBefore);
        QEvent screenChanged(QEvent::ScreenChangeInternal);
        QCoreApplication::sendEvent(Form1, &screenChanged);
        QCoreApplication::processEvents();
        const qreal now = ratio();
        QHighDpiScaling::setGlobalFactor(factorBefore);
        QCOMPARE(now, after);
        QCOMPARE(Form1->Mierka(), after);
        for (const QImage* surface : {WaterBuffer, BoardBuffer, &Form1->Plocha->Picture()})
            QCOMPARE(surface->size(), QSize(int(576 * after), int(576 * after)));
        QCOMPARE(Zaba->Score, score);
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), frog);
        QVERIFY(Form1->Pauza->Checked());
        for (int i = 0; i < 81; ++i)
            QCOMPARE(int(Listy[i]->Stage), stages[size_t(i)]);
        const QImage& screen = Form1->Plocha->Picture();
        // The frog at its place, scaled; the pause caption's gold over the board.
        const QPoint centre = platform::physicalRect(QRect(frog + QPoint(32, 32), QSize(1, 1)), after).topLeft();
        QCOMPARE(screen.pixel(centre) | 0xff000000u, testing_support::TestColours::frog());
        bool gold = false;
        const QRect area = platform::physicalRect(QRect(130, 130, 420, 100), after);
        for (int y = area.top(); y <= area.bottom() && !gold; ++y)
            for (int x = area.left(); x <= area.right() && !gold; ++x)
                gold = (screen.pixel(x, y) | 0xff000000u) == qRgb(255, 216, 4);
        QVERIFY(gold);
        // Resumed, the game plays on at the new ratio.
        Form1->PauzaClick();
        testing_support::tick();
        QVERIFY(GameRunning);
    }

    // Start-up reads ahead for the ratio QT_SCALE_FACTOR asks for: the larger pictures, and surfaces of the
    // physical size, which the board takes with their ratio set.
    void startupReadsAheadForTheExpectedRatio()
    {
        const qreal expected = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
        QCOMPARE(platform::expectedRatio(), expected);
        GameFixture f(true, false);
        const int factor = std::max(2, platform::pictureFactor(expected));
        const QString larger = platform::largerPicturePath(QStringLiteral("pictures/zaba/Zaba_0_0.bmp"), factor);
        QCOMPARE(StartupPictureFiles(expected).contains(larger), expected != 1.0);
        if (expected != 1.0)
            QVERIFY(platform::saveBitmap24(larger, platform::makePicture24(64 * factor, 64 * factor, qRgb(10, 200, 90))));
        const int side = int(platform::toPhysical(576, expected));
        std::optional<platform::Preload> preload;
        preload.emplace(StartupPictureFiles(expected), 2, side, side);
        preload->waitForFonts();
        // Taking one picture waits for all of them to be read; then only the copy read ahead holds the larger one.
        QImage water;
        QVERIFY(platform::loadBitmap24(QStringLiteral("pictures/voda_velka.bmp"), water));
        QFile::remove(larger);
        f.createWindows();
        preload->finish();
        for (const QImage* surface : {WaterBuffer, &Form1->Plocha->Picture()}) {
            QCOMPARE(surface->size(), QSize(side, side));
            QCOMPARE(surface->devicePixelRatio(), expected);
        }
        QCOMPARE(ZabaImages[0][0]->pixel(32, 32) | 0xff000000u,
                 expected == 1.0 ? testing_support::TestColours::frog() : qRgb(10, 200, 90));
        QCOMPARE(f.dialogs.messages, QStringList());
    }

    // The scale start-up reads ahead for is QT_SCALE_FACTOR only when it is a usable number; anything else is 1.
    void expectedRatioFromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("set");
        QTest::addColumn<qreal>("expected");
        QTest::newRow("unset") << QByteArray() << false << 1.0;
        QTest::newRow("whole") << QByteArray("2") << true << 2.0;
        QTest::newRow("fractional") << QByteArray("1.25") << true << 1.25;
        QTest::newRow("empty") << QByteArray("") << true << 1.0;
        QTest::newRow("text") << QByteArray("large") << true << 1.0;
        QTest::newRow("zero") << QByteArray("0") << true << 1.0;
        QTest::newRow("negative") << QByteArray("-2") << true << 1.0;
        QTest::newRow("not a number") << QByteArray("nan") << true << 1.0;
        QTest::newRow("infinite") << QByteArray("inf") << true << 1.0;
        QTest::newRow("huge") << QByteArray("1e9") << true << 1.0;
    }
    void expectedRatioFromTheEnvironment()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, set);
        QFETCH(qreal, expected);
        const QByteArray old = qgetenv("QT_SCALE_FACTOR");
        const bool hadOld = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
        if (set)
            qputenv("QT_SCALE_FACTOR", value);
        else
            qunsetenv("QT_SCALE_FACTOR");
        const qreal ratio = platform::expectedRatio();
        if (hadOld)
            qputenv("QT_SCALE_FACTOR", old);
        else
            qunsetenv("QT_SCALE_FACTOR");
        QCOMPARE(ratio, expected);
    }

    // The About picture is shown at the window's ratio, from the larger picture made for it.
    void aboutPictureAtTheRatio()
    {
        GameFixture f;
        TAboutForm about(Form1);
        const QPixmap picture = about.Image1->pixmap();
        QCOMPARE(picture.devicePixelRatio(), ratio());
        QCOMPARE(picture.size(), QSize(phys(300), phys(179)));
        QCOMPARE(about.Image1->size(), QSize(300, 179));
        if (ratio() == 1.0)
            return;
        const int factor = platform::pictureFactor(ratio());
        QImage larger;
        QVERIFY(platform::loadBitmap24(platform::largerPicturePath(QStringLiteral(":/about.bmp"), factor), larger));
        QCOMPARE(larger.size(), QSize(300 * factor, 179 * factor));
        if (ratio() == factor) {
            QImage pixels = picture.toImage().convertToFormat(QImage::Format_RGB32);
            pixels.setDevicePixelRatio(1.0);
            QCOMPARE(pixels, larger.convertToFormat(QImage::Format_RGB32));
        }
        QVERIFY(copiedNeighbours(picture.toImage(), true) < picture.width() / 10);
    }

    // The window's icon carries a size for screens at 2 x.
    void iconForTwoTimes()
    {
        GameFixture f;
        const QList<QSize> sizes = QGuiApplication::windowIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(64, 64)));
        QVERIFY(sizes.contains(QSize(128, 128)));
    }

private:
    static void VykresliAll()
    {
        Form1->RestoreBackground(0, 0, 576, 576);
        Form1->VykresliListy();
    }
};

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    ScaleTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_scale.moc"
