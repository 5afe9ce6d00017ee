// Unit Toplist: reading and writing the score table, and the window that shows it and enters new scores.
#include "toplist/Toplist.h"

#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>

#include <algorithm>

#include "app/Unit1.h"
#include "platform/Cp1250.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/RecordFile.h"
#include "platform/VirtualKeys.h"
#include "toplist/StringGrid.h"

using platform::EInOutError;
using platform::RecordFile;

TTopListNode* TopListHead = nullptr;
TTopListForm* TopListForm = nullptr;

namespace {

constexpr int kEntries = 15;
// The name of every entry of the default table.
const char* const kEmptyName = QT_TRANSLATE_NOOP("TTopListForm", "<prazdne>");
// The grid in the window's own client area, 395 wide: its middle stays at this share of the width.
constexpr int kGridLeft = 7, kGridTop = 56, kGridWidth = 386, kGridHeight = 401, kDesignedClientWidth = 395;

// The first `count` characters, counted as the player sees them (composed letters, whole code points),
// so the name always fits the record's one byte per character.
QString firstCharacters(const QString& text, int count)
{
    const QList<uint> codePoints = text.normalized(QString::NormalizationForm_C).toUcs4();
    if (codePoints.size() <= count)
        return text.normalized(QString::NormalizationForm_C);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), count);
}

} // namespace

TTopListEntry::Record TTopListEntry::toRecord() const
{
    Record record{};
    const QByteArray name = platform::encodeCp1250(Name).left(NameLength);
    record[0] = std::uint8_t(name.size());
    for (int i = 0; i < name.size(); ++i)
        record[1 + i] = std::uint8_t(name[i]);
    const std::uint32_t score = std::uint32_t(Score);
    for (int i = 0; i < 4; ++i)
        record[32 + i] = std::uint8_t(score >> (8 * i));
    return record;
}

TTopListEntry TTopListEntry::fromRecord(const Record& record)
{
    TTopListEntry entry;
    const int length = record[0] < NameLength ? record[0] : NameLength;
    const char* const characters = reinterpret_cast<const char*>(record.data() + 1);
    // A name ends at its first zero byte, whatever its length byte claims: what follows is padding.
    const int end = int(std::find(characters, characters + length, '\0') - characters);
    entry.Name = platform::decodeCp1250(QByteArray(characters, end));
    // Control bytes are no letters: each shows, and is stored again, as "?", the mark the name already
    // gets for a character the set cannot hold.
    for (QChar& c : entry.Name)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    std::uint32_t score = 0;
    for (int i = 0; i < 4; ++i)
        score |= std::uint32_t(record[32 + i]) << (8 * i);
    entry.Score = std::int32_t(score);
    return entry;
}

TTopListForm* EnsureTopListForm()
{
    if (!TopListForm)
        TopListForm = new TTopListForm(Form1);
    return TopListForm;
}

TTopListForm::TTopListForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("TopListForm"));
    setFont(platform::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    resize(kDesignedClientWidth, 460);
    move(252, 149);

    lblNadpis = new QLabel(tr("TopList"), this);
    lblNadpis->setFont(platform::pixelFont(QStringLiteral("MS Sans Serif"), 32, true, true));
    lblNadpis->adjustSize();
    // A longer heading (in another language) moves left so that it ends inside the window.
    lblNadpis->move(std::min(136, kDesignedClientWidth - 8 - lblNadpis->width()), 8);

    gridToplist = new TStringGrid(this, {43, 250, 89}, kEntries + 1, 24);
    gridToplist->setFont(platform::pixelFont(QStringLiteral("MS Sans Serif"), 13));
    gridToplist->setGeometry(kGridLeft, kGridTop, kGridWidth, kGridHeight);
    gridToplist->setEnabled(false);
}

TTopListForm::~TTopListForm() { Zrus(); }

QString TTopListForm::FileName() { return QStringLiteral("toplist.dat"); }

void TTopListForm::HlasChybu(const EInOutError& E)
{
    switch (E.code) {
    case RecordFile::FileNotFound: platform::showMessage(tr("Súbor \"toplist.dat\" nenájdený!")); break;
    case RecordFile::FileNotOpen:
        platform::showMessage(tr("Súbor \"toplist.dat\" sa nepodarilo otvoriť!"));
        break;
    default:
        platform::showMessage(tr("Chyba pri praci zo súborom \"toplist.dat\"! (%1)").arg(EInOutError::describe(E.code)));
        break;
    }
}

void TTopListForm::Nacitaj() { NacitajSubor(true); }

