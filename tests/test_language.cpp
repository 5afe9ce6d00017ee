// The player's language: the desktop's locale (LANG and the like, set by ctest for each run of this program)
// chooses English or Czech beside the Slovak original; Slovak, "C" and a language without a catalogue get the
// original exactly; every text a player reads is translated, and each language fits where the original does.
#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

#include "app/Unit1.h"
#include "help/About.h"
#include "help/Pomoc.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/Language.h"
#include "platform/RecordFile.h"
#include "platform/TextWatch.h"
#include "support/TestSupport.h"
#include "toplist/StringGrid.h"
#include "toplist/Toplist.h"

using testing_support::GameFixture;

namespace {

// The language this run's environment asks for: "en", "cs", "sk", or "" for the "C" locale. ctest sets it beside
// LANG; the game itself never reads it.
QString runLanguage() { return qEnvironmentVariable("KVAKOVISKO_TEST_LANGUAGE"); }
bool translatedRun() { return platform::translatedLanguages().contains(runLanguage()); }

// Every text written on the board while `draw` runs, in order, with where and in which font.
struct Written {
    int x, y;
    QString text;
    QFont font;
};
std::vector<Written> writtenBy(const std::function<void()>& draw)
{
    std::vector<Written> written;
    platform::setTextWatcher([&](const QImage&, int x, int y, const QString& text, const QFont& font) {
        written.push_back({x, y, text, font});
    });
    draw();
    platform::setTextWatcher(nullptr);
    return written;
}
QStringList textsOf(const std::vector<Written>& written)
{
    QStringList texts;
    for (const Written& w : written)
        if (!texts.contains(w.text)) // the raised captions are written three times
            texts << w.text;
    return texts;
}

// The three board captions: the intro, the pause and the game over.
std::vector<Written> boardCaptions(int which)
{
    return writtenBy([which] {
        if (which == 0)
            Form1->Uvod();
        else if (which == 1)
            Form1->DrawPauseCaption();
        else
            Form1->DrawGameOverCaption();
    });
}

// Where the ink of a text written at (x, y) ends up, on a surface with room all around the board.
QRect inkOf(const Written& w)
{
    constexpr int margin = 576;
    QImage canvas = platform::makeNewSurface(576 + 2 * margin, 576 + 2 * margin);
    canvas.fill(Qt::white);
    platform::drawText(canvas, w.x + margin, w.y + margin, w.text, w.font, Qt::black);
    QRect ink;
    for (int y = 0; y < canvas.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            if (qRed(row[x]) < 250)
                ink |= QRect(x - margin, y - margin, 1, 1);
    }
    return ink;
}

// Every text a player can read, each under a name that says where it stands; a text of several lines is split into
// its lines. Gathered by walking the windows, their menus and controls, the board's captions and the dialogs.
using Texts = QMap<QString, QString>;

void add(Texts& texts, const QString& where, const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        texts.insert(lines.size() == 1 ? where : where + QStringLiteral("/line %1").arg(i), lines[i]);
}

void walkWidget(Texts& texts, const QString& where, QWidget* widget)
{
    add(texts, where + QStringLiteral("/title"), widget->windowTitle());
    int n = 0;
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        const QString at = where + QLatin1Char('/') + QString::fromLatin1(child->metaObject()->className()) +
                           QLatin1Char(' ') + QString::number(n++);
        add(texts, at + QStringLiteral("/tip"), child->toolTip());
        if (auto* label = qobject_cast<QLabel*>(child))
            add(texts, at, label->text());
        if (auto* memo = qobject_cast<QPlainTextEdit*>(child))
            add(texts, at, memo->toPlainText());
        if (auto* button = qobject_cast<QAbstractButton*>(child))
            add(texts, at, button->text());
        if (auto* tabs = qobject_cast<QTabBar*>(child))
            for (int i = 0; i < tabs->count(); ++i)
                add(texts, at + QStringLiteral("/tab %1").arg(i), tabs->tabText(i));
        if (auto* grid = qobject_cast<TStringGrid*>(child))
            for (int row = 0; row < grid->RowCount(); ++row)
                for (int col = 0; col < grid->ColCount(); ++col)
                    add(texts, at + QStringLiteral("/cell %1,%2").arg(col).arg(row), grid->Cells(col, row));
    }
    int a = 0;
    for (QAction* action : widget->findChildren<QAction*>()) {
        const QString at = where + QStringLiteral("/action %1").arg(a++);
        add(texts, at, action->text()); // (menus show no tips)
        if (QMenu* menu = action->menu())
            add(texts, at + QStringLiteral("/menu"), menu->title());
    }
}

