// Game control: new game, the tick, the arrow keys, pause and resume, game over, and events that run inside a tick.
#include <QtTest>

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <set>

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
const QRect kWholeBoard(0, 0, 576, 576);

QRgb screenAtCentre(int index) { return screenPixel(cellCentre(index).x(), cellCentre(index).y()); }

// Ends the running game: the frog with no spare life jumps into the water above the start cell.
void endGame()
{
    Zaba->Lives = 0;
    setPad(1, 0, 0);
    Zaba->Pohyb(0);
}

// Runs a function on every event an object is about to receive.
class BeforeEvent : public QObject {
public:
    BeforeEvent(QObject* watched, std::function<void(QEvent*)> run) : run_(std::move(run)) { watched->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        run_(event);
        return false;
    }

private:
    std::function<void(QEvent*)> run_;
};

} // namespace

class GameControlTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first new game shows the fresh board with the frog on the start cell and the fly on the goal, the labels
    // "0" and "5", and leaves the game running with the pause command enabled and clear.
    void firstNewGame()
    {
        GameFixture f;
        QVERIFY(screenDiffers(kWholeBoard) > 0); // the intro screen
        QVERIFY(!Zaba);
        startGame(f);
        QCOMPARE(Form1->lblBody->Caption(), QString("0"));
        QCOMPARE(Form1->lblZivoty->Caption(), QString("5"));
        QVERIFY(GameRunning);
        QVERIFY(Form1->Timer1->enabled());
        QCOMPARE(Form1->Timer1->interval(), 1300);
        QVERIFY(Form1->Pauza->Enabled());
        QVERIFY(Form1->Pauza2->Enabled());
        QVERIFY(!Form1->Pauza->Checked());
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(0));
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(80));
        QCOMPARE(Mucha->Direction, 1);
        QCOMPARE(Listy[80]->Content, 9);
        QCOMPARE(screenDiffers(kWholeBoard, {cellSquare(0), cellSquare(80)}), 0);
        QCOMPARE(screenAtCentre(0), TestColours::frog());
        QCOMPARE(screenAtCentre(80), TestColours::fly());
        QCOMPARE(boardPixel(512 + 14, 14), TestColours::gold());
        QCOMPARE(ResurfaceThreshold, 4);
    }

    // A new game during a running one restarts at once: interval 1300, 5 lives, 0 points, frog on the start cell,
    // fly on the goal; the player's name and the window's layout stay.
    void newGameDuringGame()
    {
        GameFixture f;
        startGame(f);
        Form1->lblMeno->setCaption(QStringLiteral("Janko Hraško"));
        const QSize size = Form1->size();
        const QSize client = Form1->ClientSize();
        setPad(padIndex(0, 1), 3, 2);
        Zaba->Pohyb(0); // a cake: 51 points, 1295 ms
        setPad(padIndex(0, 2), 3, 4);
        Zaba->Pohyb(0); // a heart: 6 lives
        for (int i = 0; i < 10; ++i)
            Zaba->PridajBody(100);
        placeFly(padIndex(4, 4));
        QCOMPARE(Form1->Timer1->interval(), 1195);
        QCOMPARE(Zaba->Lives, 6);

        startGame(f);
        QCOMPARE(Form1->Timer1->interval(), 1300);
        QCOMPARE(Zaba->Lives, 5);
        QCOMPARE(Zaba->Score, 0);
        QCOMPARE(Form1->lblBody->Caption(), QString("0"));
        QCOMPARE(Form1->lblZivoty->Caption(), QString("5"));
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(0));
        QCOMPARE(Zaba->Direction, 0);
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(80));
        QCOMPARE(Listy[80]->Content, 9);
        for (int i = 0; i < 80; ++i)
            QCOMPARE(Listy[i]->Content, 0);
        QCOMPARE(Form1->lblMeno->Caption(), QStringLiteral("Janko Hraško"));
        QCOMPARE(Form1->size(), size);
        QCOMPARE(Form1->ClientSize(), client);
        QVERIFY(GameRunning);
        QVERIFY(Form1->Timer1->enabled());
        QCOMPARE(screenDiffers(kWholeBoard, {cellSquare(0), cellSquare(80)}), 0);
        QCOMPARE(screenAtCentre(0), TestColours::frog());
        QCOMPARE(screenAtCentre(80), TestColours::fly());
    }

    // F2 pressed again while the first new game sets itself up, as its frog or its fly first draws itself, makes no
    // second frog or fly and does not turn the game on early: the one new game ends running on a fresh board.
    void newGameInsideNewGame_data()
    {
        QTest::addColumn<bool>("fly");
        QTest::newRow("as the frog is created") << false;
        QTest::newRow("as the fly is created") << true;
    }
    void newGameInsideNewGame()
    {
        QFETCH(bool, fly);
        GameFixture f;
        QVERIFY(showAndFocus());
        Form1->Timer1->onTimer = nullptr;
        f.fallback = [](int) { return 1; };
        std::set<TZaba*> frogs;
        std::set<TMucha*> flies;
        const auto notePieces = [&] {
            if (Zaba)
                frogs.insert(Zaba);
            if (Mucha)
                flies.insert(Mucha);
        };
        bool pressedWhereMeant = false, runningEarly = true;
        const auto pressAgain = [&] {
            // Runs inside the new game, at the first drawing of the piece not yet stored.
            pressedWhereMeant = fly ? (Zaba && !Mucha) : !Zaba;
            QTest::keyClick(Form1, Qt::Key_F2);
            notePieces();
            runningEarly = GameRunning || Form1->Timer1->enabled();
        };
        // The frog's first drawing is the new game's first pumping point, the fly's the next one.
        QMetaObject::invokeMethod(
            Form1,
            [&] {
                if (fly)
                    QMetaObject::invokeMethod(Form1, pressAgain, Qt::QueuedConnection);
                else
                    pressAgain();
            },
            Qt::QueuedConnection);
        QTest::keyClick(Form1, Qt::Key_F2);
        notePieces();
        QVERIFY(pressedWhereMeant);
        QVERIFY(!runningEarly);
        QCOMPARE(frogs.size(), size_t(1));
        QCOMPARE(flies.size(), size_t(1));
        QVERIFY(GameRunning);
        QVERIFY(Form1->Timer1->enabled());
        QVERIFY(Form1->Pauza->Enabled());
        QVERIFY(!Form1->Pauza->Checked());
        QCOMPARE(Zaba->Lives, 5);
        QCOMPARE(Form1->lblZivoty->Caption(), QString("5"));
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(0));
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(80));
        std::vector<int> fresh(81, 0);
        fresh[80] = 9;
        QCOMPARE(contents(), fresh);
        QCOMPARE(screenDiffers(kWholeBoard, {cellSquare(0), cellSquare(80)}), 0);
        QCOMPARE(screenAtCentre(0), TestColours::frog());
        QCOMPARE(screenAtCentre(80), TestColours::fly());
    }

    // A new game chosen while paused or after a game over runs unpaused, and the next pause command pauses it.
    void newGameFromPauseAndOver_data()
    {
        QTest::addColumn<bool>("over");
        QTest::newRow("paused") << false;
        QTest::newRow("over") << true;
    }
    void newGameFromPauseAndOver()
    {
        QFETCH(bool, over);
        GameFixture f;
        startGame(f);
        if (over)
            endGame();
        else
            Form1->PauzaClick();
        QVERIFY(!GameRunning);
        QVERIFY(screenDiffers(captionArea(), {cellSquare(0), cellSquare(80)}) > 500);
        startGame(f);
        QVERIFY(GameRunning);
        QVERIFY(Form1->Timer1->enabled());
        QVERIFY(!Form1->Pauza->Checked());
        QVERIFY(Form1->Pauza->Enabled());
        QVERIFY(Form1->Pauza2->Enabled());
        QCOMPARE(screenDiffers(kWholeBoard, {cellSquare(0), cellSquare(80)}), 0);
        Form1->PauzaClick();
        QVERIFY(Form1->Pauza->Checked());
        QVERIFY(!GameRunning);
        QVERIFY(!Form1->Timer1->enabled());
    }

    // Pause draws its caption over the board with the pieces still visible; resume removes it, draws the frog at once
    // and leaves the fly unseen until it acts in the next tick.
    void pauseAndResume()
    {
        GameFixture f;
        startGame(f);
        Form1->PauzaClick();
        QVERIFY(Form1->Pauza->Checked());
        QVERIFY(Form1->Pauza->action()->isChecked()); // the mark the menu shows
        QVERIFY(!GameRunning);
        QVERIFY(!Form1->Timer1->enabled());
        QVERIFY(screenDiffers(captionArea(), {cellSquare(0), cellSquare(80)}) > 500);
        QCOMPARE(screenAtCentre(0), TestColours::frog());
        QCOMPARE(screenAtCentre(80), TestColours::fly());

        Form1->Pauza2->click(); // Ctrl+P's item resumes as well
        QVERIFY(!Form1->Pauza->Checked());
        QVERIFY(!Form1->Pauza->action()->isChecked());
        QVERIFY(GameRunning);
        QVERIFY(Form1->Timer1->enabled());
        QCOMPARE(screenDiffers(kWholeBoard, {cellSquare(0)}), 0);
        QCOMPARE(screenAtCentre(0), TestColours::frog());
        QCOMPARE(screenAtCentre(80), boardPixel(cellCentre(80).x(), cellCentre(80).y()));

        f.draws = {0};
        tick();
        QCOMPARE(screenAtCentre(80), TestColours::fly());
    }

    // Arrow keys do nothing before the first game, while paused and after game over.
    void arrowKeysIgnored_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("no game") << "none";
        QTest::newRow("paused") << "paused";
        QTest::newRow("over") << "over";
    }
    void arrowKeysIgnored()
    {
        QFETCH(QString, state);
        GameFixture f;
        QVERIFY(showAndFocus());
        if (state != "none")
            startGame(f);
        if (state == "paused")
            Form1->PauzaClick();
        if (state == "over")
            endGame();
        f.sleeps.clear();
        const QImage screen = Form1->Plocha->Picture().copy();
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
            QTest::keyClick(Form1, key);
        QVERIFY(f.sleeps.empty());
        QCOMPARE(Form1->Plocha->Picture(), screen);
        if (state == "none") {
            QVERIFY(!Zaba);
            Form1->Timer1->onTimer = nullptr;
            QTest::keyClick(Form1, Qt::Key_F2);
            QVERIFY(GameRunning);
            return;
        }
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(0));
        QCOMPARE(Zaba->Direction, 0);
        QCOMPARE(Listy[0]->Content, 0);
        // The menu's shortcuts still work.
        QTest::keyClick(Form1, Qt::Key_F2);
        QVERIFY(GameRunning);
        QVERIFY(!Form1->Pauza->Checked());
    }

    // While a game runs, real arrow key presses on the focused window move the frog the key's way; modifiers don't matter.
    void arrowKeysMoveFrog_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("target");
        const int middle = padIndex(4, 4);
        QTest::newRow("up") << int(Qt::Key_Up) << int(Qt::NoModifier) << 0 << middle + 1;
        QTest::newRow("down") << int(Qt::Key_Down) << int(Qt::NoModifier) << 1 << middle - 1;
        QTest::newRow("left") << int(Qt::Key_Left) << int(Qt::NoModifier) << 2 << middle - 9;
        QTest::newRow("right") << int(Qt::Key_Right) << int(Qt::NoModifier) << 3 << middle + 9;
        QTest::newRow("shift+up") << int(Qt::Key_Up) << int(Qt::ShiftModifier) << 0 << middle + 1;
    }
    void arrowKeysMoveFrog()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, direction);
        QFETCH(int, target);
        GameFixture f;
        QVERIFY(showAndFocus());
        startGame(f);
        placeFrog(padIndex(4, 4));
        QTest::keyClick(Form1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(target));
        QCOMPARE(Zaba->Direction, direction);
        QCOMPARE(Zaba->Score, 1);
        QCOMPARE(Listy[target]->Content, 1);
        QCOMPARE(f.sleeps, std::vector<int>{100});
        QCOMPARE(screenAtCentre(target), TestColours::frog());
    }

    // The tick shrinks the pads, repaints the board, draws the frog and lets the fly act: the screen then shows the
    // board with just the two pieces on it.
    void tickRepaintsBoard()
    {
        GameFixture f;
        startGame(f);
        setPad(padIndex(3, 3), 8, 2);
        Form1->Plocha->Picture().fill(Qt::white);
        f.draws = {1};
        tick();
        QCOMPARE(int(Listy[padIndex(3, 3)]->Stage), 0);
        QCOMPARE(int(Listy[padIndex(2, 2)]->Stage), 2);
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(79));
        QCOMPARE(screenDiffers(kWholeBoard, {cellSquare(0), cellSquare(79)}), 0);
        QCOMPARE(screenAtCentre(0), TestColours::frog());
        QCOMPARE(screenAtCentre(79), TestColours::fly());
        QCOMPARE(screenAtCentre(padIndex(3, 3)), TestColours::water());
        QVERIFY(Form1->Timer1->enabled());
        QVERIFY(GameRunning);
    }

    // In a tick the frog is drawn before the fly takes its turn: it is on the screen all through the fly's jump.
    void frogShownWhileTheFlyJumps()
    {
        GameFixture f;
        startGame(f);
        placeFrog(padIndex(4, 4));
        std::vector<QRgb> frogDuringWait;
        platform::setSleepHook([&](int ms) {
            f.sleeps.push_back(ms);
            frogDuringWait.push_back(screenAtCentre(padIndex(4, 4)));
        });
        f.draws = {1};
        tick();
        platform::setSleepHook([&f](int ms) { f.sleeps.push_back(ms); });
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(79));
        QCOMPARE(frogDuringWait, std::vector<QRgb>{TestColours::frog()});
    }

    // The window's own timer drives a game started with F2: at its period the pads shrink and the fly draws.
    void realTimerTicks()
    {
        GameFixture f;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        f.fallback = [](int n) { return n == 7 ? 1 : 0; };
        QTest::keyClick(Form1, Qt::Key_F2);
        QCOMPARE(int(Listy[40]->Stage), 1);
        f.drawLimits.clear();
        QTRY_COMPARE_WITH_TIMEOUT(int(Listy[40]->Stage), 2, 10000);
        QVERIFY(!f.drawLimits.empty());
        QCOMPARE(f.drawLimits.front(), 3);
        QVERIFY(Form1->Timer1->enabled());
    }

    // A key pressed while a tick pumps events moves the frog inside that tick.
    void keyInsideTick()
    {
        GameFixture f;
        startGame(f);
        QCoreApplication::postEvent(Form1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier));
        f.draws = {0};
        tick();
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(1));
        QCOMPARE(Listy[1]->Content, 1);
        QCOMPARE(Zaba->Score, 1);
        QCOMPARE(f.sleeps, std::vector<int>{100});
        QCOMPARE(screenAtCentre(1), TestColours::frog());
        QVERIFY(screenAtCentre(0) != TestColours::frog());
        QCOMPARE(f.drawLimits, std::vector<int>{3});
    }

    // The real timer goes on under the name box that F7 opens inside a tick: tick after tick the pads sink on screen
    // while the box waits for its answer, and the game goes on after it.
    void ticksGoOnUnderNameBox()
    {
        GameFixture f;
        platform::setDialogs(nullptr); // the real input box
        QVERIFY(showAndFocus());
        startGame(f);
        Form1->Timer1->setInterval(100);
        const int watched = padIndex(4, 4);
        int ticks = 0, ticksUnderBox = 0, stageAtOpen = -1;
        QPointer<QInputDialog> box;
        Form1->Timer1->onTimer = [&] {
            ++ticks;
            if (box)
                ++ticksUnderBox;
            if (ticks == 1) // F7 is handled where the tick first lets events run
                QMetaObject::invokeMethod(Form1, [] { QTest::keyClick(Form1, Qt::Key_F7); }, Qt::QueuedConnection);
            Form1->Timer1Timer();
        };
        QTimer watch;
        QElapsedTimer clock;
        clock.start();
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!box) {
                box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                if (box)
                    stageAtOpen = Listy[watched]->Stage;
            } else if (ticksUnderBox >= 3 || clock.elapsed() > 10000) {
                box->setTextValue(QStringLiteral("Janko"));
                box->accept();
                watch.stop();
            }
        });
        watch.start(10);
        QTRY_VERIFY_WITH_TIMEOUT(!watch.isActive(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(Form1->lblMeno->Caption(), QStringLiteral("Janko"), 5000);
        const int stageAtClose = Listy[watched]->Stage;
        const int ticksAtClose = ticks;
        QVERIFY2(ticksUnderBox >= 3, qPrintable(QStringLiteral("%1 ticks under the box").arg(ticksUnderBox)));
        QVERIFY(stageAtOpen >= 1);
        QVERIFY(stageAtClose > stageAtOpen);
        QCOMPARE(screenAtCentre(watched), TestColours::pad(stageAtClose));
        QTRY_VERIFY_WITH_TIMEOUT(ticks > ticksAtClose, 5000);
        Form1->Timer1->onTimer = nullptr;
    }

    // A pause that arrives while a tick pumps takes effect at once, and the rest of the tick still runs: the frog is
    // drawn and the fly moves over the pause caption, which stays.
    void pauseInsideTick()
    {
        GameFixture f;
        startGame(f);
        QMetaObject::invokeMethod(Form1, [] { Form1->PauzaClick(); }, Qt::QueuedConnection);
        f.draws = {1};
        tick();
        QVERIFY(Form1->Pauza->Checked());
        QVERIFY(!GameRunning);
        QVERIFY(!Form1->Timer1->enabled());
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(79));
        QCOMPARE(f.sleeps, std::vector<int>{100});
        QCOMPARE(screenAtCentre(0), TestColours::frog());
        QCOMPARE(screenAtCentre(79), TestColours::fly());
        QVERIFY(screenDiffers(captionArea(), {cellSquare(0), cellSquare(79), cellSquare(80)}) > 500);
        // Keys are ignored from then on, and resuming goes on as usual.
        QTest::keyClick(Form1, Qt::Key_Up);
        QCOMPARE(QPoint(Zaba->X, Zaba->Y), cellCorner(0));
        Form1->PauzaClick();
        QVERIFY(GameRunning);
        QCOMPARE(screenDiffers(kWholeBoard, {cellSquare(0)}), 0);
    }

    // The last death inside a tick's Shrink ends the game and draws the caption at once; the tick then goes on, its
    // full repaint removes the caption, the frog is drawn on the start cell and the fly moves once more.
    void gameOverInsideTick()
    {
        GameFixture f;
        startGame(f);
        const int sunk = padIndex(4, 4);
        placeFrog(sunk);
        setPad(sunk, 0, 1);
        Zaba->Lives = 0;
        int captionDuring = -1;
        bool runningDuring = true;
        f.fallback = [&](int n) {
            if (n == 9 && captionDuring < 0) {
                captionDuring = screenDiffers(captionArea(), {cellSquare(0), cellSquare(80), cellSquare(sunk)});
                runningDuring = GameRunning;
            }
            return n == 3 ? 1 : 0;
        };
        tick();
        QVERIFY(captionDuring > 500);
        QVERIFY(!runningDuring);
        QCOMPARE(f.drawLimits, (std::vector<int>{9, 3}));
        QCOMPARE(Zaba->Lives, 0);
        QCOMPARE(Zaba->Score, -5);
        QVERIFY(!GameRunning);
        QVERIFY(!Form1->Timer1->enabled());
        QVERIFY(!Form1->Pauza->Enabled());
        QVERIFY(!Form1->Pauza2->Enabled());
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(79));
        QCOMPARE(int(Listy[padIndex(5, 5)]->Stage), 2); // the pads after the frog's still advanced
        QCOMPARE(screenDiffers(kWholeBoard, {cellSquare(0), cellSquare(79)}), 0);
        QCOMPARE(screenAtCentre(0), TestColours::frog());
        QCOMPARE(screenAtCentre(79), TestColours::fly());
    }

    // A stop drops the tick that fell due and waits in the queue to run: a pause, a game over or a new game that
    // comes after the timer fired, but before its tick's turn, gets no tick after its stop.
    void stopDropsTheWaitingTick_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::newRow("the timer stopped") << QStringLiteral("timer");
        QTest::newRow("pause") << QStringLiteral("pause");
        QTest::newRow("game over") << QStringLiteral("game over");
        QTest::newRow("new game") << QStringLiteral("new game");
    }
    void stopDropsTheWaitingTick()
    {
        QFETCH(QString, stop);
        GameFixture f;
        startGame(f);
        int ticks = 0, afterStop = 0;
        bool stopped = false;
        Form1->Timer1->onTimer = [&] {
            ++ticks;
            afterStop += stopped ? 1 : 0;
        };
        // The timer's firing only queues its tick (a call queued to the timer object); the stop comes just
        // before that call's turn.
        BeforeEvent between(Form1->Timer1, [&](QEvent* event) {
            if (event->type() != QEvent::MetaCall || stopped)
                return;
            stopped = true;
            if (stop == "timer")
                Form1->Timer1->setEnabled(false);
            else if (stop == "pause")
                Form1->PauzaClick();
            else if (stop == "game over")
                Form1->KoniecHry();
            else
                Form1->NovahraClick();
        });
        Form1->Timer1->setInterval(10);
        QTRY_VERIFY_WITH_TIMEOUT(stopped, 5000);
        QTest::qWait(200); // a new game's own first tick is 1300 ms away
        QCOMPARE(afterStop, 0);
        QCOMPARE(ticks, 0);
        QCOMPARE(Form1->Timer1->enabled(), stop == "new game");
    }
};

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    GameControlTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_gamecontrol.moc"
