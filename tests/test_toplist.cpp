// The score file "toplist.dat" and its list: loading, saving, the default table and every failure's message.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <memory>
#include <utility>
#include <vector>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/RecordFile.h"
#include "support/TestSupport.h"
#include "toplist/Toplist.h"

using testing_support::GameFixture;
using testing_support::heldScoreList;
using testing_support::holdScoreList;
using testing_support::readScoreFile;
using testing_support::scoreRecord;
using testing_support::writeScoreFile;

namespace {

const QString kNotFound = QStringLiteral("Súbor \"toplist.dat\" nenájdený!");

QString failureMessage(const QString& description)
{
    return QStringLiteral("Chyba pri praci zo súborom \"toplist.dat\"! (") + description + QStringLiteral(")");
}

QByteArray defaultTable()
{
    QByteArray table;
    for (int n = 15; n >= 1; --n)
        table += scoreRecord("<prazdne>", n * 10);
    return table;
}

using Entries = testing_support::ScoreEntries;

Entries defaultEntries()
{
    Entries entries;
    for (int n = 15; n >= 1; --n)
        entries.emplace_back(QStringLiteral("<prazdne>"), n * 10);
    return entries;
}

} // namespace

class ToplistFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        fixture_ = std::make_unique<GameFixture>(false, false);
        form_ = std::make_unique<TTopListForm>();
    }
    void cleanup()
    {
        form_.reset(); // releases any list still held
        fixture_.reset();
    }

    // A missing file costs one message; the default table is written (540 bytes, exact bytes) and loaded.
    void missingFileCreatesDefaultTable()
    {
        form_->Nacitaj();
        QCOMPARE(fixture_->dialogs.messages, QStringList{kNotFound});
        const QByteArray bytes = readScoreFile();
        QCOMPARE(bytes.size(), 540);
        QCOMPARE(bytes, defaultTable());
        QCOMPARE(bytes.mid(32, 4), QByteArray("\x96\x00\x00\x00", 4));
        QCOMPARE(bytes.mid(0, 10), QByteArray("\x09<prazdne>"));
        QVERIFY(heldScoreList() == defaultEntries());
        QCOMPARE(QDir().entryList({"*toplist*"}, QDir::AllEntries | QDir::Hidden), QStringList{"toplist.dat"});
    }

    // A file shorter than one record loads as an empty list, without a message, and stays as it was.
    void shortFileLoadsEmpty_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("0 bytes") << 0;
        QTest::newRow("1 byte") << 1;
        QTest::newRow("35 bytes") << 35;
    }
    void shortFileLoadsEmpty()
    {
        QFETCH(int, size);
        const QByteArray bytes = defaultTable().left(size);
        writeScoreFile(bytes);
        form_->Nacitaj();
        QVERIFY(TopListHead == nullptr);
        QVERIFY(fixture_->dialogs.messages.isEmpty());
        QCOMPARE(readScoreFile(), bytes);
    }

    // Only whole records count: 560 bytes load 15 entries, and the next save writes those 540 bytes.
    void partialRecordIsNeverRead()
    {
        writeScoreFile(defaultTable() + QByteArray(20, '\x7F'));
        form_->Nacitaj();
        QVERIFY(heldScoreList() == defaultEntries());
        form_->Uloz();
        QCOMPARE(readScoreFile(), defaultTable());
        QVERIFY(fixture_->dialogs.messages.isEmpty());
    }

    // A file of 20 records keeps all 20, loaded and saved again.
    void moreThanFifteenRecordsAreKept()
    {
        QByteArray table;
        for (int n = 20; n >= 1; --n)
            table += scoreRecord("hrac" + QByteArray::number(n), n * 7);
        writeScoreFile(table);
        form_->Nacitaj();
        QCOMPARE(int(heldScoreList().size()), 20);
        QCOMPARE(heldScoreList().back(), std::make_pair(QStringLiteral("hrac1"), 7));
        form_->Uloz();
        QCOMPARE(readScoreFile(), table);
        QCOMPARE(QDir().entryList({"*toplist*"}, QDir::AllEntries | QDir::Hidden), QStringList{"toplist.dat"});
    }

    // A huge file (here 36 MB, a million records, most of them a hole) loads its first 1000 records and no
    // more, whatever its size; the next save keeps those 1000.
    void hugeFileLoadsItsFirstThousandRecords()
    {
        QByteArray table;
        for (int n = 0; n < 1001; ++n)
            table += scoreRecord("hrac" + QByteArray::number(n), 100000 - n);
        writeScoreFile(table);
        QCOMPARE(::truncate("toplist.dat", off_t(36) * 1000000), 0);
        form_->Nacitaj();
        const Entries held = heldScoreList();
        QCOMPARE(int(held.size()), 1000);
        QCOMPARE(held.front(), std::make_pair(QStringLiteral("hrac0"), 100000));
        QCOMPARE(held.back(), std::make_pair(QStringLiteral("hrac999"), 100000 - 999));
        form_->Uloz();
        QCOMPARE(readScoreFile(), table.left(36 * 1000));
        QVERIFY(fixture_->dialogs.messages.isEmpty());
    }

    // Arbitrary bytes load without failing; a save gives back the name up to its length (at most 30) or its
    // first zero byte, whichever comes first, with "?" for each control byte, the score of every record, and
    // zeros elsewhere. A length byte of 255 reads no more than the 30 bytes of the name area.
    void arbitraryBytesSurviveLoadAndSave()
    {
        QRandomGenerator random(20240611);
        QByteArray bytes(15 * 36 + 7, '\0');
        for (char& b : bytes)
            b = char(random.bounded(256));
        bytes[0] = char(255);
        bytes[36] = char(30);
        bytes[72] = char(31);
        writeScoreFile(bytes);
        form_->Nacitaj();
        QCOMPARE(int(heldScoreList().size()), 15);
        form_->Uloz();
        const QByteArray saved = readScoreFile();
        QCOMPARE(saved.size(), 540);
        const auto control = [](quint8 b) { return b < 32 || b == 127 || b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98; };
        for (int r = 0; r < 15; ++r) {
            const QByteArray in = bytes.mid(36 * r, 36);
            QByteArray name = in.mid(1, qMin(int(quint8(in[0])), 30));
            name.truncate(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0'));
            for (char& b : name)
                if (control(quint8(b)))
                    b = '?';
            QCOMPARE(heldScoreList()[r].first.size(), name.size());
            QByteArray expected = char(name.size()) + name;
            expected += QByteArray(31 - name.size(), '\0') + in.mid(32, 4);
            QVERIFY2(saved.mid(36 * r, 36) == expected, qPrintable(QStringLiteral("record %1").arg(r)));
        }
        QVERIFY(fixture_->dialogs.messages.isEmpty());
    }

    // A name read from the file ends at its first zero byte, also when the length byte claims more, and
    // shows no control characters: each of the bytes 1 to 31, 127 and the five bytes the character set
    // leaves unassigned reads as "?". A save then stores the name as shown.
    void nameEndsAtZeroAndShowsNoControls_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("area"); // the 30 bytes of the name area, zeros after those given
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("length 200, zero padding") << 200 << QByteArray("Jano") << "Jano" << QByteArray("Jano");
        QTest::newRow("length 30, zero padding") << 30 << QByteArray("Jano") << "Jano" << QByteArray("Jano");
        QTest::newRow("length 31, letters after a zero") << 31 << QByteArray("Jano\0Hrasko", 11) << "Jano" << QByteArray("Jano");
        QTest::newRow("zero inside the length") << 9 << QByteArray("Jano\0Hra", 8) << "Jano" << QByteArray("Jano");
        QTest::newRow("length 255, full area") << 255 << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcd")
                                               << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd" << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcd");
        QTest::newRow("control bytes") << 8 << QByteArray("Ja\x01\x09n\x1Fo\x1B") << "Ja??n?o?" << QByteArray("Ja??n?o?");
        QTest::newRow("length 40, control bytes then zeros") << 40 << QByteArray("Jano\x01\x02\x03") << "Jano???"
                                                             << QByteArray("Jano???");
        QTest::newRow("DEL and unassigned bytes") << 5 << QByteArray("A\x7F" "B\x81" "C") << "A?B?C" << QByteArray("A?B?C");
        QTest::newRow("letters of the upper half kept") << 255 << QByteArray("\xBCubo \x8A\x9D" "astn\xFD")
                                                        << QStringLiteral("Ľubo Šťastný") << QByteArray("\xBCubo \x8A\x9D" "astn\xFD");
        QTest::newRow("only a zero") << 200 << QByteArray() << "" << QByteArray();
    }
    void nameEndsAtZeroAndShowsNoControls()
    {
        QFETCH(int, length);
        QFETCH(QByteArray, area);
        QFETCH(QString, shown);
        QFETCH(QByteArray, stored);
        QByteArray record = scoreRecord(area, 77);
        record[0] = char(length);
        writeScoreFile(record + scoreRecord("Druhy", 5));
        form_->Nacitaj();
        QCOMPARE(heldScoreList(), (Entries{{shown, 77}, {QStringLiteral("Druhy"), 5}}));
        form_->Uloz();
        QCOMPARE(readScoreFile(), scoreRecord(stored, 77) + scoreRecord("Druhy", 5));
        QVERIFY(fixture_->dialogs.messages.isEmpty());
    }

    // Negative scores are stored as two's complement, little-endian, and read back as negative.
    void negativeScoreStoredLittleEndian()
    {
        holdScoreList({{QStringLiteral("a"), -5}, {QStringLiteral("b"), -2147483647 - 1}, {QStringLiteral("c"), 0x12345678}});
        form_->Uloz();
        const QByteArray bytes = readScoreFile();
        QCOMPARE(bytes.mid(32, 4), QByteArray("\xFB\xFF\xFF\xFF", 4));
        QCOMPARE(bytes.mid(36 + 32, 4), QByteArray("\x00\x00\x00\x80", 4));
        QCOMPARE(bytes.mid(72 + 32, 4), QByteArray("\x78\x56\x34\x12", 4));
        form_->Nacitaj();
        QCOMPARE(heldScoreList()[0].second, -5);
        QCOMPARE(heldScoreList()[1].second, -2147483647 - 1);
    }

    // Names are stored in Windows-1250, one byte per letter; letters the set lacks become "?".
    void namesStoredInWindows1250()
    {
        holdScoreList({{QStringLiteral("Ľubomír Šťastný"), 100}, {QStringLiteral("Søren"), 50}});
        form_->Uloz();
        const QByteArray bytes = readScoreFile();
        QCOMPARE(bytes.left(36), scoreRecord("\xBCubom\xEDr \x8A\x9D" "astn\xFD", 100));
        QCOMPARE(bytes.mid(36, 36), scoreRecord("S?ren", 50));
        form_->Nacitaj();
        QCOMPARE(heldScoreList()[0].first, QStringLiteral("Ľubomír Šťastný"));
        QCOMPARE(heldScoreList()[1].first, QStringLiteral("S?ren"));
    }

    // A folder named "toplist.dat" cannot be read or written: "File access denied", the list stays empty, nothing loops.
    void folderInPlaceOfFileIsAccessDenied()
    {
        QVERIFY(QDir().mkdir("toplist.dat"));
        form_->Nacitaj();
        QVERIFY(TopListHead == nullptr);
        QCOMPARE(fixture_->dialogs.messages, QStringList{failureMessage("File access denied")});

        holdScoreList(defaultEntries());
        form_->Uloz();
        QCOMPARE(fixture_->dialogs.messages.size(), 2);
        QCOMPARE(fixture_->dialogs.messages[1], failureMessage("File access denied"));
        QVERIFY(heldScoreList() == defaultEntries()); // saving never changes the list
        QVERIFY(QFileInfo("toplist.dat").isDir());
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"toplist.dat"});
    }

    // A working folder that no longer exists: one creation is tried, then the load ends with an empty list.
    void vanishedFolderCreatesOnceAndStops()
    {
        const QString gone = QDir::current().filePath("gone");
        QVERIFY(QDir().mkdir(gone));
        QVERIFY(QDir::setCurrent(gone));
        QVERIFY(QDir().rmdir(gone));
        form_->Nacitaj();
        QVERIFY(TopListHead == nullptr);
        // Loading finds no file, creating it finds no folder, the second load finds no file and stops.
        QCOMPARE(fixture_->dialogs.messages, (QStringList{kNotFound, kNotFound, kNotFound}));
    }

    // Something that is not a file (a named pipe, a socket) in place of "toplist.dat" is refused at once, as a
    // file the player may not use: "File access denied" at every load and save, an empty list, and it stays.
    void notAFileIsAccessDenied_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a named pipe") << "pipe";
        QTest::newRow("a socket") << "socket";
    }
    void notAFileIsAccessDenied()
    {
        QFETCH(QString, kind);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (kind == "pipe") {
            QVERIFY(::mkfifo("toplist.dat", 0666) == 0);
        } else {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strcpy(address.sun_path, "toplist.dat");
            QVERIFY(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0);
        }
        form_->Nacitaj();
        QVERIFY(TopListHead == nullptr);
        holdScoreList(defaultEntries());
        form_->Uloz();
        ::close(socket);
        QCOMPARE(fixture_->dialogs.messages,
                 (QStringList{failureMessage("File access denied"), failureMessage("File access denied")}));
        struct stat st;
        QVERIFY(::lstat("toplist.dat", &st) == 0);
        QVERIFY(kind == "pipe" ? S_ISFIFO(st.st_mode) : S_ISSOCK(st.st_mode));
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{"toplist.dat"});
    }

    // The message depends on the code alone: not found, not open, or the description in parentheses.
    void messageByCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("2") << 2 << kNotFound;
        QTest::newRow("103") << 103 << QStringLiteral("Súbor \"toplist.dat\" sa nepodarilo otvoriť!");
        QTest::newRow("3") << 3 << failureMessage("Invalid filename");
        QTest::newRow("4") << 4 << failureMessage("Too many open files");
        QTest::newRow("100") << 100 << failureMessage("Read beyond end of file");
        QTest::newRow("101") << 101 << failureMessage("Disk full");
        QTest::newRow("1005") << 1005 << failureMessage("I/O error 1005");
    }
    void messageByCode()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        TTopListForm::HlasChybu(platform::EInOutError(code));
        QCOMPARE(fixture_->dialogs.messages, QStringList{message});
    }

private:
    std::unique_ptr<GameFixture> fixture_;
    std::unique_ptr<TTopListForm> form_;
};

QTEST_MAIN(ToplistFileTest)
#include "test_toplist.moc"
