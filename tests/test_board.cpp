// The board: buffers, the water, loading the sprite set, the masked drawing and the captions.
#include <QtTest>

#include <limits>

#include <QPainter>

#include "app/Program.h"
#include "app/Unit1.h"
#include "game/List.h"
#include "board/Board.h"
#include "platform/Application.h"
#include "platform/Bitmap24.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "support/TestSupport.h"

using testing_support::GameFixture;
using testing_support::TestColours;
using testing_support::shownBoard;

Q_DECLARE_METATYPE(PictureSlot*)

namespace {

int countDifferent(const QImage& a, const QImage& b, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (a.pixel(x, y) | 0xff000000u) != (b.pixel(x, y) | 0xff000000u);
    return n;
}

bool hasColour(const QImage& image, const QRect& area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) | 0xff000000u) == (colour | 0xff000000u))
                return true;
    return false;
}

// A one-pixel sprite pair with the given image bytes and mask bytes (blue, green, red).
std::pair<QImage, QImage> pixelSprite(QRgb image, QRgb mask)
{
    return {platform::makePicture24(1, 1, image), platform::makePicture24(1, 1, mask)};
}

} // namespace

class BoardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only the mask's blue counts; the result mixes image and background as the rule says, on any target.
    void kresliMixesThroughBlueOfMask_data()
    {
        QTest::addColumn<QRgb>("image");
        QTest::addColumn<QRgb>("mask");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QRgb>("result");
        QTest::newRow("blue 255 shows the image") << qRgb(10, 20, 30) << qRgb(0, 0, 255) << qRgb(200, 200, 200) << qRgb(10, 20, 30);
        QTest::newRow("pure red counts as 0") << qRgb(10, 20, 30) << qRgb(255, 0, 0) << qRgb(200, 200, 200) << qRgb(200, 200, 200);
        QTest::newRow("pure green counts as 0") << qRgb(10, 20, 30) << qRgb(0, 255, 0) << qRgb(200, 200, 200) << qRgb(200, 200, 200);
        QTest::newRow("128 mixes, rounding to nearest") << qRgb(255, 1, 0) << qRgb(0, 0, 128) << qRgb(0, 0, 255) << qRgb(128, 1, 127);
        QTest::newRow("127 rounds the other way") << qRgb(255, 1, 0) << qRgb(0, 0, 127) << qRgb(0, 0, 255) << qRgb(127, 0, 128);
    }
    void kresliMixesThroughBlueOfMask()
    {
        QFETCH(QRgb, image);
        QFETCH(QRgb, mask);
        QFETCH(QRgb, background);
        QFETCH(QRgb, result);
        GameFixture f;
        auto [img, msk] = pixelSprite(image, mask);
        BoardBuffer->setPixel(100, 100, background);
        Form1->Kresli(100, 100, *BoardBuffer, &img, &msk);
        QCOMPARE(testing_support::boardPixel(100, 100), result | 0xff000000u);
        Form1->Plocha->Picture().setPixel(7, 9, background);
        Form1->Kresli(7, 9, Form1->Plocha->Picture(), &img, &msk);
        QCOMPARE(testing_support::screenPixel(7, 9), result | 0xff000000u);
    }

    // A second drawing at the same place takes the first one's result as its background.
    void secondDrawingMixesOverFirst()
    {
        GameFixture f;
        auto [img, msk] = pixelSprite(qRgb(255, 255, 255), qRgb(0, 0, 128));
        BoardBuffer->setPixel(0, 0, qRgb(0, 0, 0));
        Form1->Kresli(0, 0, *BoardBuffer, &img, &msk);
        QCOMPARE(qRed(BoardBuffer->pixel(0, 0)), 128);
        Form1->Kresli(0, 0, *BoardBuffer, &img, &msk);
        QCOMPARE(qRed(BoardBuffer->pixel(0, 0)), 192); // (255·128 + 128·127) / 255 = 191.75
    }

    // The blank picture is read at every drawing: without it each drawing says so once and still draws.
    void blankReadAtEveryDrawing()
    {
        GameFixture f;
        auto [img, msk] = pixelSprite(qRgb(9, 9, 9), qRgb(0, 0, 255));
        Form1->Kresli(3, 3, *BoardBuffer, &img, &msk);
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(QFile::remove("pictures/blank.bmp"));
        Form1->Kresli(3, 3, *BoardBuffer, &img, &msk);
        Form1->Kresli(4, 4, *BoardBuffer, &img, &msk);
        QCOMPARE(f.dialogs.messages, QStringList({"Chyba pri nacitani \"blank.bmp\"!", "Chyba pri nacitani \"blank.bmp\"!"}));
        QCOMPARE(f.dialogs.icons.front(), platform::MessageIcon::None);
        QCOMPARE(testing_support::boardPixel(4, 4), qRgb(9, 9, 9));
    }

    // Empty pictures, missing slots, masks smaller than their images and sprites hanging over the edge
    // draw only what lies inside both the picture and the target.
    void oddPicturesDrawSafely()
    {
        GameFixture f;
        const QImage before = BoardBuffer->copy();
        QImage empty;
        Form1->Kresli(10, 10, *BoardBuffer, &empty, &empty);
        Form1->Kresli(10, 10, *BoardBuffer, nullptr, nullptr);
        QCOMPARE(*BoardBuffer, before);

        const QImage big = platform::makePicture24(64, 64, qRgb(1, 2, 3));
        const QImage smallMask = platform::makePicture24(10, 5, qRgb(255, 255, 255));
        Form1->Kresli(100, 100, *BoardBuffer, &big, &smallMask);
        QCOMPARE(testing_support::boardPixel(109, 104), qRgb(1, 2, 3));
        QCOMPARE(testing_support::boardPixel(110, 104), before.pixel(110, 104) | 0xff000000u);
        QCOMPARE(testing_support::boardPixel(109, 105), before.pixel(109, 105) | 0xff000000u);

        const QImage fullMask = platform::makePicture24(64, 64, qRgb(255, 255, 255));
        Form1->Kresli(540, -30, *BoardBuffer, &big, &fullMask);
        QCOMPARE(testing_support::boardPixel(575, 0), qRgb(1, 2, 3));
        QCOMPARE(testing_support::boardPixel(575, 33), qRgb(1, 2, 3));
        QCOMPARE(testing_support::boardPixel(575, 34), before.pixel(575, 34) | 0xff000000u);
    }

    // Positions at the ends of the int range do not wrap round onto the board: only a sprite that really
    // overlaps the target changes it (the sanitized build catches any overflow on the way).
    void farPositionsDoNotWrap_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("cornerDrawn");
        constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
        QTest::newRow("right end of the range") << kMax - 10 << 0 << false;
        QTest::newRow("bottom end of the range") << 0 << kMax << false;
        QTest::newRow("left end of the range, top row") << kMin << 0 << false;
        QTest::newRow("top end of the range") << 0 << kMin << false;
        QTest::newRow("both at the left end") << kMin << kMin << false;
        QTest::newRow("just over the top-left corner") << -63 << -63 << true;
    }
    void farPositionsDoNotWrap()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, cornerDrawn);
        GameFixture f;
        const QImage before = BoardBuffer->copy();
        const QImage image = platform::makePicture24(64, 64, qRgb(1, 2, 3));
        const QImage mask = platform::makePicture24(64, 64, qRgb(255, 255, 255));
        Form1->Kresli(x, y, *BoardBuffer, &image, &mask);
        QCOMPARE(countDifferent(before, *BoardBuffer, BoardBuffer->rect()), cornerDrawn ? 1 : 0);
        QCOMPARE(testing_support::boardPixel(0, 0) == qRgb(1, 2, 3), cornerDrawn);
    }

    // The water tile covers the buffer in 128-pixel steps, each copy at its own place and the right way round;
    // without it the board stays white and says so.
    void waterTiles()
    {
        {
            GameFixture f(true, false);
            // A tile whose every pixel tells where it lies in the tile, and one corner unlike the others.
            QImage tile = platform::makePicture24(128, 128);
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 128; ++x)
                    tile.setPixel(x, y, qRgb(2 * x, 2 * y, x < 8 && y < 8 ? 255 : 60));
            QVERIFY(platform::saveBitmap24("pictures/voda_velka.bmp", tile));
            f.createWindows();
            QCOMPARE(WaterBuffer->size(), QSize(576, 576));
            int wrong = 0;
            for (int y = 0; y < 576; ++y)
                for (int x = 0; x < 576; ++x)
                    wrong += (WaterBuffer->pixel(x, y) | 0xff000000u) != (tile.pixel(x % 128, y % 128) | 0xff000000u);
            QCOMPARE(wrong, 0);
            QCOMPARE(*BoardBuffer, *WaterBuffer);
        }
        {
            GameFixture f(true, false);
            QFile::remove("pictures/voda_velka.bmp");
            f.createWindows();
            QCOMPARE(f.dialogs.messages, QStringList{"Chyba pri nacitani obrazku vody!"});
            QCOMPARE(WaterBuffer->pixel(200, 200) | 0xff000000u, qRgb(255, 255, 255));
            Form1->NovahraClick();
            QCOMPARE(testing_support::boardPixel(64 + 63, 64 * 4 + 63), qRgb(255, 255, 255)); // a pad's corner beyond its picture
        }
    }

    // The first picture that fails stops the loading: one message, the pictures before it loaded,
    // its own slot empty, every later slot without a picture, and the game still runs.
    void failedLoadStopsAtFirstFailure_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::newRow("missing") << "missing";
        QTest::newRow("empty") << "empty";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("folder in its place") << "folder";
    }
    void failedLoadStopsAtFirstFailure()
    {
        QFETCH(QString, breakage);
        GameFixture f(true, false);
        const QString fifth = "pictures/zaba/Zaba_1_0.bmp";
        const QByteArray good = [&] {
            QFile file(fifth);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        QFile::remove(fifth);
        if (breakage == "empty" || breakage == "truncated") {
            QFile file(fifth);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(breakage == "empty" ? QByteArray() : good.left(good.size() / 2));
        } else if (breakage == "folder") {
            QVERIFY(QDir().mkdir(fifth));
        }
        f.createWindows();
        QCOMPARE(f.dialogs.messages, QStringList{"Chyba pri nacitani obrazkov!"});
        for (int fr = 0; fr < 2; ++fr) {
            QVERIFY(ZabaImages[0][fr] && !ZabaImages[0][fr]->isNull());
            QVERIFY(ZabaMasks[0][fr] && !ZabaMasks[0][fr]->isNull());
        }
        QVERIFY(ZabaImages[1][0] && ZabaImages[1][0]->isNull());
        QVERIFY(!ZabaMasks[1][0]);
        QVERIFY(!ZabaImages[3][1] && !MuchaImages[0][0] && !ListImages[1] && !ZlatoMask);
        // The game starts and ticks without pictures: the board shows water only.
        Form1->NovahraClick();
        Form1->Timer1->fire();
        QVERIFY(GameRunning);
        QCOMPARE(f.dialogs.messages.size(), 1);
    }

    // The sprite set is read in a fixed order: the frog's and then the fly's directions and frames, image
    // before mask, the pad stages, then cake, heart and gold. A file that fails stops the loading there: the picture
    // read just before it is loaded, its own slot is empty, and the slot read just after it never gets a picture.
    void loadOrder_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<PictureSlot*>("before");
        QTest::addColumn<PictureSlot*>("after");
        QTest::newRow("frog's first mask") << "zaba/ZabaM_0_0.bmp" << &ZabaImages[0][0] << &ZabaImages[0][1];
        QTest::newRow("frog's second frame") << "zaba/Zaba_0_1.bmp" << &ZabaMasks[0][0] << &ZabaMasks[0][1];
        QTest::newRow("frog's second direction") << "zaba/Zaba_1_0.bmp" << &ZabaMasks[0][1] << &ZabaMasks[1][0];
        QTest::newRow("fly after frog") << "mucha/Mucha_0_0.bmp" << &ZabaMasks[3][1] << &MuchaMasks[0][0];
        QTest::newRow("pads after fly") << "list/List_1.bmp" << &MuchaMasks[3][1] << &ListMasks[1];
        QTest::newRow("pad stages in turn") << "list/List_5.bmp" << &ListMasks[4] << &ListMasks[5];
        QTest::newRow("cake after pads") << "kolac.bmp" << &ListMasks[8] << &KolacMask;
        QTest::newRow("heart after cake") << "zivot.bmp" << &KolacMask << &ZivotMask;
        QTest::newRow("gold last") << "zlato_m.bmp" << &ZlatoImage << static_cast<PictureSlot*>(nullptr);
    }
    void loadOrder()
    {
        QFETCH(QString, broken);
        QFETCH(PictureSlot*, before);
        QFETCH(PictureSlot*, after);
        GameFixture f(true, false);
        QVERIFY(QFile::remove("pictures/" + broken));
        f.createWindows();
        QCOMPARE(f.dialogs.messages, QStringList{"Chyba pri nacitani obrazkov!"});
        QVERIFY(*before && !(*before)->isNull());
        if (after)
            QVERIFY(!*after);
    }

    // The intro shows plain water under its texts; only glyphs are painted; a full repaint leaves no trace. All as
    // the window shows it.
    void introAndCaptions()
    {
        GameFixture f;
        QImage screen = shownBoard();
        QVERIFY(!screen.isNull());
        // Corners far from any text are plain water.
        QCOMPARE(screen.pixel(570, 570) | 0xff000000u, TestColours::water());
        QCOMPARE(screen.pixel(5, 570) | 0xff000000u, TestColours::water());
        QVERIFY(hasColour(screen, QRect(30, 30, 520, 100), qRgb(255, 216, 4)));  // gold title
        QVERIFY(hasColour(screen, QRect(28, 28, 520, 100), qRgb(255, 255, 255))); // its white edge
        QVERIFY(hasColour(screen, QRect(30, 30, 522, 102), qRgb(0, 0, 0)));       // its black edge
        QVERIFY(hasColour(screen, QRect(150, 150, 400, 30), qRgb(103, 186, 0)));  // green credit line
        for (int y : {250, 280, 310, 340})
            QVERIFY(hasColour(screen, QRect(200, y, 200, 27), qRgb(0, 0, 128))); // navy key lines
        QVERIFY(!hasColour(screen, QRect(0, 380, 576, 196), qRgb(0, 0, 128)));
        QCOMPARE(*BoardBuffer, *WaterBuffer);
        // The texts are on the screen only: the water it started from is still plain water.
        QVERIFY(!hasColour(*WaterBuffer, QRect(30, 30, 520, 100), qRgb(255, 216, 4)));
        QVERIFY(!hasColour(*WaterBuffer, QRect(200, 250, 200, 120), qRgb(0, 0, 128)));

        Form1->NovahraClick();
        Form1->PlochaRepaint(QRect(0, 0, 576, 576));
        const QImage board = BoardBuffer->copy();
        QCOMPARE(countDifferent(shownBoard(), board, QRect(0, 0, 576, 576)), 0); // the window shows the new game
        Form1->DrawPauseCaption();
        screen = shownBoard();
        QVERIFY(hasColour(screen, QRect(130, 130, 420, 100), qRgb(255, 216, 4)));
        QVERIFY(hasColour(screen, QRect(15, 220, 560, 30), qRgb(0, 0, 128)));
        QCOMPARE(countDifferent(screen, board, QRect(0, 300, 576, 276)), 0); // nothing painted around the glyphs
        QCOMPARE(*BoardBuffer, board);                                         // captions go to the screen only
        Form1->PlochaRepaint(QRect(0, 0, 576, 576));
        screen = shownBoard();
        QCOMPARE(countDifferent(screen, board, QRect(0, 0, 576, 576)), 0);

        Form1->DrawGameOverCaption();
        screen = shownBoard();
        QVERIFY(hasColour(screen, QRect(30, 130, 520, 100), qRgb(255, 216, 4)));
        // The caption's glyphs where "Koniec hry" in bold 96-pixel Arial falls at (30, 130), with the white edge up
        // and left of them and the black edge down and right.
        {
            QImage alone(screen.size(), screen.format());
            alone.fill(Qt::white);
            QPainter painter(&alone);
            painter.setFont(platform::pixelFont(QStringLiteral("Arial"), 96, true));
            painter.setPen(Qt::black);
            painter.drawText(QRect(30, 130, 546, 446), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Koniec hry"));
            painter.end();
            QRect glyphs;
            for (int y = 0; y < 576; ++y)
                for (int x = 0; x < 576; ++x)
                    if ((alone.pixel(x, y) | 0xff000000u) != qRgb(255, 255, 255))
                        glyphs |= QRect(x, y, 1, 1);
            QRect painted;
            for (int y = 0; y < 576; ++y)
                for (int x = 0; x < 576; ++x)
                    if ((screen.pixel(x, y) | 0xff000000u) != (board.pixel(x, y) | 0xff000000u))
                        painted |= QRect(x, y, 1, 1);
            QCOMPARE(painted, glyphs.adjusted(-1, -1, 1, 1));
            // Along each edge of the painted area only one shadow shows: lighter than the board above and left of
            // the glyphs, darker below and right of them.
            const auto shade = [&](const QRect& line) {
                int lighter = 0, darker = 0;
                for (int y = line.top(); y <= line.bottom(); ++y)
                    for (int x = line.left(); x <= line.right(); ++x) {
                        const QRgb p = screen.pixel(x, y), q = board.pixel(x, y);
                        const int d = qRed(p) + qGreen(p) + qBlue(p) - qRed(q) - qGreen(q) - qBlue(q);
                        lighter += d > 0;
                        darker += d < 0;
                    }
                return QPair<int, int>(lighter, darker);
            };
            const QRect top(painted.left(), painted.top(), painted.width(), 1);
            const QRect left(painted.left(), painted.top(), 1, painted.height());
            const QRect bottom(painted.left(), painted.bottom(), painted.width(), 1);
            const QRect right(painted.right(), painted.top(), 1, painted.height());
            QVERIFY(shade(top).first > 0 && shade(top).second == 0);
            QVERIFY(shade(left).first > 0 && shade(left).second == 0);
            QVERIFY(shade(bottom).second > 0 && shade(bottom).first == 0);
            QVERIFY(shade(right).second > 0 && shade(right).first == 0);
        }
        // A piece's square repainted takes away only that part of the caption.
        Form1->PlochaRepaint(QRect(64, 128, 64, 64));
        screen = shownBoard();
        QCOMPARE(countDifferent(screen, board, QRect(64, 128, 64, 64)), 0);
        QVERIFY(countDifferent(screen, board, QRect(128, 128, 320, 100)) > 0);
    }

    // Pads are drawn at three pixels a stage from the cell's corner, gold over the goal pad.
    void padsDrawnAtStageOffset()
    {
        GameFixture f;
        f.fallback = [](int n) { return n == 7 ? 7 : 0; }; // every pad at stage 7 after renewal
        Form1->NovahraClick();
        Listy[9 * 2 + 3]->Stage = 8;
        Listy[9 * 2 + 3]->Draw();
        const int x = 128, y = 64 * 5;
        QCOMPARE(testing_support::boardPixel(x + 20, y + 20), TestColours::water());
        QCOMPARE(testing_support::boardPixel(x + 21, y + 21), TestColours::pad(8));
        QCOMPARE(testing_support::boardPixel(x + 42, y + 42), TestColours::pad(8));
        QCOMPARE(testing_support::boardPixel(x + 43, y + 43), TestColours::water());
        QCOMPARE(testing_support::boardPixel(0, 512), TestColours::pad(1));       // start pad, stage 1 at its corner
        QCOMPARE(testing_support::boardPixel(512 + 32, 32), TestColours::gold()); // gold over the goal pad
        QCOMPARE(testing_support::boardPixel(512, 0), TestColours::pad(1));
    }
};

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    BoardTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_board.moc"
