// A running game pauses, as with F3, when the player looks away: another program becomes the active one, or the
// window is minimised. The game's own dialogs are not looking away.
#include <QtTest>

#include <QInputDialog>
#include <QKeyEvent>
#include <qpa/qwindowsysteminterface.h>

#include "app/Unit1.h"
#include "game/Zaba.h"
#include "platform/Dialogs.h"
#include "support/GameBoard.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {
const QRect kWholeBoard(0, 0, 576, 576);

// The application's state as the window system reports it, delivered the way Qt delivers it.
void deliverApplicationState(Qt::ApplicationState state)
{
    QWindowSystemInterface::handleApplicationStateChanged(state);
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
}

// The game is paused as F3 pauses it: the mark, the stopped timer, the caption over an otherwise unchanged screen.
void verifyPausedAsByF3(const QImage& screenBefore)
{
    QVERIFY(Form1->Pauza->Checked());
    QVERIFY(!Form1->Pauza2->Checked());
    QVERIFY(Form1->Pauza->Enabled());
    QVERIFY(!GameRunning);
    QVERIFY(!Form1->Timer1->enabled());
    const QImage& screen = Form1->Plocha->Picture();
    int insideCaption = 0, outsideCaption = 0;
    for (int y = 0; y < 576; ++y)
        for (int x = 0; x < 576; ++x)
            if (screen.pixel(x, y) != screenBefore.pixel(x, y))
                ++(captionArea().contains(x, y) ? insideCaption : outsideCaption);
    QVERIFY2(insideCaption > 500, qPrintable(QString::number(insideCaption)));
    QCOMPARE(outsideCaption, 0);
}

void verifyRunning()
{
    QVERIFY(GameRunning);
    QVERIFY(!Form1->Pauza->Checked());
    QVERIFY(Form1->Timer1->enabled());
}
} // namespace

class LookAwayTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Another program becoming active (or the game being hidden or suspended) pauses a running game as F3 does, and
    // the game stays paused when the player comes back, until F3 resumes it.
    void anotherProgramPausesTheGame_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("inactive") << int(Qt::ApplicationInactive);
        QTest::newRow("hidden") << int(Qt::ApplicationHidden);
        QTest::newRow("suspended") << int(Qt::ApplicationSuspended);
    }
    void anotherProgramPausesTheGame()
    {
        QFETCH(int, state);
        GameFixture f;
        QVERIFY(showAndFocus());
        startGame(f);
        const QImage before = Form1->Plocha->Picture().copy();
        deliverApplicationState(Qt::ApplicationState(state));
        verifyPausedAsByF3(before);
        const QImage paused = Form1->Plocha->Picture().copy();

        deliverApplicationState(Qt::ApplicationActive);
        QVERIFY(showAndFocus()); // the player comes back to the window
        QVERIFY(Form1->Pauza->Checked());
        QVERIFY(!GameRunning);
        QCOMPARE(Form1->Plocha->Picture(), paused);

        QTest::keyClick(Form1, Qt::Key_F3);
        verifyRunning();
        QCOMPARE(screenDiffers(kWholeBoard, {cellSquare(0)}), 0);
    }

    // Looking away while F2 sets up a new game (the window system's news arrives while the pieces are drawn) is
    // kept: the new game starts paused, as F3 leaves it, also when the player was back before it was ready; F3
    // then resumes it.
    void lookingAwayDuringSetUpPausesTheNewGame_data()
    {
        QTest::addColumn<QList<int>>("states"); // delivered one after the other amid the set-up
        QTest::addColumn<bool>("paused");
        QTest::newRow("another program active") << QList<int>{Qt::ApplicationInactive} << true;
        QTest::newRow("hidden") << QList<int>{Qt::ApplicationHidden} << true;
        QTest::newRow("away and back before the game is ready")
            << QList<int>{Qt::ApplicationInactive, Qt::ApplicationActive} << true;
        QTest::newRow("not away") << QList<int>{Qt::ApplicationActive} << false;
    }
    void lookingAwayDuringSetUpPausesTheNewGame()
    {
        QFETCH(QList<int>, states);
        QFETCH(bool, paused);
        GameFixture f;
        showAndFocus();
        startGame(f);
        // The next F2: its tenth random draw happens amid drawing the new game.
        int drawn = 0;
        f.fallback = [&](int) {
            if (++drawn == 10)
                for (const int state : states)
                    deliverApplicationState(Qt::ApplicationState(state));
            return 0;
        };
        QTest::keyClick(Form1, Qt::Key_F2);
        QVERIFY(drawn >= 10);
        QCoreApplication::processEvents();
        if (!paused) {
            verifyRunning();
            return;
        }
        QVERIFY(Form1->Pauza->Checked());
        QVERIFY(Form1->Pauza->Enabled());
        QVERIFY(!GameRunning);
        QVERIFY(!Form1->Timer1->enabled());
        deliverApplicationState(Qt::ApplicationActive);
        QVERIFY(Form1->Pauza->Checked());
        QTest::keyClick(Form1, Qt::Key_F3);
        verifyRunning();
    }

    // Looking away while no game runs changes nothing: before the first game, while paused (it must not resume),
    // after a game over.
    void nothingRunningNothingChanges_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("no game yet") << "none";
        QTest::newRow("paused") << "paused";
        QTest::newRow("game over") << "over";
    }
    void nothingRunningNothingChanges()
    {
        QFETCH(QString, situation);
        GameFixture f;
        QVERIFY(showAndFocus());
        if (situation != "none")
            startGame(f);
        if (situation == "paused")
            QTest::keyClick(Form1, Qt::Key_F3);
        if (situation == "over") {
            Zaba->Lives = 0;
            setPad(1, 0, 0);
            Zaba->Pohyb(0);
        }
        const bool checked = Form1->Pauza->Checked();
        const bool enabled = Form1->Pauza->Enabled();
        const QImage before = Form1->Plocha->Picture().copy();
        deliverApplicationState(Qt::ApplicationInactive);
        deliverApplicationState(Qt::ApplicationActive);
        QVERIFY(!GameRunning);
        QVERIFY(!Form1->Timer1->enabled());
        QCOMPARE(Form1->Pauza->Checked(), checked);
        QCOMPARE(Form1->Pauza->Enabled(), enabled);
        QCOMPARE(Form1->Plocha->Picture(), before);
    }

    // Minimising the window pauses a running game as F3 does; other changes of the window's state do not.
    void minimisedWindowPauses_data()
    {
        QTest::addColumn<int>("windowState");
        QTest::addColumn<bool>("fromWindowSystem");
        QTest::addColumn<bool>("pauses");
        QTest::newRow("minimised by the window manager") << int(Qt::WindowMinimized) << true << true;
        QTest::newRow("minimised by the program") << int(Qt::WindowMinimized) << false << true;
        QTest::newRow("maximised") << int(Qt::WindowMaximized) << true << false;
        QTest::newRow("full screen") << int(Qt::WindowFullScreen) << false << false;
    }
    void minimisedWindowPauses()
    {
        QFETCH(int, windowState);
        QFETCH(bool, fromWindowSystem);
        QFETCH(bool, pauses);
        GameFixture f;
        QVERIFY(showAndFocus());
        startGame(f);
        const QImage before = Form1->Plocha->Picture().copy();
        if (fromWindowSystem) {
            QWindowSystemInterface::handleWindowStateChanged(Form1->windowHandle(), Qt::WindowStates(windowState));
            QWindowSystemInterface::flushWindowSystemEvents();
        } else {
            Form1->setWindowState(Qt::WindowStates(windowState));
        }
        QCoreApplication::processEvents();
        QVERIFY(Form1->windowState() & Qt::WindowStates(windowState));
        if (pauses) {
            verifyPausedAsByF3(before);
        } else {
            verifyRunning();
            QCOMPARE(Form1->Plocha->Picture(), before);
        }
    }

    // The name's input box (F7 with the panel at the bottom) is the game's own window: while it is open the game keeps
    // running and its ticks go on, as without remembering anything.
    void ownInputBoxIsNotLookingAway()
    {
        GameFixture f;
        platform::setDialogs(nullptr); // the real input box
        QVERIFY(showAndFocus());
        startGame(f);
        int ticks = 0;
        Form1->Timer1->onTimer = [&ticks] {
            ++ticks;
            Form1->Timer1Timer();
        };
        Form1->Timer1->setInterval(20);
        bool sawBox = false, runningInside = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            sawBox = box != nullptr;
            if (!box)
                return;
            if (!QTest::qWaitForWindowActive(box))
                qWarning("the input box did not become active");
            QTest::qWait(300); // ticks and the window system's activation run inside the box
            runningInside = GameRunning && !Form1->Pauza->Checked() && Form1->Timer1->enabled();
            box->reject();
        });
        QTest::keyClick(Form1, Qt::Key_F7);
        QVERIFY(sawBox);
        QVERIFY(runningInside);
        QVERIFY2(ticks > 3, qPrintable(QString::number(ticks)));
        QCoreApplication::processEvents();
        verifyRunning();
        platform::setDialogs(&f.dialogs);
    }
};

QTEST_MAIN(LookAwayTest)
#include "test_lookaway.moc"
