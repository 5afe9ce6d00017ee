// The platform layer's seams and facilities: random draws, waits, timer, menu items, uncaught errors, fonts.
#include <QPainter>
#include <QtTest>

#include <QAction>
#include <QEventLoop>
#include <QFontInfo>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/MenuItem.h"
#include "platform/Random.h"
#include "platform/Sleep.h"
#include "platform/Timer.h"
#include "support/TestSupport.h"

namespace {
// A widget whose key handler fails, as a game handler might.
class Failing : public QWidget {
protected:
    void keyPressEvent(QKeyEvent*) override { throw std::runtime_error("Chyba v obsluhe"); }
};
} // namespace

class PlatformTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The real generator stays within 0..n and reaches both ends; a script replaces it and is asked for n.
    void randomDrawsAndScript()
    {
        platform::randomize();
        bool seen[8] = {};
        for (int i = 0; i < 2000; ++i) {
            const int v = platform::draw(7);
            QVERIFY(v >= 0 && v <= 7);
            seen[v] = true;
        }
        for (bool s : seen)
            QVERIFY(s);
        std::vector<int> asked;
        platform::setRandomSource([&](int n) {
            asked.push_back(n);
            return 42;
        });
        QCOMPARE(platform::draw(99), 42);
        QCOMPARE(asked, std::vector<int>{99});
        platform::setRandomSource(nullptr);
        QVERIFY(platform::draw(3) <= 3);
    }

    // A test records waits instead of waiting; without the hook the wait is real.
    void sleepHookRecords()
    {
        std::vector<int> waits;
        platform::setSleepHook([&](int ms) { waits.push_back(ms); });
        QElapsedTimer clock;
        clock.start();
        platform::sleepMs(100000);
        QVERIFY(clock.elapsed() < 1000);
        QCOMPARE(waits, std::vector<int>{100000});
        platform::setSleepHook(nullptr);
        clock.restart();
        platform::sleepMs(30);
        QVERIFY(clock.elapsed() >= 29);
    }

    // The timer fires only while enabled, at its interval; a new interval takes effect at once.
    void timerFiresWhileEnabled()
    {
        platform::Timer timer;
        int ticks = 0;
        timer.onTimer = [&] { ++ticks; };
        timer.setInterval(20);
        QTest::qWait(60);
        QCOMPARE(ticks, 0);
        timer.setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, 2000);
        timer.setEnabled(false);
        const int stopped = ticks;
        QTest::qWait(60);
        QCOMPARE(ticks, stopped);
        timer.setInterval(1300);
        QCOMPARE(timer.interval(), 1300);
        QVERIFY(!timer.enabled());
    }

    // Ticks go on under a tick whose handler runs a nested event loop, as a modal box opened during a tick does: each
    // runs inside that loop, one at a time. A stop there ends them; a stop and start there (a new game inside a tick)
    // only restarts the period. No tick comes twice, and once the loop has ended the ticks go on as before.
    void timerFiresInsideItsOwnHandler_data()
    {
        QTest::addColumn<QString>("inside");
        QTest::newRow("nothing") << QString();
        QTest::newRow("stop") << QStringLiteral("stop");
        QTest::newRow("stop and start") << QStringLiteral("restart");
        QTest::newRow("new interval") << QStringLiteral("interval");
    }
    void timerFiresInsideItsOwnHandler()
    {
        QFETCH(QString, inside);
        const int interval = 40;
        platform::Timer timer;
        timer.setInterval(interval);
        QEventLoop loop;
        QTimer giveUp; // a loop that no nested tick ends stops after 5 s
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
        int ticks = 0, nested = 0, depth = 0, deepest = 0, afterStop = 0;
        bool stopped = false;
        timer.onTimer = [&] {
            ++ticks;
            afterStop += stopped ? 1 : 0;
            ++depth;
            deepest = std::max(deepest, depth);
            if (depth == 1 && ticks == 1) {
                giveUp.start(5000);
                loop.exec();
            } else if (depth > 1) {
                ++nested;
                if (nested == 2 && inside == "stop") {
                    timer.setEnabled(false);
                    stopped = true;
                    QTimer::singleShot(5 * interval, &loop, &QEventLoop::quit);
                } else if (nested == 2 && inside == "restart") {
                    timer.setEnabled(false);
                    timer.setEnabled(true);
                } else if (nested == 2 && inside == "interval") {
                    timer.setInterval(interval + 10);
                }
                if (nested == 4)
                    loop.quit();
            }
            --depth;
        };
        QElapsedTimer clock;
        clock.start();
        timer.setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(ticks > 0 && depth == 0, 10000);
        QVERIFY2(giveUp.isActive(), "the nested loop saw too few ticks");
        QCOMPARE(deepest, 2);
        if (inside == "stop") {
            QCOMPARE(nested, 2);
            QTest::qWait(3 * interval);
            QCOMPARE(afterStop, 0);
            QCOMPARE(ticks, 3);
            return;
        }
        QCOMPARE(nested, 4);
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 7, 5000);
        timer.setEnabled(false);
        // A tick every period at most: one more for the first period and one for the restart.
        QVERIFY2(ticks <= clock.elapsed() / interval + 2, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(clock.elapsed())));
    }

    // A click runs the handler and leaves the check mark to it; a disabled item's shortcut does nothing,
    // also when the item stands in no menu.
    void menuItemCheckAndShortcut()
    {
        QWidget window;
        int clicks = 0;
        platform::MenuItem item(&window, "&Pauza", QKeySequence(Qt::Key_F3), [&] { ++clicks; });
        item.setRadioItem();
        item.setChecked(false);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F3);
        QCOMPARE(clicks, 1);
        QVERIFY(!item.Checked());
        QVERIFY(!item.action()->isChecked());
        item.setChecked(true);
        item.action()->trigger();
        QCOMPARE(clicks, 2);
        QVERIFY(item.action()->isChecked());
        item.setEnabled(false);
        QTest::keyClick(&window, Qt::Key_F3);
        QCOMPARE(clicks, 2);
    }

    // An error that no handler caught shows the error box with a stop icon, and the next event is served.
    void uncaughtErrorShowsBoxAndGoesOn()
    {
        testing_support::ScriptedDialogs dialogs;
        platform::setDialogs(&dialogs);
        platform::setApplicationTitle("Kvakovisko");
        Failing widget;
        widget.show();
        QTest::keyClick(&widget, Qt::Key_A);
        QCOMPARE(dialogs.messages, QStringList{"Chyba v obsluhe"});
        QCOMPARE(dialogs.icons.front(), platform::MessageIcon::Stop);
        QTest::keyClick(&widget, Qt::Key_B);
        QCOMPARE(dialogs.messages.size(), 2);
        platform::setDialogs(nullptr);
    }

    // The font names the game asks for resolve to installed metric-compatible fonts, at the pixel sizes asked.
    void fontsSubstitute()
    {
        platform::installFontSubstitutions();
        const QFontInfo arial(platform::pixelFont("Arial", 96, true));
        QCOMPARE(arial.pixelSize(), 96);
        QVERIFY(arial.bold());
        QVERIFY2(arial.family().contains("Liberation") || arial.family().contains("DejaVu"), qPrintable(arial.family()));
        const QFontInfo sans(platform::pixelFont("MS Sans Serif", 16));
        QCOMPARE(sans.pixelSize(), 16);
        QVERIFY2(sans.family().contains("Liberation"), qPrintable(sans.family()));
    }

    // Surfaces, small or as large as the board, start plain white, hold their own pixels, and can be drawn on;
    // a copy drawn on leaves the original as it was.
    void surfacesStartWhite_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("one pixel") << 1 << 1;
        QTest::newRow("side panel") << 200 << 100;
        QTest::newRow("board") << 576 << 576;
        QTest::newRow("wide and low") << 4000 << 20;
        // From 2 MiB on, a surface's memory is laid out in huge pages: exactly one, one and a bit (not a whole
        // number of 4 KiB pages), the board at 2 x and at 3 x.
        QTest::newRow("2 MiB") << 1024 << 512;
        QTest::newRow("just over 2 MiB") << 1025 << 513;
        QTest::newRow("board at 2 x") << 1152 << 1152;
        QTest::newRow("board at 3 x") << 1728 << 1728;
    }
    void surfacesStartWhite()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QImage surface = platform::makeSurface(width, height);
        QCOMPARE(surface.size(), QSize(width, height));
        QCOMPARE(surface.format(), QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
            for (int x = 0; x < width; ++x)
                QVERIFY2(row[x] == 0xffffffffu, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
        QImage copy = surface;
        copy.setPixel(width - 1, height - 1, qRgb(0, 0, 128));
        QCOMPARE(surface.pixel(width - 1, height - 1), qRgb(255, 255, 255));
        QPainter painter(&surface);
        painter.fillRect(QRect(0, 0, width, height), QColor(0, 128, 0));
        painter.end();
        QCOMPARE(surface.pixel(width / 2, height / 2), qRgb(0, 128, 0));
        QCOMPARE(copy.pixel(width - 1, height - 1), qRgb(0, 0, 128));
    }

#ifdef __linux__
    // A process forked by a library (the D-Bus library forks a helper when there is no session bus) leaves the
    // board-sized surfaces out: drawing on them afterwards costs no copy-on-write fault per page.
    void boardSurfacesLeftOutOfForks_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("board") << 576;
        QTest::newRow("board at 2 x, in huge pages") << 1152;
    }
    void boardSurfacesLeftOutOfForks()
    {
        QFETCH(int, side);
        QImage surface = platform::makeSurface(side, side);
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        QVERIFY(child > 0);
        QCOMPARE(::waitpid(child, nullptr, 0), child);
        rusage before{}, after{};
        QCOMPARE(::getrusage(RUSAGE_THREAD, &before), 0);
        surface.fill(qRgb(0, 0, 128));
        QCOMPARE(::getrusage(RUSAGE_THREAD, &after), 0);
        // Left in the child, each of the surface's pages (324 at 1 x) would fault once here.
        const long faults = after.ru_minflt - before.ru_minflt;
        QVERIFY2(faults < 32, qPrintable(QStringLiteral("%1 page faults").arg(faults)));
        QCOMPARE(surface.pixel(side - 1, side - 1), qRgb(0, 0, 128));
    }
#endif

    // Text is drawn with a clear brush: pixels far from the glyphs keep their colour.
    void textLeavesBackground()
    {
        QImage surface = platform::makeSurface(200, 100);
        surface.fill(qRgb(0, 0, 200));
        platform::drawText(surface, 10, 10, "Ab", platform::pixelFont("Arial", 27, true), QColor(255, 216, 4));
        QCOMPARE(surface.pixel(150, 80), qRgb(0, 0, 200));
        QCOMPARE(surface.pixel(9, 9), qRgb(0, 0, 200));
        bool gold = false;
        for (int y = 10; y < 40; ++y)
            for (int x = 10; x < 50; ++x)
                gold = gold || surface.pixel(x, y) == qRgb(255, 216, 4);
        QVERIFY(gold);
    }
};

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    PlatformTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_platform.moc"
