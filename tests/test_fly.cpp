// The fly: its mark of +3 on the cell it stands on, its jumps and turns, one draw a tick, and the frog it lands on.
#include <QtTest>

#include <QKeyEvent>

#include "app/Unit1.h"
#include "board/Board.h"
#include "game/List.h"
#include "game/Mucha.h"
#include "game/Zaba.h"
#include "platform/Application.h"
#include "platform/Sleep.h"
#include "support/GameBoard.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {
constexpr int kMiddle = 40; // cell (4, 4)
int opposite(int direction) { return direction ^ 1; }
} // namespace

class FlyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Entering a cell adds 3 to its code and leaving takes it off again: 0 <-> 3, 2 <-> 5, 4 <-> 7, 6 <-> 9; an item
    // stays drawn under the fly. A fly entering the start cell where the frog was just reset does not kill it.
    void entersAndLeaves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("content");
        QTest::addColumn<QRgb>("item");
        QTest::newRow("empty pad") << kMiddle << 3 << padIndex(5, 4) << 0 << TestColours::pad(1);
        QTest::newRow("cake") << kMiddle << 0 << padIndex(4, 5) << 2 << TestColours::cake();
        QTest::newRow("heart") << kMiddle << 2 << padIndex(3, 4) << 4 << TestColours::heart();
        QTest::newRow("goal") << padIndex(8, 7) << 0 << 80 << 6 << TestColours::gold();
        QTest::newRow("start cell with the frog just reset") << padIndex(0, 1) << 1 << 0 << 0 << TestColours::pad(1);
    }
    void entersAndLeaves()
    {
        QFETCH(int, from);
        QFETCH(int, direction);
        QFETCH(int, target);
        QFETCH(int, content);
        QFETCH(QRgb, item);
        GameFixture f;
        startGame(f);
        placeFly(from);
        setPad(target, 1, content);
        const int fromCode = Listy[from]->Content;

        f.draws = {direction};
        Mucha->RobNieco();
        QCOMPARE(f.drawLimits, std::vector<int>{3});
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(target));
        QCOMPARE(Mucha->Direction, direction);
        QCOMPARE(Mucha->Frame, 0);
        QCOMPARE(Listy[target]->Content, content + 3);
        QCOMPARE(Listy[from]->Content, fromCode - 3);
        QCOMPARE(f.sleeps, std::vector<int>{100});
        QCOMPARE(boardPixel(cellCentre(target).x(), cellCentre(target).y()), item);
        QCOMPARE(screenPixel(cellCentre(target).x(), cellCentre(target).y()), TestColours::fly());
        QCOMPARE(Zaba->Lives, 5);
        QCOMPARE(Zaba->Score, 0);

        f.draws = {opposite(direction)};
        Mucha->RobNieco();
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(from));
        QCOMPARE(Listy[target]->Content, content);
        QCOMPARE(Listy[from]->Content, fromCode);
        QCOMPARE(screenPixel(cellCentre(from).x(), cellCentre(from).y()), TestColours::fly());
        QVERIFY(screenPixel(cellCentre(target).x(), cellCentre(target).y()) != TestColours::fly());
    }

    // When the drawn way leads off the board or to a sunk pad the fly only turns: no code changes, no wait.
    void onlyTurns_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("direction");
        QTest::newRow("goal, up") << 80 << 0;
        QTest::newRow("goal, right") << 80 << 3;
        QTest::newRow("left column, left") << padIndex(0, 5) << 2;
        QTest::newRow("bottom row, down") << padIndex(5, 0) << 1;
        QTest::newRow("sunk pad to the right") << kMiddle << 3;
        QTest::newRow("sunk pad above") << kMiddle << 0;
    }
    void onlyTurns()
    {
        QFETCH(int, at);
        QFETCH(int, direction);
        GameFixture f;
        startGame(f);
        if (at != 80)
            placeFly(at);
        setPad(padIndex(5, 4), 0, 2); // a pad that sank with a cake
        setPad(padIndex(4, 5), 0, 0);
        const std::vector<int> codes = contents();
        f.draws = {direction};
        Mucha->RobNieco();
        QCOMPARE(f.drawLimits, std::vector<int>{3});
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(at));
        QCOMPARE(Mucha->Direction, direction);
        QCOMPARE(contents(), codes);
        QVERIFY(f.sleeps.empty());
        QCOMPARE(screenPixel(cellCentre(at).x(), cellCentre(at).y()), TestColours::fly());
    }

    // In a tick the fly makes exactly one draw 0..3, after all the pads' draws, whether it moves or not.
    void oneDrawPerTickAfterThePads()
    {
        GameFixture f;
        startGame(f);
        f.draws = {0};
        tick(); // turns at the goal
        QCOMPARE(f.drawLimits, std::vector<int>{3});
        setPad(kMiddle, 0, 0);
        setPad(padIndex(6, 2), 0, 0);
        f.drawLimits.clear();
        f.draws = {5, 50, 50, 4, 1};
        tick(); // one pad resurfaces, one stays sunk, the fly moves down
        QVERIFY(f.draws.empty());
        QCOMPARE(f.drawLimits, (std::vector<int>{9, 99, 99, 9, 3}));
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(padIndex(8, 7)));
        QCOMPARE(Listy[padIndex(8, 7)]->Content, 3);
        QCOMPARE(Listy[80]->Content, 6);
    }

    // A fly landing on the frog's code 1 kills the frog; the cell then holds the fly's 3 and shows the fly alone.
    void landsOnTheFrog()
    {
        GameFixture f;
        startGame(f);
        const int frogCell = padIndex(5, 4);
        placeFly(kMiddle);
        placeFrog(padIndex(5, 3));
        Zaba->Pohyb(0);
        QCOMPARE(Listy[frogCell]->Content, 1);
        QCOMPARE(Zaba->Score, 1);
        f.sleeps.clear();

        f.draws = {3};
        Mucha->RobNieco();
        QCOMPARE(Zaba->Lives, 4);
        QCOMPARE(Zaba->Score, -4);
        QCOMPARE(Form1->lblZivoty->Caption(), QString("4"));
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(0));
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(frogCell));
        QCOMPARE(Listy[frogCell]->Content, 3);
        QCOMPARE(Listy[kMiddle]->Content, 0);
        QCOMPARE(Listy[0]->Content, 0);
        const QPoint c = cellCentre(frogCell);
        QCOMPARE(screenPixel(c.x(), c.y()), TestColours::fly());
        QCOMPARE(screenPixel(c.x() - 10, c.y()), TestColours::pad(1)); // the frog's picture is gone from the cell
        QCOMPARE(screenPixel(cellCentre(0).x(), cellCentre(0).y()), TestColours::frog());
        QCOMPARE(f.sleeps, std::vector<int>{100});
    }

    // An arrow key handled while the frog's death draws it on the start cell brings the frog straight back onto the
    // cell the fly is killing it on: the frog lives on there and is drawn there, under the fly.
    void frogJumpsBackWhileKilled()
    {
        GameFixture f;
        startGame(f);
        const int frogCell = padIndex(0, 1);
        placeFly(padIndex(0, 2));
        placeFrog(frogCell);
        Listy[frogCell]->Content = 1;
        // The key comes as the dead frog is drawn on the start cell.
        const QPoint start = cellCentre(0);
        AtMoment upKey([start] { return screenPixel(start.x(), start.y()) == TestColours::frog(); },
                       [] {
                           QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
                           QCoreApplication::sendEvent(Form1, &up);
                       });
        f.draws = {1};
        Mucha->RobNieco();
        QVERIFY(upKey.done());
        QCOMPARE(f.sleeps, (std::vector<int>{100, 100})); // the fly's jump and the frog's
        QCOMPARE(Zaba->Lives, 4);
        QCOMPARE(Zaba->Score, -4);
        QVERIFY(!Zaba->Busy);
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(frogCell));
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(frogCell));
        QCOMPARE(Listy[frogCell]->Content, 3);
        const QPoint c = cellCentre(frogCell);
        QCOMPARE(screenPixel(c.x(), c.y()), TestColours::fly());
        QCOMPARE(screenPixel(c.x() - 10, c.y()), TestColours::frog());
        QCOMPARE(screenPixel(cellCentre(0).x(), cellCentre(0).y()), TestColours::pad(1));
    }

    // A target that sinks while the fly is on its way sends the fly to the goal; no cell keeps a stray mark.
    void targetSinksDuringTheJump()
    {
        GameFixture f;
        startGame(f);
        const int target = padIndex(5, 4);
        placeFly(kMiddle);
        setPad(target, 8, 0);
        // A tick that arrives while the fly turns, before it jumps.
        QMetaObject::invokeMethod(Form1, [] { Form1->ZmensiListy(); }, Qt::QueuedConnection);
        f.draws = {3};
        Mucha->RobNieco();
        QCOMPARE(int(Listy[target]->Stage), 0);
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(80));
        QCOMPARE(Mucha->Direction, 1);
        QCOMPARE(Listy[80]->Content, 9);
        QCOMPARE(Listy[target]->Content, 0);
        QCOMPARE(Listy[kMiddle]->Content, 0);
        QCOMPARE(screenPixel(cellCentre(80).x(), cellCentre(80).y()), TestColours::fly());
        QCOMPARE(screenPixel(cellCentre(target).x(), cellCentre(target).y()), TestColours::water());
    }

    // The fly's reset writes 9 to the goal outright, also when the fly already stood there.
    void resetOnTheGoal()
    {
        GameFixture f;
        startGame(f);
        QCOMPARE(Listy[80]->Content, 9);
        Mucha->Reset();
        QCOMPARE(Listy[80]->Content, 9);
        placeFly(kMiddle);
        Mucha->Reset();
        QCOMPARE(Listy[80]->Content, 9);
        QCOMPARE(Listy[kMiddle]->Content, 3); // the caller clears the cell it left
        QCOMPARE(screenPixel(cellCentre(80).x(), cellCentre(80).y()), TestColours::fly());
        QVERIFY(screenPixel(cellCentre(kMiddle).x(), cellCentre(kMiddle).y()) != TestColours::fly());
    }

    // A new game chosen while the fly is in the air or landing ends that jump: the fly stays on the goal as the new
    // game put it, and no cell but the goal carries its mark.
    void newGameDuringJump_data()
    {
        QTest::addColumn<bool>("landing");
        QTest::newRow("in mid-air") << false;
        QTest::newRow("as it lands") << true;
    }
    void newGameDuringJump()
    {
        QFETCH(bool, landing);
        GameFixture f;
        startGame(f);
        placeFly(kMiddle);
        const auto newGame = [&f] {
            f.draws.assign(79, 1);
            Form1->NovahraClick();
        };
        // The wait handles no events: mid-air stands for the drawing just before it, landing for the one after it.
        platform::setSleepHook([&](int ms) {
            f.sleeps.push_back(ms);
            if (landing)
                QMetaObject::invokeMethod(Form1, newGame, Qt::QueuedConnection);
            else
                newGame();
        });
        f.draws = {3};
        Mucha->RobNieco();
        platform::setSleepHook([&f](int ms) { f.sleeps.push_back(ms); });
        QVERIFY(f.draws.empty());
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(80));
        QCOMPARE(Mucha->Direction, 1);
        QCOMPARE(Mucha->Frame, 0);
        std::vector<int> fresh(81, 0);
        fresh[80] = 9;
        QCOMPARE(contents(), fresh);
        QCOMPARE(screenPixel(cellCentre(80).x(), cellCentre(80).y()), TestColours::fly());
        QCOMPARE(screenDiffers(QRect(0, 0, 576, 576), {cellSquare(0), cellSquare(80)}), 0);
        f.draws = {1};
        Mucha->RobNieco();
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(79));
        QCOMPARE(Listy[79]->Content, 3);
        QCOMPARE(Listy[80]->Content, 6);
    }
};

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    FlyTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_fly.moc"
