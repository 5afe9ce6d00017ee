// A monkey plays the real window offscreen: tens of thousands of random keys, ticks and name edits, many of
// them arriving nested inside a tick or a jump, and after every top-level event the game's invariants hold.
//
// The run is reproducible: the seed is printed, and KVAKOVISKO_MONKEY_SEED replays it;
// KVAKOVISKO_MONKEY_EVENTS sets how many top-level events are played.
#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>

#include "app/Unit1.h"
#include "board/Board.h"
#include "game/List.h"
#include "game/Mucha.h"
#include "game/Zaba.h"
#include "platform/Application.h"
#include "support/TestSupport.h"

using testing_support::GameFixture;
using testing_support::showAndFocus;

namespace {

// An action delivered through the event queue: it runs wherever the game next pumps its events.
class ActionEvent : public QEvent {
public:
    static QEvent::Type kind()
    {
        static const int type = QEvent::registerEventType();
        return QEvent::Type(type);
    }
    explicit ActionEvent(std::function<void()> action) : QEvent(kind()), run(std::move(action)) {}
    std::function<void()> run;
};

class Monkey : public QObject {
public:
    explicit Monkey(std::uint64_t seed) : random_(seed) {}

    int draw(int n) { return std::uniform_int_distribution<int>(0, n)(random_); }

    // How deep in the monkey's own events the game is running now; 0 between top-level events.
    int depth = 0;
    // Set when one of the monkey's events ran inside another.
    bool nestedRan = false;
    long nestedEvents = 0;
    long topLevelEvents = 0;
    long ticks = 0;

    void post(std::function<void()> action) { QCoreApplication::postEvent(this, new ActionEvent(std::move(action))); }

    // One top-level event: `action` runs with the depth raised, so what it pumps counts as nested.
    void topLevel(const std::function<void()>& action)
    {
        ++topLevelEvents;
        ++depth;
        action();
        --depth;
    }

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() != ActionEvent::kind())
            return;
        if (depth > 0) {
            nestedRan = true;
            ++nestedEvents;
        } else {
            ++topLevelEvents;
        }
        ++depth;
        static_cast<ActionEvent*>(event)->run();
        --depth;
    }

private:
    std::mt19937_64 random_;
};

