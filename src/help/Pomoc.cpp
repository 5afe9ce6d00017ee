// Unit Pomoc: the Help window, the game's keys, rules and scoring on three tab pages.
#include "help/Pomoc.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

#include "help/WindowLook.h"
#include "platform/Fonts.h"

TPomocForm* PomocForm = nullptr;

namespace {

// The blanks are part of the texts: they indent the lines and line up the key descriptions,
// and the prose pages end some lines in a blank where the author broke them by hand. Each line is translated on
// its own; a translated key line keeps two or more blanks between the key and its description.
const char* const kOvladanie[] = {
    QT_TRANSLATE_NOOP("TPomocForm", "Ovládanie žabky:"),
    QT_TRANSLATE_NOOP("TPomocForm", "   Pohyb žabky sa ovláda kurzorovými šípkami."),
    "",
    QT_TRANSLATE_NOOP("TPomocForm", "Ovládanie hry:"),
    QT_TRANSLATE_NOOP("TPomocForm", "   F1                   Zobrazenie nápovedy"),
    QT_TRANSLATE_NOOP("TPomocForm", "   F2, CTRL+N      Nová hra"),
    QT_TRANSLATE_NOOP("TPomocForm", "   F3, CTRL+P      Pauza"),
    QT_TRANSLATE_NOOP("TPomocForm", "   F6                   Zapnutie a vypnutie bočného panelu"),
    QT_TRANSLATE_NOOP("TPomocForm", "   F7                   Zadanie mena"),
    QT_TRANSLATE_NOOP("TPomocForm", "   F9                   Zobrazenie najlepších hráčov"),
    QT_TRANSLATE_NOOP("TPomocForm", "   F10, CTRL+Q    Vypnutie hry"),
    QT_TRANSLATE_NOOP("TPomocForm", "   F12                 Zobrazenie informácií o hre"),
};

const char* const kPravidla[] = {
    QT_TRANSLATE_NOOP("TPomocForm", "Úloha:"),
    QT_TRANSLATE_NOOP("TPomocForm", "Žabkou treba preskákať zo štartovného políčka vľavo "),
    QT_TRANSLATE_NOOP("TPomocForm", "dole do protilahlého rohu vpravo hore. Cieľové políčko "),
    QT_TRANSLATE_NOOP("TPomocForm", "je označené tehličkami zlata."),
    "",
    QT_TRANSLATE_NOOP("TPomocForm", "Životy:"),
    QT_TRANSLATE_NOOP("TPomocForm", "Na začiatku hry má hráč 5 životov (žabiek). Žabka, pod "),
    QT_TRANSLATE_NOOP("TPomocForm", "ktorou sa list ponorí, ktorá skočí na políčko kde list nieje "),
    QT_TRANSLATE_NOOP("TPomocForm", "alebo je obsadený muchou, zomiera. Život sa dá ale aj "),
    QT_TRANSLATE_NOOP("TPomocForm", "získať. Stačí keď žabkou skočíte na políčko, na ktorom je "),
    QT_TRANSLATE_NOOP("TPomocForm", "srdce."),
    "",
    QT_TRANSLATE_NOOP("TPomocForm", "Koláče:"),
    QT_TRANSLATE_NOOP("TPomocForm", "Keď hráč žabkou skočí na list, kde je koláč, dostáva "),
    QT_TRANSLATE_NOOP("TPomocForm", "bodový bonus."),
};

const char* const kBody[] = {
    QT_TRANSLATE_NOOP("TPomocForm", "Hráč získava:"),
    QT_TRANSLATE_NOOP("TPomocForm", "  - za každý skok žabkou 1 bod"),
    QT_TRANSLATE_NOOP("TPomocForm", "  - za každý zjedený koláč 50 bodov"),
    QT_TRANSLATE_NOOP("TPomocForm", "  - za každé dosiahnutie cieľa 100 bodov"),
    QT_TRANSLATE_NOOP("TPomocForm", "  - za každé srdce +1 život"),
    "",
    QT_TRANSLATE_NOOP("TPomocForm", "Hráč stráca:"),
    QT_TRANSLATE_NOOP("TPomocForm", "  - za každú smrť 5 bodov a život"),
};

// The blanks after each key were counted for the font the page was written with; in any other font the
// descriptions would stand ragged. The text stays as it is: the run of blanks between a key and its
// description is spaced out so that every description starts where the one after the widest key does.
void lineUpKeyDescriptions(QPlainTextEdit* memo)
{
    // The indent, the key (words joined by single blanks), the run of two or more blanks, the description.
    static const QRegularExpression keyLine(QStringLiteral("^ *\\S+(?: \\S+)*( {2,})\\S"));
    const QFontMetricsF metrics(memo->font());
    struct Gap {
        int position, length;
        qreal description; // where the description starts with plain blanks
    };
    std::vector<Gap> gaps;
    qreal column = 0;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        const QRegularExpressionMatch match = keyLine.match(block.text());
        if (!match.hasMatch())
            continue;
        const Gap gap{block.position() + int(match.capturedStart(1)), int(match.capturedLength(1)),
                      metrics.horizontalAdvance(block.text().left(match.capturedEnd(1)))};
        gaps.push_back(gap);
        column = qMax(column, gap.description);
    }
    for (const Gap& gap : gaps) {
        QTextCursor blanks(memo->document());
        blanks.setPosition(gap.position);
        blanks.setPosition(gap.position + gap.length, QTextCursor::KeepAnchor);
        QTextCharFormat spacing;
        spacing.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        spacing.setFontLetterSpacing((column - gap.description) / gap.length);
        blanks.mergeCharFormat(spacing);
    }
}

// The lines in the player's language, one by one: each keeps its blanks in every language.
template <std::size_t N>
QString joinLines(const char* const (&lines)[N])
{
    QStringList text;
    for (const char* line : lines)
        text << (*line ? TPomocForm::tr(line) : QString());
    return text.join(QLatin1Char('\n'));
}

} // namespace

TPomocForm::TPomocForm(QWidget* parent) : QDialog(parent)
{
    help::setUpWindow(this, tr("Kvakovisko - Pomoc"), QRect(320, 225, 535, 370));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 8, 513, 329);

    Memo1 = addPage(Ovladanie, tr("Ovládanie"), 345, joinLines(kOvladanie));
    Memo2 = addPage(Pravidla, tr("Pravidlá"), 321, joinLines(kPravidla));
    Memo3 = addPage(Body, tr("Body"), 345, joinLines(kBody));
    lineUpKeyDescriptions(Memo1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Ovladanie->setObjectName(QStringLiteral("Ovladanie"));
    Pravidla->setObjectName(QStringLiteral("Pravidla"));
    Body->setObjectName(QStringLiteral("Body"));

    PageControl1->setCurrentIndex(0);
}

QPlainTextEdit* TPomocForm::addPage(QWidget*& page, const QString& caption, int memoHeight, const QString& text)
{
    page = new QWidget();
    PageControl1->addTab(page, caption);

    auto* memo = new QPlainTextEdit(page);
    memo->setGeometry(8, 8, 481, memoHeight);
    memo->setFont(platform::pixelFont(QStringLiteral("Verdana"), 16));
    memo->setFrameShape(QFrame::NoFrame);
    // A flat box that looks like part of the page: button-face background, window-text letters.
    QPalette colours = memo->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    colours.setColor(QPalette::Text, colours.color(QPalette::WindowText));
    memo->setPalette(colours);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setPlainText(text);
    return memo;
}

void TPomocForm::keyPressEvent(QKeyEvent* event)
{
    // The window has no keys of its own: it closes by its title bar only, so Escape must not close it
    // the way a dialog would by default.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
