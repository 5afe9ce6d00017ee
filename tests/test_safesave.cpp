// What saving the score table leaves in its folder: the table and nothing else. Names planted where a save could
// write change nothing, what saves of ended games left is cleared away with care, a failed save is reported and
// keeps the old table, and a table that is a link stays one.
#include <QtTest>

#include <QDir>
#include <QFile>

#include <ctime>
#include <memory>

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestSupport.h"
#include "toplist/Toplist.h"

using testing_support::FileSizeLimit;
using testing_support::GameFixture;
using testing_support::heldScoreList;
using testing_support::holdScoreList;
using testing_support::numberedTable;
using testing_support::numberedTableBytes;
using testing_support::othersBesideScoreFile;
using testing_support::readScoreFile;
using testing_support::writeScoreFile;

namespace {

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

// The name a save of this process would write first if temporaries were named by the process id alone: anyone
// who may write to the folder could foresee it.
QString foreseeableTemporary() { return QStringLiteral(".toplist.dat.%1.tmp").arg(::getpid()); }

struct stat statOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

} // namespace

class SafeSaveTest : public QObject {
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
        writeScoreFile(numberedTableBytes(7));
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
        QVERIFY(heldScoreList() == numberedTable(7));
        form_->Zrus();
        holdScoreList(numberedTable(8));
        form_->Uloz();
        QVERIFY(fixture_->dialogs.messages.isEmpty());
        QVERIFY(S_ISREG(statOf(TTopListForm::FileName()).st_mode));
        QCOMPARE(readScoreFile(), numberedTableBytes(8));
        QCOMPARE(readFile("letter"), QByteArray("the player's own letter"));
        QVERIFY(!QFileInfo::exists("made-by-the-save"));
        const struct stat after = statOf(foreseeableTemporary());
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(othersBesideScoreFile(), (QStringList{foreseeableTemporary(), "letter"}));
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
            writeFile(leftover, numberedTableBytes(5).left(100));
        }
        if (kind == "other player's file") {
            if (::geteuid() != 0)
                QSKIP("a file of another player needs the tests to run as root");
            QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
        }
        const timeval then[2] = {{long(std::time(nullptr)) - ageSeconds, 0}, {long(std::time(nullptr)) - ageSeconds, 0}};
        QCOMPARE(::lutimes(native.constData(), then), 0);

        holdScoreList(numberedTable(6));
        form_->Uloz();
        QVERIFY(fixture_->dialogs.messages.isEmpty());
        QCOMPARE(readScoreFile(), numberedTableBytes(6));
        QStringList expected;
        if (!removed)
            expected << leftover;
        if (kind == "link")
            expected << "target";
        QCOMPARE(othersBesideScoreFile(), expected);
    }

    // A save that fails half-way (here the file size limit stops the third record, as a full disk would)
    // shows the same message as before, and the old table is still there, whole, with nothing left beside it.
    void failedSaveKeepsOldTable()
    {
        writeScoreFile(numberedTableBytes(3));
        holdScoreList(numberedTable(4));
        FileSizeLimit full(100);
        QVERIFY(full.active());
        form_->Uloz();
        QVERIFY(full.lift());
        QCOMPARE(fixture_->dialogs.messages,
                 QStringList{QStringLiteral("Chyba pri praci zo súborom \"toplist.dat\"! (Disk full)")});
        QCOMPARE(readScoreFile(), numberedTableBytes(3));
        QVERIFY(heldScoreList() == numberedTable(4)); // the list is not touched by a failed save
        QCOMPARE(othersBesideScoreFile(), QStringList{});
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
            writeFile("elsewhere/scores", numberedTableBytes(5));
        QVERIFY(::symlink("elsewhere/scores", "toplist.dat") == 0);
        holdScoreList(numberedTable(6));
        form_->Uloz();
        QVERIFY(fixture_->dialogs.messages.isEmpty());
        QVERIFY(QFileInfo(TTopListForm::FileName()).isSymLink());
        QCOMPARE(readFile("elsewhere/scores"), numberedTableBytes(6));
        QCOMPARE(QDir("elsewhere").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"scores"});
        form_->Zrus();
        form_->Nacitaj();
        QVERIFY(heldScoreList() == numberedTable(6));
    }

private:
    std::unique_ptr<GameFixture> fixture_;
    std::unique_ptr<TTopListForm> form_;
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    SafeSaveTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_safesave.moc"
