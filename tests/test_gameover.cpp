// Game over reached through play: what the player sees before the score dialogs, what the table stores, a jump
// paused in the last death, a save that fails at game over, and a new game chosen while the fly kills the frog.
#include <QtTest>

#include <QApplication>
#include <QTimer>

#include "app/Unit1.h"
#include "game/List.h"
#include "game/Mucha.h"
#include "game/Zaba.h"
#include "platform/Application.h"
#include "platform/Cp1250.h"
#include "platform/Sleep.h"
#include "support/GameBoard.h"
#include "support/TestSupport.h"
#include "toplist/StringGrid.h"
#include "toplist/Toplist.h"

using namespace testing_support;

namespace {

const QString kPlayer = QStringLiteral("Janko Hraško");

QByteArray defaultTable()
{
    QByteArray bytes;
    for (int n = 15; n >= 1; --n)
        bytes += scoreRecord("<prazdne>", n * 10);
    return bytes;
}

// Closes the high-score window by releasing Escape as soon as it shows modally, noting what it showed.
class TableWatch {
public:
    TableWatch()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal != TopListForm) // the window may not exist yet: it is made at its first use
                return;
            ++showings;
            rows.clear();
            for (int r = 1; r <= 15; ++r)
                rows << TopListForm->gridToplist->Cells(1, r) + '|' + TopListForm->gridToplist->Cells(2, r);
            QTest::keyRelease(TopListForm, Qt::Key_Escape);
        });
        timer_.start();
    }
    int showings = 0;
    QStringList rows; // "name|score" of ranks 1 to 15
private:
    QTimer timer_;
};

QStringList defaultRows()
{
    QStringList rows;
    for (int n = 15; n >= 1; --n)
        rows << QStringLiteral("<prazdne>|%1").arg(n * 10);
    return rows;
}

// A game in the shown, focused window with the player's name set and 51 points earned on a cake; the frog stands
// on the cake's cell above the start cell with no spare life left.
void playToLastLife(GameFixture& f)
{
    QVERIFY(showAndFocus());
    startGame(f);
    Form1->lblMeno->setCaption(kPlayer);
    setPad(padIndex(0, 1), 3, 2);
    QTest::keyClick(Form1, Qt::Key_Up);
    QCOMPARE(Zaba->Score, 51);
    QCOMPARE(Listy[padIndex(0, 1)]->Content, 1);
    Zaba->Lives = 0;
}

enum class Death { Water, Fly, Sinks };