// Walks everything the player can read in the current language, in a fresh working folder.
Texts walkEverything()
{
    Texts texts;
    // Without pictures first: the three messages about missing pictures.
    {
        GameFixture f(false);
        for (int i = 0; i < f.dialogs.messages.size(); ++i)
            add(texts, QStringLiteral("message without pictures %1").arg(i), f.dialogs.messages[i]);
    }
    GameFixture f;
    walkWidget(texts, QStringLiteral("main window"), Form1);
    for (int which = 0; which < 3; ++which) {
        const QStringList written = textsOf(boardCaptions(which));
        for (int i = 0; i < written.size(); ++i)
            add(texts, QStringLiteral("board caption %1/%2").arg(which).arg(i), written[i]);
    }
    {
        TPomocForm help(Form1);
        walkWidget(texts, QStringLiteral("help"), &help);
        TAboutForm about(Form1);
        walkWidget(texts, QStringLiteral("about"), &about);
    }
    // The high-score window, shown with no score file: the message that it is missing, then the default table.
    EnsureTopListForm()->FormShow();
    walkWidget(texts, QStringLiteral("high scores"), TopListForm);
    // Both name boxes: the score panel's and the high-score window's.
    Form1->BocpanelClick(); // the side panel off: F7 asks in a box
    Form1->ZadatmenoClick();
    // A score for the table: the name box, then the table, which a player closes.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(10);
    TopListForm->Pridaj(QStringLiteral("hráč"), 1000);
    closer.stop();
    for (std::size_t i = 0; i < f.dialogs.inputs.size(); ++i) {
        add(texts, QStringLiteral("input box %1/caption").arg(i), f.dialogs.inputs[i].caption);
        add(texts, QStringLiteral("input box %1/prompt").arg(i), f.dialogs.inputs[i].prompt);
    }
    // The score file's errors, each code as the player is told it.
    const int codes[] = {platform::RecordFile::FileNotFound, platform::RecordFile::InvalidFilename,
                         platform::RecordFile::TooManyOpenFiles, platform::RecordFile::AccessDenied,
                         platform::RecordFile::ReadBeyondEnd, platform::RecordFile::DiskFull,
                         platform::RecordFile::FileNotOpen, platform::RecordFile::OtherErrorBase + 28};
    for (int code : codes)
        TTopListForm::HlasChybu(platform::EInOutError(code));
    // An error no code caught.
    struct Thrower : QObject {
        bool event(QEvent*) override { throw 1; }
    } thrower;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
    for (int i = 0; i < f.dialogs.messages.size(); ++i)
        add(texts, QStringLiteral("message %1").arg(i), f.dialogs.messages[i]);
    return texts;
}

// The texts the catalogue of `language` translates to themselves on purpose (a word both languages share).
QSet<QString> keptOnPurpose(const QString& language)
{
    QSet<QString> kept;
    QFile file(QStringLiteral(KVAKOVISKO_SOURCE_DIR "/translations/kvakovisko_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly))
        return kept;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const bool finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            if (finished && xml.readElementText() == source)
                for (const QString& line : source.split(QLatin1Char('\n')))
                    kept.insert(line);
        }
    }
    return kept;
}

// Texts that are the same in every language: no words, or the game's name.
bool wordless(const QString& text)
{
    static const QRegularExpression noLetters(QStringLiteral("^[^\\p{L}]*$"));
    return noLetters.match(text).hasMatch() || text == QLatin1String("Kvakovisko");
}

struct Expected {
    QString help, about, highScores, gameMenu;
    QStringList gameItems, intro, keysPage;
    QString qtCancel;
};

