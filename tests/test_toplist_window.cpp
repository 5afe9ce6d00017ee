// The high-score window: what it shows, how it closes, and how a finished game enters the table.
#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/Unit1.h"
#include "platform/Cp1250.h"
#include "support/TestSupport.h"
#include "toplist/StringGrid.h"
#include "toplist/Toplist.h"

using testing_support::GameFixture;
using testing_support::readScoreFile;
using testing_support::writeScoreFile;

namespace {

const QString kNotFound = QStringLiteral("Súbor \"toplist.dat\" nenájdený!");

// The grid's rows as "rank|name|score".
QStringList gridRows()
{
    QStringList rows;
    for (int r = 0; r < TopListForm->gridToplist->RowCount(); ++r)
        rows << QStringList{TopListForm->gridToplist->Cells(0, r), TopListForm->gridToplist->Cells(1, r),
                            TopListForm->gridToplist->Cells(2, r)}
                    .join('|');
    return rows;
}

// The rows a table of "name|score" entries shows, the header first, the ranks always there.
QStringList expectedRows(const QStringList& entries)
{
    QStringList rows{QStringLiteral("|Meno hráča|Získané body")};
    for (int r = 1; r <= 15; ++r)
        rows << QString::number(r) + '|' + (r <= entries.size() ? entries[r - 1] : QStringLiteral("|"));
    return rows;
}

QStringList defaultEntries()
{
    QStringList entries;
    for (int n = 15; n >= 1; --n)
        entries << QStringLiteral("<prazdne>|%1").arg(n * 10);
    return entries;
}

// The file's bytes for a table of "name|score" entries.
QByteArray tableBytes(const QStringList& entries)
{
    QByteArray bytes;
    for (const QString& entry : entries) {
        const QByteArray name = platform::encodeCp1250(entry.section('|', 0, 0));
        bytes += testing_support::scoreRecord(name, entry.section('|', 1).toInt());
    }
    return bytes;
}

// What a look at the modal window saw.
struct Showing {
    bool shown = false;
    QStringList rows;
    QPoint pos; // where the window stood on the screen while shown
};

// Once the window's modal showing runs: look at it, then release Escape as a player would. When the
// window never shows, the look finds no modal window and records nothing.
void lookAndClose(Showing& showing, const std::function<void()>& extra = {})
{
    QTimer::singleShot(0, [&showing, extra] {
        if (QApplication::activeModalWidget() != TopListForm)
            return;
        showing.shown = true;
        showing.rows = gridRows();
        showing.pos = TopListForm->pos();
        if (extra)
            extra();
        QTest::keyRelease(TopListForm, Qt::Key_Escape);
    });
}

} // namespace

class ToplistWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { fixture_ = std::make_unique<GameFixture>(); }
    void cleanup() { fixture_.reset(); }

    // The window with its title, size and place, filled from the file: header, ranks 1 to 15, names and scores;
    // Escape released closes it.
    void showsTableAndClosesOnEscapeRelease()
    {
        writeScoreFile(tableBytes(defaultEntries()));
        Showing showing;
        bool openAfterOtherKeys = false;
        lookAndClose(showing, [&] {
            QTest::keyPress(TopListForm, Qt::Key_Escape); // going down is not enough
            QTest::keyRelease(TopListForm, Qt::Key_A);
            QTest::keyRelease(TopListForm, Qt::Key_Return);
            QTest::keyClick(TopListForm, Qt::Key_Space);
            openAfterOtherKeys = TopListForm->isVisible() && QApplication::activeModalWidget() == TopListForm;
        });
        Form1->ToplistClick();
        QVERIFY(showing.shown);
        QVERIFY(openAfterOtherKeys);
        QVERIFY(!TopListForm->isVisible());
        QCOMPARE(showing.rows, expectedRows(defaultEntries()));
        QVERIFY(fixture_->dialogs.messages.isEmpty());

        QCOMPARE(TopListForm->windowTitle(), QStringLiteral("TopListForm"));
        QCOMPARE(showing.pos, QPoint(252, 149)); // at its own place on the screen, not centred over the main window
        QCOMPARE(TopListForm->size(), QSize(395, 460));
        QVERIFY(!(TopListForm->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(TopListForm->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(TopListForm->lblNadpis->text(), QStringLiteral("TopList"));
        QCOMPARE(TopListForm->lblNadpis->pos(), QPoint(136, 8));
        QCOMPARE(TopListForm->lblNadpis->font().pixelSize(), 32);
        QVERIFY(TopListForm->lblNadpis->font().bold() && TopListForm->lblNadpis->font().italic());
        const TStringGrid* grid = TopListForm->gridToplist;
        QCOMPARE(grid->geometry(), QRect(7, 56, 386, 401));
        QCOMPARE(grid->ColWidth(0), 43);
        QCOMPARE(grid->ColWidth(1), 250);
        QCOMPARE(grid->ColWidth(2), 89);
        QCOMPARE(grid->RowHeight(), 24);
        QCOMPARE(grid->font().pixelSize(), 13);
        QVERIFY(!grid->isEnabled());
        QVERIFY(grid->SelectedCol() >= grid->ColCount()); // no cell is drawn selected
    }

    // Escape held down repeats its press and its release; only the real release closes the window.
    void heldEscapeClosesOnRealReleaseOnly()
    {
        writeScoreFile(tableBytes(defaultEntries()));
        Showing showing;
        bool openWhileHeld = false;
        lookAndClose(showing, [&] {
            QTest::keyPress(TopListForm, Qt::Key_Escape);
            for (int repeat = 0; repeat < 3; ++repeat) {
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), true);
                QApplication::sendEvent(TopListForm, &release);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), true);
                QApplication::sendEvent(TopListForm, &press);
            }
            openWhileHeld = TopListForm->isVisible() && QApplication::activeModalWidget() == TopListForm;
        });
        Form1->ToplistClick();
        QVERIFY(showing.shown);
        QVERIFY(openWhileHeld);
        QVERIFY(!TopListForm->isVisible()); // the real release closed it
    }

    // F9 in a running game pauses it before the window shows.
    void f9PausesRunningGameFirst()
    {
        writeScoreFile(tableBytes(defaultEntries()));
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->NovahraClick();
        QVERIFY(GameRunning);
        Showing showing;
        bool pausedWhenShown = false;
        lookAndClose(showing, [&] { pausedWhenShown = !GameRunning && Form1->Pauza->Checked(); });
        QTest::keyClick(Form1, Qt::Key_F9);
        QVERIFY(showing.shown);
        QVERIFY(pausedWhenShown);
        QCOMPARE(showing.rows, expectedRows(defaultEntries()));
        QVERIFY(!GameRunning); // it stays paused after the window closes
        QVERIFY(Form1->Pauza->Checked());
    }

    // A finished game against the default table: where it ranks, what is asked, what is stored and shown.
    void pridajRanksScore_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QStringList>("answers"); // none: the input box is cancelled
        QTest::addColumn<QStringList>("table");   // empty: nothing enters
        const QStringList d = defaultEntries();
        QTest::newRow("9 ranks nowhere") << 9 << "Jano" << QStringList{} << QStringList{};
        QTest::newRow("10 ranks 15th") << 10 << "Jano" << QStringList{"Jano"} << (d.mid(0, 14) << "Jano|10");
        QTest::newRow("150 ranks 1st, before the old 150")
            << 150 << "" << QStringList{"Eva"} << (QStringList{"Eva|150"} + d.mid(0, 14));
        QTest::newRow("Cancel enters the proposed name")
            << 75 << "Fero" << QStringList{} << (d.mid(0, 8) << "Fero|75" << d.mid(8, 6));
        QTest::newRow("Cancel with no name enters an empty name")
            << 75 << "" << QStringList{} << (d.mid(0, 8) << "|75" << d.mid(8, 6));
        QTest::newRow("40 characters are cut to 30")
            << 100 << "" << QStringList{"0123456789abcdefghijABCDEFGHIJ0123456789"}
            << (d.mid(0, 5) << "0123456789abcdefghijABCDEFGHIJ|100" << d.mid(5, 9));
        QTest::newRow("blanks kept, Slovak letters as typed")
            << 55 << "" << QStringList{" Ľubomír Šťastný "} << (d.mid(0, 10) << " Ľubomír Šťastný |55" << d.mid(10, 4));
    }
    void pridajRanksScore()
    {
        QFETCH(int, score);
        QFETCH(QString, proposed);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, table);
        writeScoreFile(tableBytes(defaultEntries()));
        for (const QString& a : answers)
            fixture_->dialogs.answers.push_back(a);
        Showing showing;
        lookAndClose(showing);
        EnsureTopListForm()->Pridaj(proposed, score);
        QCoreApplication::processEvents();

        if (table.isEmpty()) {
            QVERIFY(fixture_->dialogs.inputs.empty());
            QVERIFY(!showing.shown);
            QCOMPARE(readScoreFile(), tableBytes(defaultEntries()));
            return;
        }
        QCOMPARE(int(fixture_->dialogs.inputs.size()), 1);
        const auto& input = fixture_->dialogs.inputs[0];
        QCOMPARE(input.caption, QStringLiteral("Zadanie mena"));
        QCOMPARE(input.prompt, QStringLiteral("Zadajte prosím Vaše meno:"));
        QCOMPARE(input.initial, proposed);
        QCOMPARE(input.maxLength, 255);
        QCOMPARE(readScoreFile(), tableBytes(table));
        QVERIFY(showing.shown);
        QCOMPARE(showing.rows, expectedRows(table));
        QVERIFY(fixture_->dialogs.messages.isEmpty());
    }

    // Of two games with the same score, the later one ranks above the earlier.
    void equalScoresLaterFirst()
    {
        writeScoreFile(tableBytes(defaultEntries()));
        fixture_->dialogs.answers = {QStringLiteral("Prvy"), QStringLiteral("Druhy")};
        Showing first, second;
        lookAndClose(first);
        EnsureTopListForm()->Pridaj(QString(), 100);
        lookAndClose(second);
        EnsureTopListForm()->Pridaj(QString(), 100);
        QVERIFY(first.shown && second.shown);
        const QStringList d = defaultEntries();
        const QStringList table = d.mid(0, 5) << "Druhy|100" << "Prvy|100" << d.mid(5, 8);
        QCOMPARE(second.rows, expectedRows(table));
        QCOMPARE(readScoreFile(), tableBytes(table));
    }

    // With no file at game over, the not-found message comes first, then the score ranks in the default table.
    void gameOverWithoutFileCreatesDefaultTable()
    {
        fixture_->dialogs.answers = {QStringLiteral("Zuzka")};
        Showing showing;
        lookAndClose(showing);
        EnsureTopListForm()->Pridaj(QStringLiteral("Zuzka"), 10);
        QCOMPARE(fixture_->dialogs.messages, QStringList{kNotFound});
        const QStringList table = defaultEntries().mid(0, 14) << "Zuzka|10";
        QCOMPARE(readScoreFile(), tableBytes(table));
        QCOMPARE(showing.rows, expectedRows(table));
    }

    // Rows without an entry are empty, never left over from an earlier showing; negative scores show "-".
    void shortTableLeavesRowsEmpty()
    {
        writeScoreFile(tableBytes(defaultEntries()));
        Showing full;
        lookAndClose(full);
        Form1->ToplistClick();
        QCOMPARE(full.rows, expectedRows(defaultEntries()));

        const QStringList shortTable{"Ján|20", "Mára|-5"};
        writeScoreFile(tableBytes(shortTable) + QByteArray(35, 'x'));
        Showing few;
        lookAndClose(few);
        Form1->ToplistClick();
        QCOMPARE(few.rows, expectedRows(shortTable));
        QCOMPARE(few.rows[2], QStringLiteral("2|Mára|-5"));

        QFile::remove("toplist.dat");
        QVERIFY(QDir().mkdir("toplist.dat"));
        Showing none;
        lookAndClose(none);
        Form1->ToplistClick();
        QCOMPARE(none.rows, expectedRows({}));
        QCOMPARE(fixture_->dialogs.messages,
                 QStringList{QStringLiteral("Chyba pri praci zo súborom \"toplist.dat\"! (File access denied)")});
    }

    // When the table cannot be read, a finished game enters nothing and the window is not shown.
    void unreadableTableEntersNothing()
    {
        QVERIFY(QDir().mkdir("toplist.dat"));
        Showing showing;
        lookAndClose(showing);
        EnsureTopListForm()->Pridaj(QStringLiteral("Jano"), 1000);
        QCoreApplication::processEvents();
        QVERIFY(!showing.shown);
        QVERIFY(fixture_->dialogs.inputs.empty());
        QCOMPARE(fixture_->dialogs.messages.size(), 1);
        QVERIFY(QFileInfo("toplist.dat").isDir());
    }

    // When the window gets wider or narrower, the grid keeps its size and top and its middle at the same share of the width.
    void gridKeepsItsShareOfTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("its own width") << 395;
        QTest::newRow("wider") << 790;
        QTest::newRow("narrower") << 300;
    }
    void gridKeepsItsShareOfTheWidth()
    {
        QFETCH(int, width);
        QRect grid;
        int reached = 0;
        Showing showing;
        lookAndClose(showing, [&] {
            // On a real X server the window manager places the window after it is shown (and would undo a size
            // set before that), and a new size comes back from it some time later.
            if (QTest::qWaitForWindowExposed(TopListForm)) {
                TopListForm->resize(width, 500);
                (void)QTest::qWaitFor([&] { return TopListForm->width() == width; }, 5000);
            }
            QCoreApplication::processEvents();
            reached = TopListForm->width();
            grid = TopListForm->gridToplist->geometry();
        });
        Form1->ToplistClick();
        QVERIFY(showing.shown);
        QCOMPARE(reached, width);
        QCOMPARE(grid.size(), QSize(386, 401));
        QCOMPARE(grid.top(), 56);
        // At its own width the grid's middle is at 7 + 193 = 200 of 395.
        const double share = (grid.left() + 193.0) / width;
        QVERIFY2(qAbs(share - 200.0 / 395.0) * width <= 0.5, qPrintable(QString::number(grid.left())));
    }

private:
    std::unique_ptr<GameFixture> fixture_;
};

QTEST_MAIN(ToplistWindowTest)
#include "test_toplist_window.moc"
