// The frog: its jump, the landing rules by cell code, refused moves at the edge, deaths, the game over, and the timer.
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
// Where the fly waits out of the way while the frog is tested: cell (0, 4).
const int kFlyAside = padIndex(0, 4);

// Records whether the frog was in a move whenever a key reached the window.
class KeyWatch : public QObject {
public:
    std::vector<bool> busyAtKey;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            busyAtKey.push_back(Zaba->Busy);
        return false;
    }
};
} // namespace

class FrogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A landing scores by the target's code: 1 on a pad, 51 on a cake, 1 and a life on a heart, 101 on the goal,
    // 1 - 5 on the fly, -5 in the water; other codes score 1 and stay. Labels show the result at once.
    void landing_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("content");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("lives");
        QTest::addColumn<int>("contentAfter");
        QTest::addColumn<int>("endsOn");
        QTest::addColumn<int>("interval");
        const int a = padIndex(3, 3), b = padIndex(4, 3);
        const int belowGoal = padIndex(8, 7);
        QTest::newRow("empty pad") << a << 3 << b << 1 << 0 << 1 << 5 << 1 << b << 1300;
        QTest::newRow("cake") << a << 3 << b << 4 << 2 << 51 << 5 << 1 << b << 1295;
        QTest::newRow("heart") << b << 2 << a << 2 << 4 << 1 << 6 << 1 << a << 1300;
        QTest::newRow("goal") << belowGoal << 0 << 80 << 1 << 6 << 101 << 5 << 6 << 0 << 1290;
        QTest::newRow("fly") << a << 0 << a + 1 << 1 << 3 << -4 << 4 << 3 << 0 << 1300;
        QTest::newRow("fly on a cake") << a << 1 << a - 1 << 1 << 5 << -4 << 4 << 5 << 0 << 1300;
        QTest::newRow("fly on a heart") << a << 3 << b << 1 << 7 << -4 << 4 << 7 << 0 << 1300;
        QTest::newRow("fly on the goal") << belowGoal << 0 << 80 << 1 << 9 << -4 << 4 << 9 << 0 << 1300;
        QTest::newRow("code 1") << a << 3 << b << 1 << 1 << 1 << 5 << 1 << b << 1300;
        QTest::newRow("code 8") << a << 3 << b << 1 << 8 << 1 << 5 << 8 << b << 1300;
        QTest::newRow("code -3") << a << 3 << b << 1 << -3 << 1 << 5 << -3 << b << 1300;
        QTest::newRow("code 12") << a << 3 << b << 1 << 12 << 1 << 5 << 12 << b << 1300;
        QTest::newRow("water") << a << 3 << b << 0 << 0 << -5 << 4 << 0 << 0 << 1300;
        QTest::newRow("water over a lost cake") << a << 3 << b << 0 << 2 << -5 << 4 << 2 << 0 << 1300;
    }
    void landing()
    {
        QFETCH(int, from);
        QFETCH(int, direction);
        QFETCH(int, target);
        QFETCH(int, stage);
        QFETCH(int, content);
        QFETCH(int, score);
        QFETCH(int, lives);
        QFETCH(int, contentAfter);
        QFETCH(int, endsOn);
        QFETCH(int, interval);
        GameFixture f;
        startGame(f);
        placeFly(kFlyAside);
        placeFrog(from);
        Listy[from]->Content = 1;
        setPad(target, stage, content);

        Zaba->Pohyb(direction);

        QCOMPARE(Zaba->Score, score);
        QCOMPARE(Zaba->Lives, lives);
        QCOMPARE(Form1->lblBody->Caption(), QString::number(score));
        QCOMPARE(Form1->lblZivoty->Caption(), QString::number(lives));
        QCOMPARE(Listy[target]->Content, contentAfter);
        QCOMPARE(Listy[from]->Content, 0);
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(endsOn));
        QCOMPARE(Zaba->Frame, 0);
        QVERIFY(!Zaba->Busy);
        QCOMPARE(Form1->Timer1->interval(), interval);
        QCOMPARE(f.sleeps, std::vector<int>{100});
        QCOMPARE(screenPixel(cellCentre(endsOn).x(), cellCentre(endsOn).y()), TestColours::frog());
        if (endsOn != target) {
            QVERIFY(screenPixel(cellCentre(target).x(), cellCentre(target).y()) != TestColours::frog());
            QCOMPARE(Zaba->Direction, 0);
            QCOMPARE(Listy[0]->Content, 0); // a reset leaves no mark on the start cell
        } else {
            QCOMPARE(Zaba->Direction, direction);
            // A collected item is gone from the board; the frog still shows on the screen.
            QCOMPARE(boardPixel(cellCentre(target).x(), cellCentre(target).y()), TestColours::pad(stage));
        }
        QVERIFY(GameRunning);
    }

    // A move over the edge only turns the frog: its cell gets code 1 (over whatever it held), nothing is scored and
    // there is no 100 ms wait.
    void refusedAtEdge_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("before");
        QTest::newRow("start cell, left") << 0 << 2 << 0;
        QTest::newRow("start cell, down") << 0 << 1 << 0;
        QTest::newRow("start cell with the fly, left") << 0 << 2 << 3;
        QTest::newRow("top row, up") << padIndex(3, 8) << 0 << 1;
        QTest::newRow("right column, right") << padIndex(8, 4) << 3 << 1;
    }
    void refusedAtEdge()
    {
        QFETCH(int, cell);
        QFETCH(int, direction);
        QFETCH(int, before);
        GameFixture f;
        startGame(f);
        placeFrog(cell);
        Listy[cell]->Content = before;
        const std::vector<int> codes = contents();

        Zaba->Pohyb(direction);

        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(cell));
        QCOMPARE(Zaba->Direction, direction);
        QCOMPARE(Zaba->Frame, 0);
        QVERIFY(!Zaba->Busy);
        QCOMPARE(Listy[cell]->Content, 1);
        std::vector<int> expected = codes;
        expected[size_t(cell)] = 1;
        QCOMPARE(contents(), expected);
        QCOMPARE(Zaba->Score, 0);
        QCOMPARE(Form1->lblBody->Caption(), QString("0"));
        QVERIFY(f.sleeps.empty());
        QCOMPARE(screenPixel(cellCentre(cell).x(), cellCentre(cell).y()), TestColours::frog());
    }

    // Leaving a cell writes 0 even over the fly's mark; the fly then takes its 3 off all the same, and the frog
    // landing on the resulting code -3 scores 1 and leaves it.
    void leavingWipesTheFlysMark()
    {
        GameFixture f;
        startGame(f);
        placeFly(0); // the fly sits on the start cell with the frog just reset there
        QCOMPARE(Listy[0]->Content, 3);
        Zaba->Pohyb(0);
        QCOMPARE(Listy[0]->Content, 0);
        QCOMPARE(Listy[1]->Content, 1);
        f.draws = {3};
        Mucha->RobNieco(); // the fly leaves to the right
        QCOMPARE(Listy[0]->Content, -3);
        QCOMPARE(Listy[padIndex(1, 0)]->Content, 3);
        Zaba->Pohyb(1);
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(0));
        QCOMPARE(Zaba->Score, 2);
        QCOMPARE(Zaba->Lives, 5);
        QCOMPARE(Listy[0]->Content, -3);
        QCOMPARE(Listy[1]->Content, 0);
    }

    // Goals shorten the timer by 10 ms and cakes by 5 ms only while it is above 500 ms, so it stops at 500 or 495.
    void timerShortens_data()
    {
        QTest::addColumn<QList<int>>("bonuses");
        QTest::addColumn<int>("interval");
        QList<int> goals80(80, 100);
        QTest::newRow("80 goals") << goals80 << 500;
        QTest::newRow("81 goals") << (goals80 + QList<int>{100}) << 500;
        QTest::newRow("160 cakes") << QList<int>(160, 50) << 500;
        QTest::newRow("161 cakes") << QList<int>(161, 50) << 500;
        const QList<int> to505 = QList<int>{50} + QList<int>(79, 100);
        QTest::newRow("a cake and 79 goals") << to505 << 505;
        QTest::newRow("then a goal") << (to505 + QList<int>{100}) << 495;
        QTest::newRow("then a goal and more") << (to505 + QList<int>{100, 100, 50}) << 495;
        QTest::newRow("then a cake") << (to505 + QList<int>{50, 100}) << 500;
        QTest::newRow("other amounts") << QList<int>{1, -5, 0, 51, 101, 49, 99} << 1300;
    }
    void timerShortens()
    {
        QFETCH(QList<int>, bonuses);
        QFETCH(int, interval);
        GameFixture f;
        startGame(f);
        int sum = 0;
        for (int n : bonuses) {
            Zaba->PridajBody(n);
            sum += n;
        }
        QCOMPARE(Form1->Timer1->interval(), interval);
        QCOMPARE(Zaba->Score, sum);
        QCOMPARE(Form1->lblBody->Caption(), QString::number(sum));
    }

    // Five deaths leave 0 spare lives; the sixth costs 5 more points and ends the game with the frog drawn on the
    // start cell and the game-over caption over the board.
    void sixthDeathEndsGame()
    {
        GameFixture f;
        startGame(f);
        setPad(1, 0, 0); // open water above the start cell
        for (int death = 1; death <= 5; ++death) {
            Zaba->Pohyb(0);
            QCOMPARE(Zaba->Lives, 5 - death);
            QCOMPARE(Zaba->Score, -5 * death);
            QCOMPARE(Form1->lblZivoty->Caption(), QString::number(5 - death));
            QVERIFY(GameRunning);
            QVERIFY(Form1->Timer1->enabled());
        }
        QCOMPARE(screenDiffers(captionArea(), {cellSquare(0), cellSquare(80)}), 0);
        Zaba->Pohyb(0);
        QCOMPARE(Zaba->Lives, 0);
        QCOMPARE(Zaba->Score, -30);
        QCOMPARE(Form1->lblBody->Caption(), QString("-30"));
        QCOMPARE(Form1->lblZivoty->Caption(), QString("0"));
        QVERIFY(!GameRunning);
        QVERIFY(!Form1->Timer1->enabled());
        QVERIFY(!Form1->Pauza->Enabled());
        QVERIFY(!Form1->Pauza2->Enabled());
        QVERIFY(!Zaba->Busy);
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(0));
        QCOMPARE(screenPixel(cellCentre(0).x(), cellCentre(0).y()), TestColours::frog());
        QVERIFY(screenDiffers(captionArea(), {cellSquare(0), cellSquare(80)}) > 500);
    }

    // A key pressed while the frog jumps reaches the window and is dropped: the nested move returns at once.
    void keyDuringJumpIsDropped()
    {
        GameFixture f;
        startGame(f);
        KeyWatch watch;
        Form1->installEventFilter(&watch);
        QCoreApplication::postEvent(Form1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
        Zaba->Pohyb(0);
        Form1->removeEventFilter(&watch);
        QCOMPARE(watch.busyAtKey, std::vector<bool>{true});
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(1));
        QCOMPARE(Zaba->Direction, 0);
        QCOMPARE(Zaba->Score, 1);
        QCOMPARE(f.sleeps, std::vector<int>{100});
        QCOMPARE(Listy[1]->Content, 1);
        QCOMPARE(Listy[padIndex(1, 0)]->Content, 0);
    }

    // A new game chosen while the frog is in a jump ends that jump: the frog stays on the start cell as the new game
    // put it, with no point and no mark, and the next key moves it from there as usual.
    void newGameDuringJump_data()
    {
        QTest::addColumn<int>("when");
        QTest::newRow("while it turns") << 0;
        QTest::newRow("in mid-air") << 1;
        QTest::newRow("as it lands") << 2;
    }
    void newGameDuringJump()
    {
        QFETCH(int, when);
        GameFixture f;
        startGame(f);
        placeFrog(padIndex(4, 4));
        Listy[padIndex(4, 4)]->Content = 1;
        Zaba->PridajBody(7);
        const auto newGame = [&f] {
            f.draws.assign(79, 1);
            Form1->NovahraClick();
        };
        if (when == 0)
            QMetaObject::invokeMethod(Form1, newGame, Qt::QueuedConnection);
        // The wait handles no events: mid-air stands for the drawing just before it, landing for the one after it.
        platform::setSleepHook([&](int ms) {
            f.sleeps.push_back(ms);
            if (when == 1)
                newGame();
            if (when == 2)
                QMetaObject::invokeMethod(Form1, newGame, Qt::QueuedConnection);
        });
        Zaba->Pohyb(3);
        platform::setSleepHook([&f](int ms) { f.sleeps.push_back(ms); });
        QVERIFY(f.draws.empty());
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(0));
        QCOMPARE(Zaba->Direction, 0);
        QCOMPARE(Zaba->Frame, 0);
        QVERIFY(!Zaba->Busy);
        QCOMPARE(Zaba->Score, 0);
        QCOMPARE(Zaba->Lives, 5);
        QCOMPARE(Form1->lblBody->Caption(), QString("0"));
        std::vector<int> fresh(81, 0);
        fresh[80] = 9;
        QCOMPARE(contents(), fresh);
        QCOMPARE(screenPixel(cellCentre(0).x(), cellCentre(0).y()), TestColours::frog());
        QCOMPARE(screenDiffers(QRect(0, 0, 576, 576), {cellSquare(0), cellSquare(80)}), 0);
        Zaba->Pohyb(0);
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(1));
        QCOMPARE(Zaba->Score, 1);
    }

    // The player sees the jump: once the key's events have run, the window shows the frog on its new cell, the pad
    // where it stood, and the fly where it waits. (Read from the window: a drawing it is not told of never shows.)
    void jumpSeenInTheWindow()
    {
        GameFixture f;
        QVERIFY(showAndFocus());
        startGame(f);
        placeFly(kFlyAside);
        setPad(padIndex(0, 1), 1, 0);
        const QPoint start = cellCentre(0), fly = cellCentre(kFlyAside);
        // The upper part of the frog on its new cell: no square the jump wipes on its way covers it.
        const QPoint landed = cellCentre(padIndex(0, 1)) - QPoint(0, 10);
        const QImage before = shownBoard();
        QCOMPARE(shownPixel(before, start.x(), start.y()), TestColours::frog());
        QCOMPARE(shownPixel(before, landed.x(), landed.y()), TestColours::pad(1));
        QTest::keyClick(Form1, Qt::Key_Up);
        QCOMPARE(Zaba->Score, 1);
        const QImage after = shownBoard();
        QCOMPARE(shownPixel(after, landed.x(), landed.y()), TestColours::frog());
        QCOMPARE(shownPixel(after, start.x(), start.y()), TestColours::pad(1));
        QCOMPARE(shownPixel(after, fly.x(), fly.y()), TestColours::fly());
    }

    // A new game chosen while the frog, landed, draws itself on a cake, on a heart or back on the start cell after the
    // gold: the landing's bonus is not paid into the new game, which starts with 0 points, 5 lives and 1300 ms.
    void newGameAfterLanding_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("content");
        const int a = padIndex(3, 3), b = padIndex(4, 3);
        QTest::newRow("cake") << a << 3 << b << 2;
        QTest::newRow("heart") << b << 2 << a << 4;
        QTest::newRow("gold") << padIndex(8, 7) << 0 << 80 << 6;
    }
    void newGameAfterLanding()
    {
        QFETCH(int, from);
        QFETCH(int, direction);
        QFETCH(int, target);
        QFETCH(int, content);
        GameFixture f;
        startGame(f);
        placeFly(kFlyAside);
        placeFrog(from);
        if (target != 80)
            setPad(target, 3, content);
        // The new game comes as the frog is drawn after its landing: on its cell with the item gone from the board
        // (eaten), or back on the start cell after the gold.
        const QPoint at = cellCentre(target == 80 ? 0 : target);
        AtMoment newGame(
            [at, target] {
                return screenPixel(at.x(), at.y()) == TestColours::frog()
                       && (target == 80 || (boardPixel(at.x(), at.y()) != TestColours::cake()
                                            && boardPixel(at.x(), at.y()) != TestColours::heart()));
            },
            [&f] {
                f.draws.assign(79, 1);
                Form1->NovahraClick();
            });
        Zaba->Pohyb(direction);
        QVERIFY(newGame.done());
        QVERIFY(f.draws.empty());
        QCOMPARE(Zaba->Score, 0);
        QCOMPARE(Zaba->Lives, 5);
        QCOMPARE(Form1->Timer1->interval(), 1300);
        QCOMPARE(Form1->lblBody->Caption(), QString("0"));
        QCOMPARE(Form1->lblZivoty->Caption(), QString("5"));
        QVERIFY(!Zaba->Busy);
        QVERIFY(GameRunning);
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(0));
        std::vector<int> fresh(81, 0);
        fresh[80] = 9;
        QCOMPARE(contents(), fresh);
    }
};

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    FrogTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_frog.moc"