Expected expectedFor(const QString& language)
{
    if (language == QLatin1String("en"))
        return {QStringLiteral("Kvakovisko - Help"),
                QStringLiteral("Kvakovisko - About"),
                QStringLiteral("High scores"),
                QStringLiteral("&Game"),
                {QStringLiteral("&New game"), QStringLiteral("&Pause"), QStringLiteral("&High scores"), QStringLiteral("&Quit")},
                {QStringLiteral("Kvakovisko"), QStringLiteral("© 2026 Kvakovisko team"), QStringLiteral("F1   Help"),
                 QStringLiteral("F2   New game"), QStringLiteral("F9   High scores"), QStringLiteral("F10 Quit")},
                {QStringLiteral("Keys"), QStringLiteral("Moving the frog:"), QStringLiteral("   The arrow keys move the frog.")},
                QStringLiteral("Cancel")};
    if (language == QLatin1String("cs"))
        return {QStringLiteral("Kvakovisko - Nápověda"),
                QStringLiteral("Kvakovisko - O hře"),
                QStringLiteral("Nejlepší výsledky"),
                QStringLiteral("&Hra"),
                {QStringLiteral("&Nová hra"), QStringLiteral("&Pauza"), QStringLiteral("Nejlepší &výsledky"),
                 QStringLiteral("&Konec")},
                {QStringLiteral("Kvakovisko"), QStringLiteral("© 2026 Tým Kvakovisko"), QStringLiteral("F1   Nápověda"),
                 QStringLiteral("F2   Nová hra"), QStringLiteral("F9   Nejlepší výsledky"), QStringLiteral("F10 Konec")},
                {QStringLiteral("Ovládání"), QStringLiteral("Ovládání žabky:"),
                 QStringLiteral("   Žabka se ovládá kurzorovými šipkami.")},
                QStringLiteral("Zrušit")};
    // Slovak, from a Slovak desktop or from none: the original. Qt's own words are Slovak on a Slovak desktop only.
    return {QStringLiteral("Kvakovisko - Pomoc"),
            QStringLiteral("Kvakovisko - Info"),
            QStringLiteral("TopListForm"),
            QStringLiteral("&Hra"),
            {QStringLiteral("&Nová hra"), QStringLiteral("&Pauza"), QStringLiteral("&Toplist"), QStringLiteral("&Koniec")},
            {QStringLiteral("Kvakovisko"), QStringLiteral("© 2026 Tím Kvakovisko"), QStringLiteral("F1   Nápoveda"),
             QStringLiteral("F2   Nová hra"), QStringLiteral("F9   Toplist"), QStringLiteral("F10 Koniec")},
            {QStringLiteral("Ovládanie"), QStringLiteral("Ovládanie žabky:"),
             QStringLiteral("   Pohyb žabky sa ovláda kurzorovými šípkami.")},
            language == QLatin1String("sk") ? QStringLiteral("Zrušiť") : QStringLiteral("Cancel")};
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("KVAKOVISKO_TEST_LANGUAGE"), "run by ctest, which sets the desktop's language");
        // What the game does at start-up, from the environment this program was started in.
        QCOMPARE(platform::installTranslations(), runLanguage());
    }

    // The first of the desktop's languages that is Slovak or has a catalogue decides; "C" and languages without a
    // catalogue leave the original.
    void chooseLanguage_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("English") << QStringList{"en-US", "en-Latn-US", "en"} << "en";
        QTest::newRow("British English") << QStringList{"en-GB"} << "en";
        QTest::newRow("Czech") << QStringList{"cs-CZ", "cs-Latn-CZ", "cs"} << "cs";
        QTest::newRow("Slovak") << QStringList{"sk-SK", "sk-Latn-SK", "sk"} << "sk";
        QTest::newRow("C") << QStringList{"C"} << "";
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("German only") << QStringList{"de-DE", "de"} << "";
        QTest::newRow("German, then Czech") << QStringList{"de-DE", "de", "cs-CZ"} << "cs";
        QTest::newRow("Slovak before English") << QStringList{"sk", "en"} << "sk";
        QTest::newRow("Czech before Slovak") << QStringList{"cs", "sk"} << "cs";
        QTest::newRow("unknown, then Czech") << QStringList{"xx", "C", "cs", "cs-Latn-CZ", "cs-CZ"} << "cs";
    }
    void chooseLanguage()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, chosen);
        QCOMPARE(platform::chooseLanguage(uiLanguages), chosen);
    }

    // The desktop's language is a way in from outside (the environment): unset, empty, unknown, huge, not UTF-8 or
    // shaped like a path, it starts the game in the original, and a usable language after a bad one still counts.
    // Each case starts this program again in that environment and checks the texts there.
    void hostileLanguageVariables_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("all unset") << QByteArray() << QByteArray() << "";
        QTest::newRow("empty") << QByteArray("") << QByteArray("") << "";
        QTest::newRow("unknown") << QByteArray("xx_YY.UTF-8") << QByteArray() << "";
        QTest::newRow("no catalogue") << QByteArray("de_DE.UTF-8") << QByteArray() << "";
        // (the kernel takes up to 128 KiB for one variable)
        QTest::newRow("huge") << QByteArray(100000, 'e') << QByteArray(100000, ':') << "";
        QTest::newRow("not UTF-8") << QByteArray("\xff\xfe_\xc3.UTF-8") << QByteArray("\xff:\x80") << "";
        QTest::newRow("a path") << QByteArray("../../../../tmp/en_US.UTF-8") << QByteArray("/etc/passwd") << "";
        QTest::newRow("a catalogue path") << QByteArray(":/i18n/kvakovisko_en") << QByteArray() << "";
        QTest::newRow("bad, then Czech") << QByteArray("C.UTF-8") << QByteArray("\xff:xx:cs") << "cs";
        QTest::newRow("German, then English") << QByteArray("de_DE.UTF-8") << QByteArray("de:en_GB") << "en";
    }
    void hostileLanguageVariables()
    {
        QFETCH(QByteArray, lang);
        QFETCH(QByteArray, language);
        QFETCH(QString, chosen);
        if (!runLanguage().isEmpty())
            QSKIP("the children set their own environment: started from the C locale's run only");
        // The child inherits this process's environment, raw bytes and all; the locale variables are set for it alone.
        struct Variable {
            const char* name;
            QByteArray old;
            bool had;
        } saved[] = {{"LANG", qgetenv("LANG"), qEnvironmentVariableIsSet("LANG")},
                     {"LANGUAGE", qgetenv("LANGUAGE"), qEnvironmentVariableIsSet("LANGUAGE")},
                     {"KVAKOVISKO_TEST_LANGUAGE", qgetenv("KVAKOVISKO_TEST_LANGUAGE"),
                      qEnvironmentVariableIsSet("KVAKOVISKO_TEST_LANGUAGE")}};
        const auto set = [](const char* name, const QByteArray& value, bool present) {
            if (present)
                qputenv(name, value);
            else
                qunsetenv(name);
        };
        set("LANG", lang, !lang.isNull());
        set("LANGUAGE", language, !language.isNull());
        set("KVAKOVISKO_TEST_LANGUAGE", chosen.toUtf8(), true);
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("textsInTheDesktopsLanguage")});
        for (const Variable& v : saved)
            set(v.name, v.old, v.had);
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("PASS   : LanguageTest::textsInTheDesktopsLanguage()"), output.constData());
    }

    // The window titles, the game menu, the intro's captions, the Help page of keys and Qt's own Cancel button read
    // in the desktop's language.
    void textsInTheDesktopsLanguage()
    {
        const Expected expected = expectedFor(runLanguage());
        GameFixture f;
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Kvakovisko"));
        QCOMPARE(Form1->Hra->title(), expected.gameMenu);
        QStringList items;
        for (QAction* action : Form1->Hra->actions())
            items << action->text();
        QCOMPARE(items, expected.gameItems);
        QCOMPARE(textsOf(boardCaptions(0)), expected.intro);
        TPomocForm help(Form1);
        QCOMPARE(help.windowTitle(), expected.help);
        const QStringList page = help.Memo1->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE((QStringList{help.PageControl1->tabText(0), page.value(0), page.value(1)}), expected.keysPage);
        TAboutForm about(Form1);
        QCOMPARE(about.windowTitle(), expected.about);
        QCOMPARE(EnsureTopListForm()->windowTitle(), expected.highScores);

        // Qt's own words in the game's real input box.
        platform::setDialogs(nullptr);
        QStringList buttons;
        QTimer::singleShot(0, [&buttons] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QPushButton* b : box->findChildren<QPushButton*>())
                buttons << b->text();
            box->reject();
        });
        platform::dialogs().inputBox(QStringLiteral("x"), QStringLiteral("y"), QString(), 5);
        platform::setDialogs(&f.dialogs);
        QVERIFY2(buttons.contains(expected.qtCancel), qPrintable(buttons.join(QLatin1Char('|'))));
    }

    // Walking every window, menu, caption and dialog: in English and Czech no text is left in the original unless
    // it has no words, is the game's name, or the catalogue keeps it on purpose (a word both languages share);
    // from a Slovak desktop or none, every text is exactly the original.
    void nothingLeftUntranslated()
    {
        const Texts shown = walkEverything();
        platform::removeTranslations();
        const Texts original = walkEverything();
        QCOMPARE(platform::installTranslations(), runLanguage());
        QCOMPARE(shown.keys(), original.keys());
        QVERIFY(original.size() > 150); // the walk reached the windows, the help pages and the dialogs
        if (!translatedRun()) {
            for (auto it = original.cbegin(); it != original.cend(); ++it)
                QCOMPARE(it.key() + QStringLiteral(": ") + shown.value(it.key()), it.key() + QStringLiteral(": ") + it.value());
            return;
        }
        const QSet<QString> kept = keptOnPurpose(runLanguage());
        QStringList untranslated;
        for (auto it = original.cbegin(); it != original.cend(); ++it)
            if (shown.value(it.key()) == it.value() && !wordless(it.value()) && !kept.contains(it.value()))
                untranslated << it.key() + QStringLiteral(": ") + it.value();
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral(" | "))));
    }

    // The captions on the board stay inside it and apart from each other, in every language.
    void captionsInsideTheBoard_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("intro") << 0;
        QTest::newRow("pause") << 1;
        QTest::newRow("game over") << 2;
    }
    void captionsInsideTheBoard()
    {
        QFETCH(int, which);
        GameFixture f;
        QMap<QString, QRect> inks;
        for (const Written& w : boardCaptions(which))
            inks[w.text] |= inkOf(w);
        const QRect board(0, 0, 576, 576);
        QStringList outside, overlapping;
        for (auto a = inks.cbegin(); a != inks.cend(); ++a) {
            QVERIFY(!a.value().isEmpty());
            if (!board.contains(a.value()))
                outside << a.key();
            for (auto b = std::next(a); b != inks.cend(); ++b)
                if (a.value().intersects(b.value()))
                    overlapping << a.key() + QStringLiteral(" / ") + b.key();
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral(" | "))));
        QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral(" | "))));
    }

    // On the Help pages every line is in view, and on the page of keys each line keeps to one line and the
    // descriptions stand in one column.
    void helpPagesLaidOut()
    {
        GameFixture f(true, false);
        TPomocForm help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QStringList wrapped;
        for (QTextBlock block = help.Memo1->document()->begin(); block.isValid(); block = block.next())
            if (block.layout()->lineCount() != 1)
                wrapped << block.text();
        QVERIFY2(wrapped.isEmpty(), qPrintable(wrapped.join(QStringLiteral(" | "))));
        for (QPlainTextEdit* memo : {help.Memo1, help.Memo2, help.Memo3}) {
            QTextCursor end(memo->document());
            end.movePosition(QTextCursor::End);
            QVERIFY2(memo->cursorRect(end).bottom() < memo->viewport()->height(), qPrintable(memo->objectName()));
        }
        QList<qreal> descriptions;
        static const QRegularExpression keyLine(QStringLiteral("^ *\\S+(?: \\S+)* {2,}(\\S)"));
        for (QTextBlock block = help.Memo1->document()->begin(); block.isValid(); block = block.next()) {
            const QRegularExpressionMatch match = keyLine.match(block.text());
            if (match.hasMatch())
                descriptions << block.layout()->lineAt(0).cursorToX(int(match.capturedStart(1)));
        }
        QCOMPARE(descriptions.size(), 8);
        const auto [left, right] = std::minmax_element(descriptions.begin(), descriptions.end());
        QVERIFY2(*right - *left <= 2.0, qPrintable(QStringLiteral("descriptions from x = %1 to %2").arg(*left).arg(*right)));
        for (int i = 0; i < help.PageControl1->count(); ++i) {
            QTabBar* tabs = help.PageControl1->tabBar();
            QVERIFY(tabs->tabRect(i).width() > tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
            QVERIFY(tabs->rect().contains(tabs->tabRect(i)));
        }
    }

    // No text is cut: every label is as wide as its text and inside its window, the score panel's captions keep
    // clear of their numbers, and the high-score table's headings fit their columns.
    void noTextCut()
    {
        GameFixture f;
        TAboutForm about(Form1);
        EnsureTopListForm()->FormShow();
        QStringList cut;
        for (QWidget* window : std::initializer_list<QWidget*>{Form1, &about, TopListForm}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (!label->isVisible() || label->text().isEmpty())
                    continue;
                const QRect inWindow(label->mapTo(window, QPoint(0, 0)), label->size());
                if (label->width() < label->fontMetrics().horizontalAdvance(label->text()) ||
                    !window->rect().contains(inWindow))
                    cut << label->text();
            }
        }
        for (int col = 0; col < TopListForm->gridToplist->ColCount(); ++col) {
            const QString heading = TopListForm->gridToplist->Cells(col, 0);
            if (TopListForm->gridToplist->fontMetrics().horizontalAdvance(heading) + 2 > TopListForm->gridToplist->ColWidth(col))
                cut << heading;
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
        // The panel below the board and the one beside it.
        for (int layout = 0; layout < 2; ++layout) {
            for (auto [caption, value] : {std::pair{Form1->lblNadpisBody, Form1->lblBody}, {Form1->lblNadpisZivoty, Form1->lblZivoty}}) {
                QVERIFY2(!caption->geometry().intersects(value->geometry()), qPrintable(caption->text()));
                if (caption->y() == value->y()) // on one line, a blank's width apart at least
                    QVERIFY2(value->x() - (caption->x() + caption->width()) >= 4, qPrintable(caption->text()));
            }
            Form1->BocpanelClick();
        }
    }
};

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    LanguageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_language.moc"