void TTopListForm::NacitajSubor(bool mayCreate)
{
    Zrus();
    RecordFile file(TTopListEntry::RecordSize);
    TTopListNode* last = nullptr;
    try {
        file.reset(FileName());
        while (file.position() < std::min<qint64>(file.recordCount(), TTopListEntry::MaxRecordsRead)) {
            TTopListEntry::Record record;
            file.read(record.data());
            auto* node = new TTopListNode;
            static_cast<TTopListEntry&>(*node) = TTopListEntry::fromRecord(record);
            if (last)
                last->Next = node;
            else
                TopListHead = node;
            last = node;
        }
        file.close();
    } catch (const EInOutError& E) {
        file.abandon();
        HlasChybu(E);
        // One creation per load: when the default table could not be written, the second load ends with the
        // empty list instead of creating again.
        if (E.code == RecordFile::FileNotFound && mayCreate) {
            Vytvor();
            NacitajSubor(false);
        }
    }
}

void TTopListForm::Uloz()
{
    RecordFile file(TTopListEntry::RecordSize);
    try {
        file.rewriteReplacing(FileName());
        for (const TTopListNode* node = TopListHead; node; node = node->Next) {
            const TTopListEntry::Record record = node->toRecord();
            file.write(record.data());
        }
        file.close();
    } catch (const EInOutError& E) {
        file.abandon();
        HlasChybu(E);
    }
}

void TTopListForm::Vytvor()
{
    TTopListNode* last = TopListHead;
    while (last && last->Next)
        last = last->Next;
    for (int n = kEntries; n >= 1; --n) {
        auto* node = new TTopListNode;
        node->Name = QString::fromUtf8(kEmptyName);
        node->Score = n * 10;
        if (last)
            last->Next = node;
        else
            TopListHead = node;
        last = node;
    }
    Uloz();
    Zrus();
}

void TTopListForm::Zrus()
{
    while (TopListHead) {
        TTopListNode* node = TopListHead;
        TopListHead = node->Next;
        delete node;
    }
}

void TTopListForm::FormShow()
{
    gridToplist->setCell(1, 0, tr("Meno hráča"));
    gridToplist->setCell(2, 0, tr("Získané body"));
    for (int n = 1; n <= kEntries; ++n)
        gridToplist->setCell(0, n, QString::number(n));
    // A cell outside the three columns: no cell is ever drawn as selected.
    gridToplist->setSelection(4, 4);
    Nacitaj();
    Vypln();
    Zrus();
}

void TTopListForm::Vypln()
{
    // Rows without an entry show nothing rather than what an earlier showing left in them.
    for (int row = 1; row <= kEntries; ++row) {
        gridToplist->setCell(1, row, QString());
        gridToplist->setCell(2, row, QString());
    }
    const TTopListNode* node = TopListHead;
    for (int row = 1; row <= kEntries && node; ++row, node = node->Next) {
        // The default table's name is stored in the original words and shown in the player's language.
        gridToplist->setCell(1, row, node->Name == kEmptyName ? tr(kEmptyName) : node->Name);
        gridToplist->setCell(2, row, QString::number(node->Score));
    }
}

void TTopListForm::Pridaj(const QString& Name, int Score)
{
    Nacitaj();

    TTopListNode* before = nullptr;
    TTopListNode* at = TopListHead;
    while (at && at->Score > Score) {
        before = at;
        at = at->Next;
    }
    if (!at)
        return;

    const QString answer = platform::dialogs().inputBox(tr("Zadanie mena"),
                                                        tr("Zadajte prosím Vaše meno:"), Name, 255);
    auto* node = new TTopListNode;
    node->Name = firstCharacters(answer, TTopListEntry::NameLength);
    node->Score = Score;
    node->Next = at;
    if (before)
        before->Next = node;
    else
        TopListHead = node;

    // The insertion point always follows the new node, so the node dropped is never the new one.
    TTopListNode* beforeLast = TopListHead;
    while (beforeLast->Next->Next)
        beforeLast = beforeLast->Next;
    delete beforeLast->Next;
    beforeLast->Next = nullptr;

    Uloz();
    ShowModal();
}

void TTopListForm::FormKeyUp(int Key)
{
    if (Key == platform::VK_ESCAPE_KEY)
        close();
}

int TTopListForm::ShowModal()
{
    FormShow();
    return exec();
}

void TTopListForm::keyPressEvent(QKeyEvent* event)
{
    // The window closes when Escape is released, not when it goes down.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TTopListForm::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats its release too; only the real release counts.
    if (event->isAutoRepeat())
        return;
    FormKeyUp(platform::virtualKey(event->key()));
    QDialog::keyReleaseEvent(event);
}

void TTopListForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int middle = int(qRound(double(width()) * (kGridLeft + kGridWidth / 2) / kDesignedClientWidth));
    gridToplist->move(middle - kGridWidth / 2, kGridTop);
}
