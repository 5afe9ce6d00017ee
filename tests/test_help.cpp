// The Help and About windows: their texts, how the commands that open them pause a game, and their keys.
#include <QtTest>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "app/Unit1.h"
#include "help/About.h"
#include "help/Pomoc.h"
#include "support/TestSupport.h"

using testing_support::GameFixture;

Q_DECLARE_METATYPE(Qt::Key)

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The Help pages as a player reads them, line by line, with their blanks counted out.
QStringList ovladanieLines()
{
    const auto key = [](const char* k, int gap, const QString& what) { return blanks(3) + k + blanks(gap) + what; };
    return {QStringLiteral("Ovládanie žabky:"),
            blanks(3) + QStringLiteral("Pohyb žabky sa ovláda kurzorovými šípkami."),
            QString(),
            QStringLiteral("Ovládanie hry:"),
            key("F1", 19, QStringLiteral("Zobrazenie nápovedy")),
            key("F2, CTRL+N", 6, QStringLiteral("Nová hra")),
            key("F3, CTRL+P", 6, QStringLiteral("Pauza")),
            key("F6", 19, QStringLiteral("Zapnutie a vypnutie bočného panelu")),
            key("F7", 19, QStringLiteral("Zadanie mena")),
            key("F9", 19, QStringLiteral("Zobrazenie najlepších hráčov")),
            key("F10, CTRL+Q", 4, QStringLiteral("Vypnutie hry")),
            key("F12", 17, QStringLiteral("Zobrazenie informácií o hre"))};
}

QStringList pravidlaLines()
{
    const QString end = blanks(1);
    return {QStringLiteral("Úloha:"),
            QStringLiteral("Žabkou treba preskákať zo štartovného políčka vľavo") + end,
            QStringLiteral("dole do protilahlého rohu vpravo hore. Cieľové políčko") + end,
            QStringLiteral("je označené tehličkami zlata."),
            QString(),
            QStringLiteral("Životy:"),
            QStringLiteral("Na začiatku hry má hráč 5 životov (žabiek). Žabka, pod") + end,
            QStringLiteral("ktorou sa list ponorí, ktorá skočí na políčko kde list nieje") + end,
            QStringLiteral("alebo je obsadený muchou, zomiera. Život sa dá ale aj") + end,
            QStringLiteral("získať. Stačí keď žabkou skočíte na políčko, na ktorom je") + end,
            QStringLiteral("srdce."),
            QString(),
            QStringLiteral("Koláče:"),
            QStringLiteral("Keď hráč žabkou skočí na list, kde je koláč, dostáva") + end,
            QStringLiteral("bodový bonus.")};
}

QStringList bodyLines()
{
    const QString item = blanks(2) + QStringLiteral("- ");
    return {QStringLiteral("Hráč získava:"),
            item + QStringLiteral("za každý skok žabkou 1 bod"),
            item + QStringLiteral("za každý zjedený koláč 50 bodov"),
            item + QStringLiteral("za každé dosiahnutie cieľa 100 bodov"),
            item + QStringLiteral("za každé srdce +1 život"),
            QString(),
            QStringLiteral("Hráč stráca:"),
            item + QStringLiteral("za každú smrť 5 bodov a život")};
}

// Presses `key` in the main window and runs `whileOpen` on the modal window it opens, from inside that
// window's own loop. A window the callback leaves open is closed by its title bar's close button.
// Returns whether a modal window came up and the callback ran on it.
bool openWith(Qt::Key key, const std::function<void(QDialog*)>& whileOpen)
{
    Form1->activateWindow();
    if (!QTest::qWaitForWindowActive(Form1))
        return false;
    QObject guard; // cancels the callback if the key opened nothing
    bool ran = false;
    QTimer::singleShot(0, &guard, [&] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window)
            return;
        // A player types into a window that has come to the front. (qWaitForWindowActive would not do:
        // it counts a dialog active while its main window still is.)
        window->activateWindow();
        ran = QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
        if (ran)
            whileOpen(window);
        if (window->isVisible())
            window->close();
    });
    QTest::keyClick(Form1, key);
    return ran;
}

// Where a player's key goes in a window: to the control holding the keyboard, else to the window.
QWidget* keyTarget(QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == window ? focus : window;
}