// The last death, the way the case says.
void dieLastTime(GameFixture& f, Death how)
{
    switch (how) {
    case Death::Water: // the player jumps into open water
        setPad(padIndex(0, 2), 0, 0);
        QTest::keyClick(Form1, Qt::Key_Up);
        break;
    case Death::Fly: // the fly jumps onto the frog in a tick
        placeFly(padIndex(1, 1));
        f.draws = {2};
        tick();
        break;
    case Death::Sinks: // the pad sinks under the frog in a tick
        setPad(padIndex(0, 1), 0, 1);
        tick();
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Death)

class GameOverTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A last death that ranks: the caption is on the board and the timer stopped while the name is asked; the
    // player's name is proposed (Cancel keeps it); the table stores the score the panel shows, the last death's 5
    // points taken; the window then shows the table with the new entry.
    void rankingGameOver_data()
    {
        QTest::addColumn<Death>("how");
        QTest::newRow("jump into the water") << Death::Water;
        QTest::newRow("the fly lands on the frog") << Death::Fly;
        QTest::newRow("the pad sinks under the frog") << Death::Sinks;
    }
    void rankingGameOver()
    {
        QFETCH(Death, how);
        GameFixture f;
        writeScoreFile(defaultTable());
        playToLastLife(f);
        bool timerDuring = true, runningDuring = true, pauseEnabledDuring = true;
        int captionDuring = 0;
        QString scoreDuring;
        f.dialogs.duringInput = [&] {
            timerDuring = Form1->Timer1->enabled();
            runningDuring = GameRunning;
            pauseEnabledDuring = Form1->Pauza->Enabled() || Form1->Pauza2->Enabled();
            captionDuring = screenDiffers(captionArea());
            scoreDuring = Form1->lblBody->Caption();
        };
        TableWatch watch;
        dieLastTime(f, how);

        QCOMPARE(int(f.dialogs.inputs.size()), 1);
        QCOMPARE(f.dialogs.inputs[0].initial, kPlayer);
        QCOMPARE(f.dialogs.inputs[0].caption, QStringLiteral("Zadanie mena"));
        QVERIFY(!timerDuring);
        QVERIFY(!runningDuring);
        QVERIFY(!pauseEnabledDuring);
        QVERIFY2(captionDuring > 500, qPrintable(QString::number(captionDuring)));
        QCOMPARE(scoreDuring, QStringLiteral("46"));

        QCOMPARE(Zaba->Score, 46);
        QCOMPARE(Form1->lblBody->Caption(), QStringLiteral("46"));
        QByteArray expected = defaultTable().left(11 * 36) + scoreRecord(platform::encodeCp1250(kPlayer), 46) +
                              defaultTable().mid(11 * 36, 3 * 36);
        QCOMPARE(readScoreFile(), expected);
        QCOMPARE(watch.showings, 1);
        QStringList rows = defaultRows().mid(0, 14);
        rows.insert(11, kPlayer + QStringLiteral("|46"));
        QCOMPARE(watch.rows, rows);
        QVERIFY(!GameRunning);
        QVERIFY(!Form1->Timer1->enabled());
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // A pause that arrives while the last jump is under way: the jump ends in the water and the game is over with
    // the pause mark still set; the pause commands do nothing then, and a new game clears the mark.
    void jumpPausedInLastDeath()
    {
        GameFixture f;
        writeScoreFile(defaultTable());
        Form1->show();
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        startGame(f);
        Zaba->Lives = 0;
        setPad(1, 0, 0);
        QMetaObject::invokeMethod(Form1, [] { Form1->PauzaClick(); }, Qt::QueuedConnection);
        QTest::keyClick(Form1, Qt::Key_Up);
        QCOMPARE(f.sleeps, std::vector<int>{100}); // the jump went on under the pause
        QCOMPARE(Zaba->Score, -5);
        QVERIFY(!GameRunning);
        QVERIFY(!Form1->Timer1->enabled());
        QVERIFY(Form1->Pauza->Checked());
        QVERIFY(Form1->Pauza->action()->isChecked());
        QVERIFY(!Form1->Pauza->Enabled());
        QVERIFY(!Form1->Pauza2->Enabled());
        QVERIFY(f.dialogs.inputs.empty()); // -5 does not rank

        QTest::keyClick(Form1, Qt::Key_F3);
        QTest::keyClick(Form1, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(Form1->Pauza->Checked());
        QVERIFY(!GameRunning);
        QVERIFY(!Form1->Timer1->enabled());

        Form1->Timer1->onTimer = nullptr;
        QTest::keyClick(Form1, Qt::Key_F2);
        QVERIFY(!Form1->Pauza->Checked());
        QVERIFY(!Form1->Pauza->action()->isChecked());
        QVERIFY(GameRunning);
    }

    // A save that fails at game over (the disk fills up) is reported, and the window still shows: the table as the
    // file holds it, without the new entry. The game is over all the same.
    void failedSaveAtGameOver()
    {
        GameFixture f;
        writeScoreFile(defaultTable());
        playToLastLife(f);
        TableWatch watch;
        FileSizeLimit full(100);
        QVERIFY(full.active());
        dieLastTime(f, Death::Water);
        QVERIFY(full.lift());

        QCOMPARE(int(f.dialogs.inputs.size()), 1);
        QCOMPARE(f.dialogs.messages,
                 QStringList{QStringLiteral("Chyba pri praci zo súborom \"toplist.dat\"! (Disk full)")});
        QCOMPARE(watch.showings, 1);
        QCOMPARE(watch.rows, defaultRows());
        QCOMPARE(readScoreFile(), defaultTable());
        QVERIFY(!GameRunning);
        QVERIFY(!Form1->Timer1->enabled());
        QVERIFY(!Form1->Pauza->Enabled());
        QCOMPARE(Form1->lblBody->Caption(), QStringLiteral("46"));
    }

    // A new game that arrives while the fly's landing kills the frog for the last time (here queued while the table's
    // not-found message shows) runs when the frog is drawn on its start cell: the fly's landing then ends, and the
    // new board carries no mark but the fly's 9 on the goal.
    void newGameWhileTheFlyKillsTheFrog()
    {
        GameFixture f;
        startGame(f);
        const int frog = padIndex(4, 4);
        placeFrog(frog);
        Listy[frog]->Content = 1;
        Zaba->Lives = 0;
        placeFly(padIndex(5, 4));
        const auto newGame = [&f] {
            f.draws.assign(79, 1);
            Form1->NovahraClick();
        };
        f.dialogs.duringMessage = [&] { QMetaObject::invokeMethod(Form1, newGame, Qt::QueuedConnection); };
        f.draws = {2};
        Mucha->RobNieco();
        QCOMPARE(f.dialogs.messages, QStringList{QStringLiteral("Súbor \"toplist.dat\" nenájdený!")});
        QVERIFY(f.draws.empty()); // the new game ran
        QVERIFY(GameRunning);
        QCOMPARE(Zaba->Lives, 5);
        QCOMPARE(Zaba->Score, 0);
        QCOMPARE(QPoint(Mucha->X, Mucha->Y), cellCorner(80));
        std::vector<int> fresh(81, 0);
        fresh[80] = 9;
        QCOMPARE(contents(), fresh);
        QCOMPARE(screenDiffers(QRect(0, 0, 576, 576), {cellSquare(0), cellSquare(80)}), 0);
    }
};

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    GameOverTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_gameover.moc"
