// Start-up loads only what the first frame needs: no image plug-ins, the window icon from raw pixels, the name
// button's mark when the button is first shown; and the first-frame report asked for by the start-up benchmark.
#include <QtTest>

#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

#include "app/Unit1.h"
#include "board/Board.h"
#include "platform/FirstFrame.h"
#include "platform/RawIcon.h"
#include "support/TestSupport.h"
#include "toplist/Toplist.h"

using testing_support::GameFixture;
using testing_support::inFreshProcess;

namespace {

// The shared objects mapped into this process whose path contains `part`.
QStringList mappedLibraries(const QString& part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read /proc/self/maps)")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        const QString path = slash < 0 ? QString() : QString::fromUtf8(line.mid(slash));
        if (path.contains(part) && !found.contains(path))
            found << path;
    }
    return found;
}

// Runs `body` with the standard output going to a file, and returns what was written there.
QByteArray captureStandardOutput(const std::function<void()>& body)
{
    QTemporaryFile file;
    if (!file.open())
        return "(no temporary file)";
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(file.handle(), STDOUT_FILENO);
    body();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    QFile written(file.fileName());
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray("(cannot read back)");
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first start-up of a process (one of its own): the windows and the intro come up without loading any image
    // or icon plug-in, yet the plug-ins are there for whoever needs them afterwards.
    void startUpLoadsNoImagePlugin()
    {
        if (!inFreshProcess())
            return;
        QVERIFY(mappedLibraries(QStringLiteral("/imageformats/")).isEmpty());
        GameFixture f;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QApplication::processEvents();
        for (const QString& part : {QStringLiteral("/imageformats/"), QStringLiteral("/iconengines/"), QStringLiteral("libQt6Svg")})
            QVERIFY2(mappedLibraries(part).isEmpty(), qPrintable(mappedLibraries(part).join(QStringLiteral(", "))));
        QVERIFY(f.dialogs.messages.isEmpty());
        // The plug-ins are still found: Qt reads SVG only through its plug-in.
        QVERIFY(QImageReader::supportedImageFormats().contains("svg"));
    }

    // The high-score window is not made at start-up but at its first showing, and that one window
    // serves every later showing.
    void highScoreWindowWaitsForItsFirstUse()
    {
        GameFixture f;
        QCOMPARE(TopListForm, nullptr);
        Form1->show();
        QVector<QWidget*> shown;
        for (int showing = 0; showing < 2; ++showing) {
            QTimer::singleShot(0, [&shown] {
                QWidget* modal = QApplication::activeModalWidget();
                shown << modal;
                if (modal)
                    QTest::keyRelease(modal, Qt::Key_Escape);
            });
            Form1->ToplistClick();
        }
        QVERIFY(TopListForm != nullptr);
        QCOMPARE(shown, (QVector<QWidget*>{TopListForm, TopListForm}));
        QVERIFY(!TopListForm->isVisible());
    }

    // The board is the water after start-up, and drawing the pads of a new game on it leaves the water as it was
    // (the board holds no pixels of its own until then).
    void boardDrawnOnLeavesTheWater()
    {
        GameFixture f;
        const QImage water = WaterBuffer->copy();
        QCOMPARE(*BoardBuffer, water);
        // Restoring the pads' squares at start-up copied nothing: the board still has the water's own pixels.
        QCOMPARE(BoardBuffer->constBits(), WaterBuffer->constBits());
        Form1->NovahraClick();
        Form1->Timer1->setEnabled(false);
        QVERIFY(*BoardBuffer != water);
        QCOMPARE(*WaterBuffer, water);
        Form1->RestoreBackground(0, 0, 576, 576);
        QCOMPARE(*BoardBuffer, water);
        Form1->VykresliListy();
        QVERIFY(*BoardBuffer != water);
        QCOMPARE(*WaterBuffer, water);
    }

    // The window carries the game's icon, read from the raw pixels among the resources.
    void windowCarriesTheIcon()
    {
        GameFixture f;
        const QIcon icon = Form1->windowIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(64, 64)));
        QCOMPARE(icon.pixmap(QSize(64, 64)).toImage(),
                 QPixmap::fromImage(platform::readRawIcon(QStringLiteral(":/icon.bgra"))).toImage());
    }

    // The name editor and its button are made the first time the name is edited, not at start-up (the window shows
    // no edit box before); the button gets its OK mark then, and keeps it.
    void nameEditorWaitsForItsFirstUse()
    {
        GameFixture f;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        Form1->BocpanelClick(); // the side panel and back: the editor is hidden twice over
        Form1->BocpanelClick();
        QVERIFY(Form1->findChildren<QLineEdit*>().isEmpty());
        QVERIFY(Form1->findChildren<QPushButton*>().isEmpty());
        QVERIFY(!Form1->EditMeno.made() && !Form1->btnMeno.made());
        for (int opening = 0; opening < 2; ++opening) {
            Form1->lblNadpisMenoClick();
            QVERIFY(Form1->btnMeno->isVisible());
            QVERIFY(!Form1->btnMeno->icon().isNull());
            QCOMPARE(Form1->btnMeno->iconSize(), QSize(15, 15));
            QCOMPARE(Form1->btnMeno->geometry(), QRect(784, 24, 23, 23));
            QCOMPARE(Form1->findChildren<QLineEdit*>(), QList<QLineEdit*>{Form1->EditMeno});
            QVERIFY(Form1->EditMeno->isVisible());
            Form1->EditMenoKeyDown(27);
            QVERIFY(Form1->btnMeno->isHidden());
        }
    }

    // Asked for, the first frame of a window is reported once with the memory, and the event loop ends;
    // not asked for (as for every player), nothing is watched and nothing printed.
    void firstFrameReportedOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("asked") << true;
        QTest::newRow("not asked") << false;
    }
    void firstFrameReportedOnlyWhenAsked()
    {
        QFETCH(bool, asked);
        const QByteArray old = qgetenv(platform::kFirstFrameVariable);
        if (asked)
            qputenv(platform::kFirstFrameVariable, "1");
        else
            qunsetenv(platform::kFirstFrameVariable);
        int loopResult = -1;
        bool reported = !asked;
        const QByteArray output = captureStandardOutput([&] {
            QWidget window;
            window.resize(200, 100);
            QWidget inside(&window);
            inside.setGeometry(10, 10, 50, 50);
            reported = platform::reportFirstFrameOnRequest(&inside);
            window.show();
            // Ends the loop after a while if the report does not.
            QTimer::singleShot(2000, [] { QCoreApplication::exit(7); });
            loopResult = QCoreApplication::exec();
        });
        if (old.isNull())
            qunsetenv(platform::kFirstFrameVariable);
        else
            qputenv(platform::kFirstFrameVariable, old);
        QCOMPARE(reported, asked);
        if (!asked) {
            QCOMPARE(loopResult, 7);
            QVERIFY2(output.isEmpty(), output.constData());
            return;
        }
        QCOMPARE(loopResult, 0);
        QCOMPARE(output.count("first-frame "), 1);
        const QRegularExpression line(QStringLiteral(
            "^first-frame ns=(\\d+) rss_kb=(\\d+) pss_kb=(\\d+) anon_kb=(\\d+) window=200x100 others=0\\n$"));
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(output));
        QVERIFY2(match.hasMatch(), output.constData());
        QVERIFY(match.captured(1).toLongLong() > 0);
        const long long rss = match.captured(2).toLongLong(), pss = match.captured(3).toLongLong();
        QVERIFY(rss > 1000 && pss > 0 && pss <= rss);
        QVERIFY(match.captured(4).toLongLong() > 0);
    }
};

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
