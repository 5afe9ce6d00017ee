// The pad grid: renewing, drawing by code, shrinking, sinking, resurfacing with its items, and the occupants of sunk pads.
#include <QtTest>

#include "app/Unit1.h"
#include "board/Board.h"
#include "game/List.h"
#include "game/Mucha.h"
#include "game/Zaba.h"
#include "platform/Application.h"
#include "support/GameBoard.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {
// A pad in the middle of the board, cell (4, 4).
constexpr int kMiddle = 40;
} // namespace

class PadsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every new game renews the pads in index order: one draw 0..7 per cell 1..79, start and goal at stage 1, goal code 6.
    void newGameRenewsPads()
    {
        GameFixture f;
        startGame(f);
        setPad(kMiddle, 3, 2); // a cake left from the game before
        Listy[0]->Content = 1;
        f.drawLimits.clear();
        for (int i = 1; i <= 79; ++i)
            f.draws.push_back((i * 5 + 1) % 8);
        Form1->NovahraClick();
        QVERIFY(f.draws.empty());
        QCOMPARE(f.drawLimits, std::vector<int>(79, 7));
        QCOMPARE(int(Listy[0]->Stage), 1);
        QCOMPARE(int(Listy[80]->Stage), 1);
        QCOMPARE(Listy[0]->Content, 0);
        QCOMPARE(Listy[80]->Content, 9); // the fly has come back onto the goal's 6
        for (int i = 1; i <= 79; ++i) {
            QCOMPARE(int(Listy[i]->Stage), (i * 5 + 1) % 8);
            QCOMPARE(Listy[i]->Content, 0);
            const QPoint corner = cellCorner(i);
            const int s = Listy[i]->Stage;
            if (s == 0)
                QCOMPARE(boardPixel(corner.x() + 10, corner.y() + 10), TestColours::water());
            else
                QCOMPARE(boardPixel(corner.x() + 3 * (s - 1), corner.y() + 3 * (s - 1)), TestColours::pad(s));
        }
        QCOMPARE(boardPixel(cellCentre(kMiddle).x(), cellCentre(kMiddle).y()), TestColours::pad(1)); // the cake is gone
        QCOMPARE(boardPixel(512 + 32, 32), TestColours::gold());
    }

    // An afloat pad shows a cake for codes 2 and 5, a heart for 4 and 7, and nothing more for any other code;
    // a sunk pad shows only water whatever its code.
    void drawByCode_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("content");
        QTest::addColumn<QRgb>("centre");
        QTest::newRow("empty") << 1 << 0 << TestColours::pad(1);
        QTest::newRow("frog") << 1 << 1 << TestColours::pad(1);
        QTest::newRow("cake") << 1 << 2 << TestColours::cake();
        QTest::newRow("fly") << 1 << 3 << TestColours::pad(1);
        QTest::newRow("heart") << 1 << 4 << TestColours::heart();
        QTest::newRow("cake and fly") << 1 << 5 << TestColours::cake();
        QTest::newRow("goal") << 1 << 6 << TestColours::pad(1);
        QTest::newRow("heart and fly") << 1 << 7 << TestColours::heart();
        QTest::newRow("code 8") << 1 << 8 << TestColours::pad(1);
        QTest::newRow("code 9") << 1 << 9 << TestColours::pad(1);
        QTest::newRow("code -3") << 1 << -3 << TestColours::pad(1);
        QTest::newRow("code 12") << 1 << 12 << TestColours::pad(1);
        QTest::newRow("cake on a sunk pad") << 0 << 2 << TestColours::water();
        QTest::newRow("heart on a sunk pad") << 0 << 4 << TestColours::water();
    }
    void drawByCode()
    {
        QFETCH(int, stage);
        QFETCH(int, content);
        QFETCH(QRgb, centre);
        GameFixture f;
        startGame(f);
        setPad(kMiddle, stage, content);
        const QPoint c = cellCentre(kMiddle);
        QCOMPARE(boardPixel(c.x(), c.y()), centre);
        QCOMPARE(boardPixel(c.x() - 30, c.y() - 30), stage ? TestColours::pad(stage) : TestColours::water());
    }

    // Afloat pads step one stage a tick without drawing, stage 8 sinking to water; the picture moves 3 pixels a stage.
    void afloatPadsStepUp()
    {
        GameFixture f;
        startGame(f);
        for (int i = 1; i <= 79; ++i)
            setPad(i, 1 + i % 8, 0);
        Form1->ZmensiListy();
        QVERIFY(f.drawLimits.empty());
        for (int i = 1; i <= 79; ++i) {
            const int s = (2 + i % 8) % 9;
            QCOMPARE(int(Listy[i]->Stage), s);
            const QPoint corner = cellCorner(i);
            if (s == 0) {
                QCOMPARE(boardPixel(corner.x() + 32, corner.y() + 32), TestColours::water());
            } else {
                QCOMPARE(boardPixel(corner.x() + 3 * (s - 1), corner.y() + 3 * (s - 1)), TestColours::pad(s));
                if (s > 1)
                    QCOMPARE(boardPixel(corner.x() + 3 * (s - 1) - 1, corner.y() + 3 * (s - 1) - 1), TestColours::water());
            }
        }
    }

    // A sunk pad resurfaces when its draw 0..9 exceeds 4; then a draw 0..99 over 97 gives a heart and a following
    // draw 0..99 under 5 a cake, which wins over the heart. A pad that stays sunk draws once.
    void resurfacing_data()
    {
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("content");
        QTest::addColumn<QRgb>("centre");
        QTest::newRow("4 stays sunk") << QList<int>{4} << 0 << 0 << TestColours::water();
        QTest::newRow("0 stays sunk") << QList<int>{0} << 0 << 0 << TestColours::water();
        QTest::newRow("5 resurfaces bare") << QList<int>{5, 97, 5} << 1 << 0 << TestColours::pad(1);
        QTest::newRow("9 resurfaces bare") << QList<int>{9, 0, 99} << 1 << 0 << TestColours::pad(1);
        QTest::newRow("heart at 98") << QList<int>{5, 98, 5} << 1 << 4 << TestColours::heart();
        QTest::newRow("heart at 99") << QList<int>{7, 99, 50} << 1 << 4 << TestColours::heart();
        QTest::newRow("cake at 4") << QList<int>{5, 97, 4} << 1 << 2 << TestColours::cake();
        QTest::newRow("cake at 0") << QList<int>{6, 0, 0} << 1 << 2 << TestColours::cake();
        QTest::newRow("cake over heart") << QList<int>{5, 98, 4} << 1 << 2 << TestColours::cake();
    }
    void resurfacing()
    {
        QFETCH(QList<int>, draws);
        QFETCH(int, stage);
        QFETCH(int, content);
        QFETCH(QRgb, centre);
        GameFixture f;
        startGame(f);
        setPad(kMiddle, 0, 2); // a cake that went down with the pad is lost
        f.draws.assign(draws.begin(), draws.end());
        Form1->ZmensiListy();
        QVERIFY(f.draws.empty());
        std::vector<int> limits = {9};
        if (draws.size() > 1)
            limits = {9, 99, 99};
        QCOMPARE(f.drawLimits, limits);
        QCOMPARE(int(Listy[kMiddle]->Stage), stage);
        QCOMPARE(Listy[kMiddle]->Content, content);
        const QPoint c = cellCentre(kMiddle);
        QCOMPARE(boardPixel(c.x(), c.y()), centre);
    }

    // The frog on a pad that sank is not harmed in that tick; at the next Shrink it dies, also when the pad
    // resurfaces in that same call.
    void frogOnSunkPadDiesNextShrink_data()
    {
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<int>("stage");
        QTest::newRow("stays sunk") << QList<int>{4} << 0;
        QTest::newRow("resurfaces") << QList<int>{5, 0, 99} << 1;
    }
    void frogOnSunkPadDiesNextShrink()
    {
        QFETCH(QList<int>, draws);
        QFETCH(int, stage);
        GameFixture f;
        startGame(f);
        const int above = padIndex(0, 1);
        setPad(above, 8, 0);
        Zaba->Pohyb(0);
        QCOMPARE(Listy[above]->Content, 1);
        QCOMPARE(Zaba->Score, 1);

        Form1->ZmensiListy();
        QCOMPARE(int(Listy[above]->Stage), 0);
        QCOMPARE(Listy[above]->Content, 1);
        QCOMPARE(Zaba->Lives, 5);
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(above));
        QCOMPARE(boardPixel(cellCorner(above).x() + 1, cellCorner(above).y() + 1), TestColours::water());
        QVERIFY(f.drawLimits.empty());

        f.draws.assign(draws.begin(), draws.end());
        Form1->ZmensiListy();
        QVERIFY(f.draws.empty());
        QCOMPARE(Zaba->Lives, 4);
        QCOMPARE(Zaba->Score, -4);
        QCOMPARE(Form1->lblZivoty->Caption(), QString("4"));
        QCOMPARE(Form1->lblBody->Caption(), QString("-4"));
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(0));
        QCOMPARE(Listy[above]->Content, 0);
        QCOMPARE(int(Listy[above]->Stage), stage);
        QCOMPARE(screenPixel(cellCentre(0).x(), cellCentre(0).y()), TestColours::frog());
        QVERIFY(screenPixel(cellCentre(above).x(), cellCentre(above).y()) != TestColours::frog());
    }

    // A cake or heart on a pad that sinks leaves the board picture at once, and its code at the next Shrink.
    void itemSinksWithPad_data()
    {
        QTest::addColumn<int>("content");
        QTest::addColumn<QRgb>("item");
        QTest::newRow("cake") << 2 << TestColours::cake();
        QTest::newRow("heart") << 4 << TestColours::heart();
    }
    void itemSinksWithPad()
    {
        QFETCH(int, content);
        QFETCH(QRgb, item);
        GameFixture f;
        startGame(f);
        setPad(kMiddle, 8, content);
        const QPoint c = cellCentre(kMiddle);
        QCOMPARE(boardPixel(c.x(), c.y()), item);
        Form1->ZmensiListy();
        QCOMPARE(int(Listy[kMiddle]->Stage), 0);
        QCOMPARE(boardPixel(c.x(), c.y()), TestColours::water());
        QCOMPARE(Listy[kMiddle]->Content, content);
        f.draws = {4};
        Form1->ZmensiListy();
        QCOMPARE(Listy[kMiddle]->Content, 0);
        QCOMPARE(boardPixel(c.x(), c.y()), TestColours::water());
    }

    // Whoever is on a pad found sunk goes: code 1 kills the frog, 3, 5 and 7 send the fly to the goal cell;
    // items and codes outside the table set nothing off. The code is cleared in every case.
    void occupantOfSunkPad_data()
    {
        QTest::addColumn<int>("content");
        QTest::addColumn<bool>("frogThere");
        QTest::addColumn<bool>("flyThere");
        QTest::newRow("frog") << 1 << true << false;
        QTest::newRow("fly") << 3 << false << true;
        QTest::newRow("fly on a cake") << 5 << false << true;
        QTest::newRow("fly on a heart") << 7 << false << true;
        QTest::newRow("cake") << 2 << false << false;
        QTest::newRow("heart") << 4 << false << false;
        QTest::newRow("code 8") << 8 << false << false;
        QTest::newRow("code -3") << -3 << false << false;
    }
    void occupantOfSunkPad()
    {
        QFETCH(int, content);
        QFETCH(bool, frogThere);
        QFETCH(bool, flyThere);
        GameFixture f;
        startGame(f);
        if (frogThere)
            placeFrog(kMiddle);
        if (flyThere) {
            setPad(kMiddle, 1, content - 3);
            placeFly(kMiddle);
            QCOMPARE(Listy[80]->Content, 6);
        }
        setPad(kMiddle, 0, content);
        f.draws = {4};
        Form1->ZmensiListy();
        QVERIFY(f.draws.empty());
        QCOMPARE(Listy[kMiddle]->Content, 0);
        QCOMPARE(Zaba->Lives, frogThere ? 4 : 5);
        QCOMPARE(Zaba->Score, frogThere ? -5 : 0);
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(0));
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(80));
        QCOMPARE(Listy[80]->Content, 9);
        const QPoint c = cellCentre(kMiddle);
        QCOMPARE(screenPixel(c.x(), c.y()), TestColours::water());
        QCOMPARE(screenPixel(cellCentre(80).x(), cellCentre(80).y()), TestColours::fly());
        QCOMPARE(screenPixel(cellCentre(0).x(), cellCentre(0).y()), TestColours::frog());
    }

    // The start and goal pads are never shrunk: the grid's Shrink covers indexes 1 to 79 only.
    void startAndGoalNeverShrink()
    {
        GameFixture f;
        startGame(f);
        // States that would set something off if those two pads were shrunk.
        Listy[0]->Stage = 0;
        Listy[0]->Content = 1;
        Listy[80]->Stage = 8;
        Form1->ZmensiListy();
        QVERIFY(f.drawLimits.empty());
        QCOMPARE(int(Listy[0]->Stage), 0);
        QCOMPARE(Listy[0]->Content, 1);
        QCOMPARE(int(Listy[80]->Stage), 8);
        QCOMPARE(Listy[80]->Content, 9);
        QCOMPARE(Zaba->Lives, 5);
        QCOMPARE(int(Listy[1]->Stage), 2);
        QCOMPARE(int(Listy[79]->Stage), 2);
    }
};

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    PadsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_pads.moc"
