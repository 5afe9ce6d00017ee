// Unit Toplist: the score file "toplist.dat", its list in memory, and the high-score window.
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class QLabel;
class TStringGrid;
namespace platform {
class EInOutError;
}

// One entry of the table, and its 36-byte record in the file: the name's length (0 to 30), 30 name bytes in
// Windows-1250, one unused byte, the score as a little-endian signed 32-bit number.
struct TTopListEntry {
    static constexpr int RecordSize = 36;
    static constexpr int NameLength = 30;
    // Records read from the file at most. The window shows 15 and every table the game writes holds 15; a longer
    // file loads its first 1000 entries, and a save then keeps those. The rest of a bigger file (only made by
    // hand or by damage) is never read, so loading takes the same short time and little memory whatever the size.
    static constexpr int MaxRecordsRead = 1000;
    using Record = std::array<std::uint8_t, RecordSize>;

    QString Name;
    std::int32_t Score = 0;

    // The bytes after the name and the unused byte are written as zeros.
    Record toRecord() const;
    // A length above 30 still reads no more than the 30 bytes of the name area, and a name ends at its
    // first zero byte; control bytes in it read as "?".
    static TTopListEntry fromRecord(const Record& record);
};

// One node of the in-memory list, best first; each node is allocated on its own and owned by the list.
struct TTopListNode : TTopListEntry {
    TTopListNode* Next = nullptr;
};

// The first (best) node of the list, or none when no list is held.
extern TTopListNode* TopListHead;

class TTopListForm : public QDialog {
    Q_OBJECT
public:
    explicit TTopListForm(QWidget* parent = nullptr);
    ~TTopListForm() override;

    // The score file and the list.
    void Nacitaj();
    void Uloz();
    void Vytvor();
    void Zrus();

    // The window.
    void FormShow();
    void Vypln();
    // Enters a finished game into the table when it ranks, then shows the table.
    void Pridaj(const QString& Name, int Score);
    void FormKeyUp(int Key);
    // Shows the window modally; returns when it closes.
    int ShowModal();

    // The file's name, in the working directory.
    static QString FileName();
    // Reports a failure of the score file in a message box, by its code.
    static void HlasChybu(const platform::EInOutError& E);

    QLabel* lblNadpis = nullptr;
    TStringGrid* gridToplist = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void NacitajSubor(bool mayCreate);
};

// The high-score window. It is made at its first use (F9 or the end of a game: a player may never open it) and
// kept for every later showing; until then TopListForm is none.
extern TTopListForm* TopListForm;
TTopListForm* EnsureTopListForm();
