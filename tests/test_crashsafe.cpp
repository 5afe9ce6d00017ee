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

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "platform/Dialogs.h"
#include "support/TestSupport.h"
#include "toplist/Toplist.h"

using testing_support::GameFixture;
using testing_support::heldScoreList;
using testing_support::holdScoreList;
using testing_support::numberedTable;
using testing_support::numberedTableBytes;
using testing_support::othersBesideScoreFile;
using testing_support::readScoreFile;
using testing_support::writeScoreFile;

namespace {

constexpr int kEntries = 15;
const char kChildArgument[] = "--saving-child";

// The number of the table `bytes` hold, or -1 when they are not exactly one of the tables.
int tableNumber(const QByteArray& bytes)
{
    if (bytes.size() != kEntries * 36)
        return -1;
    const quint32 first = quint8(bytes[32]) | (quint8(bytes[33]) << 8) | (quint8(bytes[34]) << 16) |
                          (quint32(quint8(bytes[35])) << 24);
    const int n = (int(first) - kEntries) / 16;
    return n >= 0 && bytes == numberedTableBytes(n) ? n : -1;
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
        holdScoreList(numberedTable(n));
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
        // 200 kills by default; KVAKOVISKO_KILL_ROUNDS sets another number for a long run by hand.
        const int kRounds = qEnvironmentVariableIsSet("KVAKOVISKO_KILL_ROUNDS")
                                ? qMax(1, qEnvironmentVariableIntValue("KVAKOVISKO_KILL_ROUNDS"))
                                : 200;
        writeScoreFile(numberedTableBytes(0));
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
        const QStringList leftovers = othersBesideScoreFile();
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
        QVERIFY(heldScoreList() == numberedTable(previous));
        form_->Zrus();
        holdScoreList(numberedTable(1));
        form_->Uloz();
        QCOMPARE(readScoreFile(), numberedTableBytes(1));
        QCOMPARE(othersBesideScoreFile(), leftovers);
        QVERIFY(fixture_->dialogs.messages.isEmpty());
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