// A score file whose every score is out of reach, so no finished game ranks and no window opens modally.
void writeUnbeatableTable()
{
    QFile file(QStringLiteral("toplist.dat"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < 15; ++i)
        file.write(testing_support::scoreRecord("Opica", std::numeric_limits<std::int32_t>::max()));
}

bool onCell(int x, int y) { return x % 64 == 0 && y % 64 == 0 && x >= 0 && y >= 0 && x <= 512 && y <= 512; }

// What holds after every top-level event; returns the first broken rule, or nothing.
QString brokenInvariant(bool clean)
{
    // The timer runs exactly while a game runs; the pause items follow the game's state together.
    if (Form1->Timer1->enabled() != GameRunning)
        return QStringLiteral("timer %1 while GameRunning %2").arg(Form1->Timer1->enabled()).arg(GameRunning);
    if (Form1->Pauza->Enabled() != Form1->Pauza2->Enabled())
        return QStringLiteral("Pauza and Pauza2 enabled differently");
    if (Form1->Pauza2->Checked())
        return QStringLiteral("Pauza2 checked");
    if (GameRunning && (!Form1->Pauza->Enabled() || Form1->Pauza->Checked()))
        return QStringLiteral("running game with pause disabled or checked");
    if (Form1->Pauza->Enabled() && GameRunning == Form1->Pauza->Checked())
        return QStringLiteral("pause enabled but the game neither runs nor is paused");
    // Scoring only ever shortens the interval, by 5 or 10 ms while it is above 500 ms.
    const int interval = Form1->Timer1->interval();
    if (interval < 495 || interval > 1300)
        return QStringLiteral("timer interval %1").arg(interval);
    if (GameRunning && (!Zaba || !Mucha))
        return QStringLiteral("a game runs without its pieces");
    for (int i = 0; i < 81; ++i) {
        const int stage = Listy[i]->Stage;
        if (stage < 0 || stage > 8 || ((i == 0 || i == 80) && stage != 1))
            return QStringLiteral("pad %1 at stage %2").arg(i).arg(stage);
    }
    if (Zaba) {
        if (Form1->lblBody->Caption() != QString::number(Zaba->Score))
            return QStringLiteral("score label %1, score %2").arg(Form1->lblBody->Caption()).arg(Zaba->Score);
        if (Form1->lblZivoty->Caption() != QString::number(Zaba->Lives))
            return QStringLiteral("lives label %1, lives %2").arg(Form1->lblZivoty->Caption()).arg(Zaba->Lives);
        if (Zaba->Lives < 0)
            return QStringLiteral("lives %1").arg(Zaba->Lives);
        // Every move has finished; a nested new game may leave the frog half a cell off, never elsewhere.
        if (Zaba->Busy || Zaba->Frame != 0 || Zaba->Direction < 0 || Zaba->Direction > 3 || Zaba->X % 32 != 0 ||
            Zaba->Y % 32 != 0)
            return QStringLiteral("frog busy %1 frame %2 direction %3 at %4,%5")
                .arg(Zaba->Busy).arg(Zaba->Frame).arg(Zaba->Direction).arg(Zaba->X).arg(Zaba->Y);
    }
    if (Mucha) {
        if (Mucha->Frame != 0 || Mucha->Direction < 0 || Mucha->Direction > 3 || Mucha->X % 32 != 0 || Mucha->Y % 32 != 0)
            return QStringLiteral("fly frame %1 direction %2 at %3,%4").arg(Mucha->Frame).arg(Mucha->Direction).arg(Mucha->X).arg(Mucha->Y);
    }
    if (clean && Zaba && Mucha) {
        // Without nested events every piece at rest stands on a cell, and the goal carries the fly's mark
        // exactly while the fly is there (the frog never rests on the goal, so it cannot wipe that mark).
        if (!onCell(Zaba->X, Zaba->Y) || !onCell(Mucha->X, Mucha->Y))
            return QStringLiteral("frog at %1,%2, fly at %3,%4 off their cells").arg(Zaba->X).arg(Zaba->Y).arg(Mucha->X).arg(Mucha->Y);
        const bool flyOnGoal = Mucha->X == 512 && Mucha->Y == 0;
        if (Listy[80]->Content != (flyOnGoal ? 9 : 6))
            return QStringLiteral("goal code %1 with the fly %2 it").arg(Listy[80]->Content).arg(flyOnGoal ? "on" : "off");
    }
    return {};
}

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Random play, with bursts of events arriving inside ticks and jumps, never crashes and keeps the invariants.
    void randomPlay()
    {
        bool seeded = false;
        std::uint64_t seed = qEnvironmentVariable("KVAKOVISKO_MONKEY_SEED").toULongLong(&seeded);
        if (!seeded)
            seed = 20240611;
        bool counted = false;
        int events = qEnvironmentVariableIntValue("KVAKOVISKO_MONKEY_EVENTS", &counted);
        if (!counted || events <= 0)
            events = 20000;
        qInfo("monkey seed %llu (KVAKOVISKO_MONKEY_SEED replays it), %d top-level events", qulonglong(seed), events);

        GameFixture f;
        Monkey monkey(seed);
        f.fallback = [&monkey](int n) { return monkey.draw(n); };
        writeUnbeatableTable();

        // Ticks come only from the monkey; the real timer's period passes unnoticed, but its enabled flag
        // still tells when a tick may come, as it would in play.
        bool tickAllowed = false;
        Form1->Timer1->onTimer = [&] {
            if (!tickAllowed)
                return;
            tickAllowed = false;
            ++monkey.ticks;
            Form1->Timer1Timer();
        };
        const auto tick = [&] {
            if (!Form1->Timer1->enabled())
                return;
            tickAllowed = true;
            Form1->Timer1->fire();
            tickAllowed = false;
        };

        // Nothing here may open a window modally; should one open, close it rather than hang, and fail.
        int modalWindows = 0;
        QTimer closer;
        closer.setInterval(50);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++modalWindows;
                modal->close();
            }
        });
        closer.start();

        QVERIFY(showAndFocus());

        const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            return [k, modifiers] { QTest::keyClick(static_cast<QWidget*>(nullptr), k, modifiers); };
        };
        const Qt::Key arrows[4] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
        const QStringList names = {QString(), QStringLiteral("Janko Hraško"), QStringLiteral("Ľudovít Štúr"),
                                   QStringLiteral("€ a ∑ nie sú v 1250"), QString(40, QChar(u'ž'))};
        // One random event of the player or the clock.
        const auto randomEvent = [&]() -> std::function<void()> {
            const int roll = monkey.draw(99);
            if (roll < 38)
                return key(arrows[monkey.draw(3)]);
            if (roll < 68)
                return tick;
            if (roll < 70)
                return key(Qt::Key_F2);
            if (roll < 75)
                return key(Qt::Key_F3);
            if (roll < 79)
                return key(Qt::Key_P, Qt::ControlModifier);
            if (roll < 81)
                return key(Qt::Key_F6);
            if (roll < 84) {
                const QString answer = names[monkey.draw(int(names.size()) - 1)];
                return [&f, answer, k = key(Qt::Key_F7)] {
                    f.dialogs.answers = {answer};
                    k();
                    f.dialogs.answers.clear();
                };
            }
            if (roll < 86)
                return [] {
                    if (Form1->lblNadpisMeno->isVisible())
                        QTest::mouseClick(Form1->lblNadpisMeno, Qt::LeftButton);
                };
            if (roll < 88)
                return [] {
                    if (Form1->EditMeno->isVisible())
                        QTest::mouseDClick(Form1->EditMeno, Qt::LeftButton);
                };
            if (roll < 90)
                return key(Qt::Key_Return);
            if (roll < 92)
                return key(Qt::Key_Escape);
            if (roll < 94)
                return key(Qt::Key_Backspace);
            return key(Qt::Key(Qt::Key_A + monkey.draw(25)));
        };

        bool clean = false;
        bool calm = true;
        for (int step = 0; step < events; ++step) {
            // Calm stretches, where every event runs on its own, alternate with storms of nested events.
            if (step % 400 == 0) {
                calm = !calm;
                if (calm) {
                    QCoreApplication::processEvents();
                    monkey.nestedRan = false;
                    monkey.topLevel(key(Qt::Key_F2));
                    clean = !monkey.nestedRan;
                }
            }
            monkey.nestedRan = false;
            if (!calm && monkey.draw(99) < 35) {
                for (int n = 1 + monkey.draw(2); n > 0; --n)
                    monkey.post(randomEvent());
            }
            monkey.topLevel(randomEvent());
            // Posted events the action did not pump run now, at the top level.
            QCoreApplication::processEvents();
            if (monkey.nestedRan)
                clean = false;
            const QString broken = brokenInvariant(clean);
            QVERIFY2(broken.isEmpty(),
                     qPrintable(QStringLiteral("seed %1, step %2: %3").arg(seed).arg(step).arg(broken)));
            if (f.drawLimits.size() > 100000)
                f.drawLimits.clear();
            if (f.sleeps.size() > 100000)
                f.sleeps.clear();
        }
        closer.stop();
        qInfo("monkey: %ld top-level events, %ld ticks, %ld events nested inside others", monkey.topLevelEvents,
              monkey.ticks, monkey.nestedEvents);
        QCOMPARE(modalWindows, 0);
        QCOMPARE(f.dialogs.messages, QStringList());
        QVERIFY(monkey.nestedEvents > 0);
    }
};

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    MonkeyTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_monkey.moc"