QPlainTextEdit* memoOnPage(QTabWidget* pages, int index) { return pages->widget(index)->findChild<QPlainTextEdit*>(); }

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each Help page carries its text line by line with every blank the player sees, in tab order.
    void helpTexts_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("keys") << 0 << QStringLiteral("Ovládanie") << ovladanieLines();
        QTest::newRow("rules") << 1 << QStringLiteral("Pravidlá") << pravidlaLines();
        QTest::newRow("points") << 2 << QStringLiteral("Body") << bodyLines();
    }
    void helpTexts()
    {
        QFETCH(int, page);
        QFETCH(QString, caption);
        QFETCH(QStringList, lines);
        GameFixture f;
        Form1->show();
        int tabs = 0;
        QString tabCaption;
        QByteArray text;
        QVERIFY(openWith(Qt::Key_F1, [&](QDialog* window) {
            auto* pages = window->findChild<QTabWidget*>();
            tabs = pages->count();
            tabCaption = pages->tabText(page);
            text = memoOnPage(pages, page)->toPlainText().toUtf8();
        }));
        QCOMPARE(tabs, 3);
        QCOMPARE(tabCaption, caption);
        QCOMPARE(QString::fromUtf8(text).split(QLatin1Char('\n')), lines); // readable on failure
        QCOMPARE(text, lines.join(QLatin1Char('\n')).toUtf8());
    }

    // F1 and F12 pause a running game before their window opens, and the game stays paused after it
    // closes; with no game they only open the window.
    void commandsPauseRunningGame_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("inGame");
        QTest::addColumn<QString>("caption");
        QTest::newRow("F1 in a game") << Qt::Key_F1 << true << QStringLiteral("Kvakovisko - Pomoc");
        QTest::newRow("F12 in a game") << Qt::Key_F12 << true << QStringLiteral("Kvakovisko - Info");
        QTest::newRow("F1 without a game") << Qt::Key_F1 << false << QStringLiteral("Kvakovisko - Pomoc");
        QTest::newRow("F12 without a game") << Qt::Key_F12 << false << QStringLiteral("Kvakovisko - Info");
    }
    void commandsPauseRunningGame()
    {
        QFETCH(Qt::Key, key);
        QFETCH(bool, inGame);
        QFETCH(QString, caption);
        GameFixture f;
        Form1->show();
        if (inGame) {
            Form1->NovahraClick();
            QVERIFY(GameRunning);
        }
        QString title;
        bool runningWhileOpen = true, timerWhileOpen = true, pausedWhileOpen = false, globalSet = false;
        QVERIFY(openWith(key, [&](QDialog* window) {
            title = window->windowTitle();
            runningWhileOpen = GameRunning;
            timerWhileOpen = Form1->Timer1->enabled();
            pausedWhileOpen = Form1->Pauza->Checked();
            globalSet = window == PomocForm || window == AboutForm;
        }));
        QCOMPARE(title, caption);
        QVERIFY(globalSet);
        QVERIFY(!runningWhileOpen);
        QVERIFY(!timerWhileOpen);
        QCOMPARE(pausedWhileOpen, inGame);
        // The window is gone, and nothing resumes the game behind the player's back.
        QVERIFY(!PomocForm);
        QVERIFY(!AboutForm);
        QTest::qWait(50);
        QVERIFY(!GameRunning);
        QVERIFY(!Form1->Timer1->enabled());
        QCOMPARE(Form1->Pauza->Checked(), inGame);
    }

    // The Help window opens on its first page with its own texts, whatever was chosen or typed last time.
    void helpStartsAfreshEveryTime()
    {
        GameFixture f;
        Form1->show();
        QString original, typed;
        int chosenPage = -1;
        QVERIFY(openWith(Qt::Key_F1, [&](QDialog* window) {
            auto* pages = window->findChild<QTabWidget*>();
            original = memoOnPage(pages, 1)->toPlainText();
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
            chosenPage = pages->currentIndex();
            QPlainTextEdit* memo = memoOnPage(pages, 1);
            QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
            QTest::keyClicks(keyTarget(window), QStringLiteral("xyz"));
            typed = memo->toPlainText();
        }));
        QCOMPARE(chosenPage, 1);
        QVERIFY(typed.contains(QStringLiteral("xyz"))); // the boxes are editable
        QVERIFY(typed != original);

        int openedPage = -1;
        QString again;
        QVERIFY(openWith(Qt::Key_F1, [&](QDialog* window) {
            auto* pages = window->findChild<QTabWidget*>();
            openedPage = pages->currentIndex();
            again = memoOnPage(pages, 1)->toPlainText();
        }));
        QCOMPARE(openedPage, 0);
        QCOMPARE(again, original);
    }

    // The About window closes when Escape is released and for no other key; the Help window has no keys.
    void windowKeys_data()
    {
        QTest::addColumn<Qt::Key>("opener");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("About, Escape") << Qt::Key_F12 << Qt::Key_Escape << true;
        QTest::newRow("About, Return") << Qt::Key_F12 << Qt::Key_Return << false;
        QTest::newRow("About, Space") << Qt::Key_F12 << Qt::Key_Space << false;
        QTest::newRow("About, A") << Qt::Key_F12 << Qt::Key_A << false;
        QTest::newRow("About, F12") << Qt::Key_F12 << Qt::Key_F12 << false;
        QTest::newRow("Help, Escape") << Qt::Key_F1 << Qt::Key_Escape << false;
    }
    void windowKeys()
    {
        QFETCH(Qt::Key, opener);
        QFETCH(Qt::Key, key);
        QFETCH(bool, closes);
        GameFixture f;
        Form1->show();
        bool openAfterPress = false, openAfterRelease = true;
        QVERIFY(openWith(opener, [&](QDialog* window) {
            QTest::keyPress(keyTarget(window), key);
            openAfterPress = window->isVisible();
            if (openAfterPress)
                QTest::keyRelease(keyTarget(window), key);
            openAfterRelease = window->isVisible();
        }));
        QVERIFY(openAfterPress); // nothing happens while the key is down
        QCOMPARE(openAfterRelease, !closes);
    }

    // No control of the About window takes the keyboard, so the window itself hears every key.
    void aboutTakesNoFocus()
    {
        GameFixture f;
        Form1->show();
        QStringList focusable;
        QVERIFY(openWith(Qt::Key_F12, [&](QDialog* window) {
            for (QWidget* child : window->findChildren<QWidget*>())
                if (child->focusPolicy() != Qt::NoFocus)
                    focusable << child->objectName() + QLatin1Char('/') + QString::fromLatin1(child->metaObject()->className());
            if (QWidget* focus = QApplication::focusWidget(); focus && focus != window && focus->window() == window)
                focusable << QStringLiteral("focus on ") + focus->objectName();
        }));
        QCOMPARE(focusable, QStringList());
    }

    // The About window opened with F12 says what the game is, who made it, when, under which licence, and the
    // slogan.
    void aboutTexts()
    {
        GameFixture f;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QStringList texts;
        QString title;
        QTimer::singleShot(0, [&] {
            auto* about = qobject_cast<TAboutForm*>(QApplication::activeModalWidget());
            if (!about)
                return;
            title = about->windowTitle();
            for (QLabel* label : {about->Label1, about->Label3, about->Label4, about->Label5, about->Label6,
                                  about->Label7, about->Label8, about->Label2}) {
                texts << label->text();
            }
            QTest::keyRelease(about, Qt::Key_Escape);
        });
        QTest::keyClick(Form1, Qt::Key_F12);
        QCOMPARE(title, QStringLiteral("Kvakovisko - Info"));
        QCOMPARE(texts, (QStringList{"Kvakovisko", "Autor", "Rok vzniku", "Licencia", "Tím Kvakovisko", "2026",
                                     "Slobodný softvér (MIT)", "Tak čo? Podarí sa Vám doskákať?"}));
    }

    // On the page of keys, the descriptions stand in one column, within 2 pixels, as the blanks of the text
    // meant them to in whatever font the page is drawn with; the keys keep their places after the indent.
    void keyDescriptionsLineUp()
    {
        GameFixture f(true, false);
        TPomocForm help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QTextDocument* document = help.Memo1->document();
        const QStringList lines = ovladanieLines();
        QCOMPARE(document->blockCount(), int(lines.size()));
        QList<qreal> keys, descriptions;
        QStringList wrapped;
        for (int i = 4; i < lines.size(); ++i) {
            const QTextBlock block = document->findBlockByNumber(i);
            QTextLayout* layout = block.layout();
            QVERIFY(layout && layout->lineCount() > 0);
            const QString line = block.text();
            const int key = 3;
            const int description = int(line.indexOf(QLatin1String("  "), key)) + 1;
            const int start = int(line.indexOf(QRegularExpression(QStringLiteral("\\S")), description));
            keys << layout->lineAt(0).cursorToX(key);
            descriptions << layout->lineAt(0).cursorToX(start);
            if (layout->lineForTextPosition(start).lineNumber() != 0)
                wrapped << line;
        }
        const auto [left, right] = std::minmax_element(descriptions.begin(), descriptions.end());
        QVERIFY2(*right - *left <= 2.0, qPrintable(QStringLiteral("descriptions from x = %1 to %2").arg(*left).arg(*right)));
        const auto [keyLeft, keyRight] = std::minmax_element(keys.begin(), keys.end());
        QVERIFY(*keyRight - *keyLeft < 0.5);
        QCOMPARE(wrapped, QStringList()); // every description starts on its key's line
        QCOMPARE(help.Memo1->toPlainText(), lines.join(QLatin1Char('\n')));
    }

    // The row captions end at 130, right-aligned against values that begin at 144 on the same line,
    // whatever width the substitute font gives them; the picture keeps its 300 x 179 place.
    void aboutRowsLineUp()
    {
        GameFixture f(true, false);
        TAboutForm about;
        const struct {
            QLabel* caption;
            QLabel* value;
            int top;
        } rows[] = {{about.Label3, about.Label6, 88}, {about.Label4, about.Label7, 120}, {about.Label5, about.Label8, 152}};
        for (const auto& row : rows) {
            QCOMPARE(row.caption->x() + row.caption->width(), 130);
            QVERIFY(row.caption->width() >= row.caption->fontMetrics().horizontalAdvance(row.caption->text()));
            QCOMPARE(row.caption->y(), row.top);
            QCOMPARE(row.value->pos(), QPoint(144, row.top));
            QVERIFY(!row.value->text().isEmpty());
        }
        QCOMPARE(about.Image1->geometry(), QRect(32, 232, 300, 179));
    }
};

QTEST_MAIN(HelpTest)
#include "test_help.moc"
