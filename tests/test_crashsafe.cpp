// Saving the score table survives a crash at any moment: "toplist.dat" always holds a whole table, the old one
// or the new one, and what a crash leaves behind never gets in the way of the next load or save.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Dialogs.h"
#include "support/TestSupport.h"
#include "toplist/Toplist.h"

using testing_support::GameFixture;
using testing_support::heldScoreList;
using testing_support::holdScoreList;
using testing_support::readScoreFile;
using testing_support::scoreRecord;
using testing_support::writeScoreFile;

namespace {

constexpr int kEntries = 15;
const char kChildArgument[] = "--saving-child";

// Table number n: fifteen entries "hráč n", scores 16n + 15 down to 16n + 1, so the first score tells n.
std::vector<std::pair<QString, int>> table(int n)
{
    std::vector<std::pair<QString, int>> entries;
    for (int i = 0; i < kEntries; ++i)
        entries.emplace_back(QStringLiteral("hráč %1").arg(n), 16 * n + kEntries - i);
    return entries;
}

// The same table as the file must hold it, built byte by byte.
QByteArray tableBytes(int n)
{
    QByteArray bytes;
    const QByteArray name = QByteArray("hr\xE1\xE8 ") + QByteArray::number(n);
    for (int i = 0; i < kEntries; ++i)
        bytes += scoreRecord(name, 16 * n + kEntries - i);
    return bytes;
}

// The number of the table `bytes` hold, or -1 when they are not exactly one of the tables.
int tableNumber(const QByteArray& bytes)
{
    if (bytes.size() != kEntries * 36)
        return -1;
    const quint32 first = quint8(bytes[32]) | (quint8(bytes[33]) << 8) | (quint8(bytes[34]) << 16) |
                          (quint32(quint8(bytes[35])) << 24);
    const int n = (int(first) - kEntries) / 16;
    return n >= 0 && bytes == tableBytes(n) ? n : -1;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Everything in the working folder but the table itself.
QStringList othersInFolder()
{
    QStringList names = QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    names.removeAll(TTopListForm::FileName());
    return names;
}

// The name a save of this process would write first if temporaries were named by the process id alone: anyone
// who may write to the folder could foresee it.
QString foreseeableTemporary() { return QStringLiteral(".toplist.dat.%1.tmp").arg(::getpid()); }

struct stat statOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// The child: saves table after table, from the given number on, until it is killed. A message box would
// mean a failed save: it ends the child with an exit code, which the parent reports.
class ChildDialogs : public platform::Dialogs {
public:
    void message(const QString& text, platform::MessageIcon) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        std::_Exit(3);
    }
    QString inputBox(const QString&, const QString&, const QString& initial, int) override { return initial; }
};

int savingChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 4 || !QDir::setCurrent(QString::fromLocal8Bit(argv[2])))
        return 2;
    ChildDialogs dialogs;
    platform::setDialogs(&dialogs);
    TTopListForm form;
    std::puts("saving");
    std::fflush(stdout);
    for (int n = std::atoi(argv[3]);; ++n) {
        holdScoreList(table(n));
        form.Uloz();
        form.Zrus();
    }
}

} // namespace

class CrashSafeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        fixture_ = std::make_unique<GameFixture>(false, false);
        form_ = std::make_unique<TTopListForm>();
    }
    void cleanup()
    {
        form_.reset();
        fixture_.reset();
    }

    // A game killed at a random moment while it saves leaves a whole table: the one before the save or the
    // one it was saving, never an empty or half-written file. What the kills leave behind does not stop
    // the next load or save.
    void killedWhileSavingLeavesWholeTable()
    {
        constexpr int kRounds = 200;
        writeScoreFile(tableBytes(0));
        const quint32 seed = 20240917;
        QRandomGenerator random(seed);
        int previous = 0, kept = 0, replaced = 0;
        for (int round = 1; round <= kRounds; ++round) {
            const int first = round * 10000; // every child's tables are its own
            QProcess child;
            child.setProcessChannelMode(QProcess::SeparateChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kChildArgument), QDir::currentPath(), QString::number(first)});
            QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
            QVERIFY2(child.waitForReadyRead(30000), qPrintable(QString::fromLocal8Bit(child.readAllStandardError())));
            ::usleep(useconds_t(random.bounded(20000))); // up to 20 ms: many saves, killed at any point of one
            QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
            QVERIFY(child.waitForFinished(10000));
            QVERIFY2(child.exitStatus() == QProcess::CrashExit,
                     qPrintable(QStringLiteral("the child ended by itself in round %1 (exit code %2): %3")
                                    .arg(round)
                                    .arg(child.exitCode())
                                    .arg(QString::fromLocal8Bit(child.readAllStandardError()))));

            const int now = tableNumber(readScoreFile());
            QVERIFY2(now == previous || now >= first,
                     qPrintable(QStringLiteral("round %1 (seed %2): not a whole table of before or of the save, but %3 bytes")
                                    .arg(round)
                                    .arg(seed)
                                    .arg(readScoreFile().size())));
            now == previous ? ++kept : ++replaced;
            previous = now;
        }
        const QStringList leftovers = othersInFolder();
        for (const QString& name : leftovers)
            QVERIFY2(name.startsWith(QLatin1String(".toplist.dat.")) && name.endsWith(QLatin1String(".tmp")), qPrintable(name));
        qInfo("%d kills: %d left the table before, %d a newer one; %d unfinished temporaries left behind", kRounds,
              kept, replaced, int(leftovers.size()));
        QVERIFY(replaced > 0); // the children really saved
        // On a slow machine the rounds can take over a minute, after which the next save would clear the first
        // leftovers away: make them all fresh, so this save has to live with every one of them.
        for (const QString& name : leftovers)
            QCOMPARE(::utimes(QFile::encodeName(name).constData(), nullptr), 0);

        form_->Nacitaj();
        QVERIFY(heldScoreList() == table(previous));
        form_->Zrus();
        holdScoreList(table(1));
        form_->Uloz();
        QCOMPARE(readScoreFile(), tableBytes(1));
        QCOMPARE(othersInFolder(), leftovers);
        QVERIFY(fixture_->dialogs.messages.isEmpty());
    }

    // Whatever another user planted in the folder under a name a save could use (a link to a file of the
    // player's, a link to a file not there yet, a folder, a named pipe) changes nothing: the save writes the
    // table and nothing else, nothing is written through the planted name, and the table stays a plain file.
    void plantedTemporaryChangesNothing_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::newRow("a link to a file of the player's") << "link";
        QTest::newRow("a link to a file not there yet") << "dangling";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a named pipe") << "pipe";
    }
    void plantedTemporaryChangesNothing()
    {
        QFETCH(QString, planted);
        writeScoreFile(tableBytes(7));
        writeFile("letter", "the player's own letter");
        const QByteArray name = QFile::encodeName(foreseeableTemporary());
        if (planted == "link")
            QCOMPARE(::symlink("letter", name.constData()), 0);
        else if (planted == "dangling")
            QCOMPARE(::symlink("made-by-the-save", name.constData()), 0);
        else if (planted == "folder")
            QVERIFY(QDir().mkdir(foreseeableTemporary()));
        else
            QCOMPARE(::mkfifo(name.constData(), 0666), 0);
        const struct stat before = statOf(foreseeableTemporary());

        form_->Nacitaj();
        QVERIFY(heldScoreList() == table(7));
        form_->Zrus();
        holdScoreList(table(8));
        form_->Uloz();
        QVERIFY(fixture_->dialogs.messages.isEmpty());
        QVERIFY(S_ISREG(statOf(TTopListForm::FileName()).st_mode));
        QCOMPARE(readScoreFile(), tableBytes(8));
        QCOMPARE(readFile("letter"), QByteArray("the player's own letter"));
        QVERIFY(!QFileInfo::exists("made-by-the-save"));
        const struct stat after = statOf(foreseeableTemporary());
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(othersInFolder(), (QStringList{foreseeableTemporary(), "letter"}));
    }

    // A successful save clears away what saves cut off by a killed game left, and only that: plain files named as
    // the game names its temporaries (the id of the game's process and a random part, or the id alone as older
    // games named them), of a game that has ended, owned by the player, untouched for a minute. A running game's
    // save in progress, a fresh file, another player's file, a link, a folder and anything else stay.
    void abandonedTemporariesAreRemoved_data()
    {
        QTest::addColumn<QString>("owner"); // "ended", "running" or a name part that is no process id
        QTest::addColumn<QString>("random"); // the random part of the name, "" for none
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<QString>("kind"); // "file", "other player's file", "link", "folder"
        QTest::addColumn<bool>("removed");
        QTest::newRow("ended game, an hour old") << "ended" << "Xa9Qz0" << 3600 << "file" << true;
        QTest::newRow("ended older game, an hour old") << "ended" << "" << 3600 << "file" << true;
        QTest::newRow("ended game, just written") << "ended" << "Xa9Qz0" << 0 << "file" << false;
        QTest::newRow("running game, an hour old") << "running" << "Xa9Qz0" << 3600 << "file" << false;
        QTest::newRow("ended game, another player's file") << "ended" << "Xa9Qz0" << 3600 << "other player's file" << false;
        QTest::newRow("ended game, a link") << "ended" << "Xa9Qz0" << 3600 << "link" << false;
        QTest::newRow("ended game, a folder") << "ended" << "Xa9Qz0" << 3600 << "folder" << false;
        QTest::newRow("not a process id") << "12ab" << "Xa9Qz0" << 3600 << "file" << false;
        QTest::newRow("random part of a wrong length") << "ended" << "Xa9Qz" << 3600 << "file" << false;
    }
    void abandonedTemporariesAreRemoved()
    {
        QFETCH(QString, owner);
        QFETCH(QString, random);
        QFETCH(int, ageSeconds);
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        QString id = owner;
        if (owner == QLatin1String("ended")) {
            const pid_t child = ::fork();
            if (child == 0)
                ::_exit(0);
            QVERIFY(child > 0);
            QCOMPARE(::waitpid(child, nullptr, 0), child);
            id = QString::number(child);
        } else if (owner == QLatin1String("running")) {
            id = QString::number(::getppid());
        }
        const QString leftover =
            QStringLiteral(".toplist.dat.%1%2.tmp").arg(id, random.isEmpty() ? QString() : "." + random);
        const QByteArray native = QFile::encodeName(leftover);
        if (kind == "folder") {
            QVERIFY(QDir().mkdir(leftover));
        } else if (kind == "link") {
            writeFile("target", "kept");
            QCOMPARE(::symlink("target", native.constData()), 0);
        } else {
            writeFile(leftover, tableBytes(5).left(100));
        }
        if (kind == "other player's file") {
            if (::geteuid() != 0)
                QSKIP("a file of another player needs the tests to run as root");
            QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
        }
        const timeval then[2] = {{long(std::time(nullptr)) - ageSeconds, 0}, {long(std::time(nullptr)) - ageSeconds, 0}};
        QCOMPARE(::lutimes(native.constData(), then), 0);

        holdScoreList(table(6));
        form_->Uloz();
        QVERIFY(fixture_->dialogs.messages.isEmpty());
        QCOMPARE(readScoreFile(), tableBytes(6));
        QStringList expected;
        if (!removed)
            expected << leftover;
        if (kind == "link")
            expected << "target";
        QCOMPARE(othersInFolder(), expected);
    }

    // A save that fails half-way (here the file size limit stops the third record, as a full disk would)
    // shows the same message as before, and the old table is still there, whole, with nothing left beside it.
    void failedSaveKeepsOldTable()
    {
        writeScoreFile(tableBytes(3));
        holdScoreList(table(4));
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
        rlimit small = old;
        small.rlim_cur = 100;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        form_->Uloz();
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &old) == 0);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(fixture_->dialogs.messages,
                 QStringList{QStringLiteral("Chyba pri praci zo súborom \"toplist.dat\"! (Disk full)")});
        QCOMPARE(readScoreFile(), tableBytes(3));
        QVERIFY(heldScoreList() == table(4)); // the list is not touched by a failed save
        QCOMPARE(othersInFolder(), QStringList{});
    }

    // A table that is a link to a file elsewhere stays a link: the save replaces the file it points to, or
    // creates it when it is not there yet, as writing in place would, and the player's scores stay where the
    // link sends them.
    void linkedTableIsSavedThroughTheLink_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("to a file") << true;
        QTest::newRow("to a file not there yet") << false;
    }
    void linkedTableIsSavedThroughTheLink()
    {
        QFETCH(bool, targetExists);
        QVERIFY(QDir().mkdir("elsewhere"));
        if (targetExists)
            writeFile("elsewhere/scores", tableBytes(5));
        QVERIFY(::symlink("elsewhere/scores", "toplist.dat") == 0);
        holdScoreList(table(6));
        form_->Uloz();
        QVERIFY(fixture_->dialogs.messages.isEmpty());
        QVERIFY(QFileInfo(TTopListForm::FileName()).isSymLink());
        QCOMPARE(readFile("elsewhere/scores"), tableBytes(6));
        QCOMPARE(QDir("elsewhere").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"scores"});
        form_->Zrus();
        form_->Nacitaj();
        QVERIFY(heldScoreList() == table(6));
    }

private:
    std::unique_ptr<GameFixture> fixture_;
    std::unique_ptr<TTopListForm> form_;
};

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], kChildArgument) == 0)
        return savingChild(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    CrashSafeTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_crashsafe.moc"
