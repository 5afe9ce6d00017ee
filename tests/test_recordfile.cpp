// The file of fixed-size records: what it reads and writes, and the I/O error code of every failure.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/RecordFile.h"

using platform::EInOutError;
using platform::RecordFile;

namespace {

constexpr int kSize = 4;

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The code of the EInOutError `operation` throws, or -1 when it throws none.
int codeOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const EInOutError& e) {
        return e.code;
    }
    return -1;
}

} // namespace

class RecordFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        oldCwd_ = QDir::currentPath();
        QDir::setCurrent(dir_->path());
    }
    void cleanup()
    {
        QDir::setCurrent(oldCwd_);
        dir_.reset();
    }

    // Each failure has its code and the description the game shows.
    void failuresCarryTheirCodes()
    {
        QVERIFY(QDir().mkdir("folder"));
        writeBytes("plain", QByteArray(40, 'x'));
        QVERIFY(::mkfifo("pipe", 0644) == 0);
        struct Case {
            const char* what;
            std::function<void()> operation;
            int code;
            QString description;
        };
        const std::vector<Case> cases = {
            {"open a missing file", [] { RecordFile f(kSize); f.reset("missing"); }, 2, "File not found"},
            {"open a folder", [] { RecordFile f(kSize); f.reset("folder"); }, 5, "File access denied"},
            {"create a folder's name", [] { RecordFile f(kSize); f.rewrite("folder"); }, 5, "File access denied"},
            {"create in a missing folder", [] { RecordFile f(kSize); f.rewrite("nowhere/x"); }, 2, "File not found"},
            {"create below a plain file", [] { RecordFile f(kSize); f.rewrite("plain/x"); }, 3, "Invalid filename"},
            {"create a too long name", [] { RecordFile f(kSize); f.rewrite(QString(300, 'a')); }, 3, "Invalid filename"},
            {"replace a folder", [] { RecordFile f(kSize); f.rewriteReplacing("folder"); }, 5, "File access denied"},
            {"replace in a missing folder", [] { RecordFile f(kSize); f.rewriteReplacing("nowhere/x"); }, 2, "File not found"},
            {"replace below a plain file", [] { RecordFile f(kSize); f.rewriteReplacing("plain/x"); }, 3, "Invalid filename"},
            {"replace a pipe nobody reads", [] { RecordFile f(kSize); f.rewriteReplacing("pipe"); },
             RecordFile::OtherErrorBase + ENXIO, QStringLiteral("I/O error %1").arg(RecordFile::OtherErrorBase + ENXIO)},
            {"read past the last whole record",
             [] {
                 RecordFile f(36);
                 f.reset("plain");
                 char record[36];
                 f.read(record);
                 f.read(record);
             },
             100, "Read beyond end of file"},
            {"write to a full device",
             [] {
                 RecordFile f(kSize);
                 f.rewrite("/dev/full");
                 f.write("abcd");
             },
             101, "Disk full"},
            {"read a file never opened", [] { RecordFile f(kSize); char r[kSize]; f.read(r); }, 103, "File not open"},
            {"write after close",
             [] {
                 RecordFile f(kSize);
                 f.rewrite("fresh");
                 f.close();
                 f.write("abcd");
             },
             103, "File not open"},
            {"close twice",
             [] {
                 RecordFile f(kSize);
                 f.reset("plain");
                 f.close();
                 f.close();
             },
             103, "File not open"},
        };
        for (const Case& c : cases) {
            try {
                c.operation();
                QFAIL(qPrintable(QStringLiteral("%1: no error").arg(c.what)));
            } catch (const EInOutError& e) {
                QVERIFY2(e.code == c.code, qPrintable(QStringLiteral("%1: code %2").arg(c.what).arg(e.code)));
                QCOMPARE(QString::fromUtf8(e.what()), c.description);
            }
        }
        QVERIFY(QFileInfo("folder").isDir());
        QVERIFY(!QFile::exists("missing"));
    }

    // Every descriptor in use gives "Too many open files".
    void tooManyOpenFiles()
    {
        writeBytes("plain", QByteArray(8, 'x'));
        rlimit old{};
        QVERIFY(::getrlimit(RLIMIT_NOFILE, &old) == 0);
        rlimit low = old;
        low.rlim_cur = 64;
        QVERIFY(::setrlimit(RLIMIT_NOFILE, &low) == 0);
        std::vector<int> held;
        for (int fd; (fd = ::dup(0)) >= 0;)
            held.push_back(fd);
        const int code = codeOf([] { RecordFile f(kSize); f.reset("plain"); });
        for (const int fd : held)
            ::close(fd);
        QVERIFY(::setrlimit(RLIMIT_NOFILE, &old) == 0);
        QCOMPARE(code, 4);
        QCOMPARE(EInOutError::describe(4), QStringLiteral("Too many open files"));
    }

    // The record count is the size divided by the record size, rounded down; reading walks it to the end.
    void countsWholeRecordsAndReadsInOrder()
    {
        writeBytes("data", QByteArray("aaaabbbbccc"));
        RecordFile f(kSize);
        f.reset("data");
        QCOMPARE(f.recordCount(), 2);
        QByteArray seen;
        while (!f.atEnd()) {
            char record[kSize];
            f.read(record);
            seen.append(record, kSize);
        }
        QCOMPARE(seen, QByteArray("aaaabbbb"));
        QCOMPARE(f.position(), 2);
        f.close();
        QCOMPARE(readBytes("data"), QByteArray("aaaabbbbccc")); // opening for writing changed nothing
    }

    // Creating empties an existing file; the records written are the whole file.
    void rewriteEmptiesAndWrites()
    {
        writeBytes("data", QByteArray(100, 'z'));
        RecordFile f(kSize);
        f.rewrite("data");
        QCOMPARE(f.recordCount(), 0);
        f.write("1234");
        f.write("5678");
        f.close();
        QCOMPARE(readBytes("data"), QByteArray("12345678"));
    }

    // A replacement leaves the old file as it was until close, then the new one, keeping its permissions and no temporary.
    void replacementAppearsAtClose()
    {
        writeBytes("data", QByteArray("old!old!"));
        QVERIFY(::chmod("data", 0640) == 0);
        RecordFile f(kSize);
        f.rewriteReplacing("data");
        f.write("new1");
        QCOMPARE(readBytes("data"), QByteArray("old!old!"));
        f.close();
        QCOMPARE(readBytes("data"), QByteArray("new1"));
        struct stat st;
        QVERIFY(::stat("data", &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0640);
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"data"});
    }

    // A replacement given up after a failure leaves the old file and no temporary behind.
    void abandonedReplacementKeepsOldFile()
    {
        writeBytes("data", QByteArray("old!"));
        {
            RecordFile f(kSize);
            f.rewriteReplacing("data");
            f.write("new1");
            f.abandon();
        }
        {
            RecordFile f(kSize);
            f.rewriteReplacing("data");
            f.write("new2");
        } // destroyed while open, as after an exception
        QCOMPARE(readBytes("data"), QByteArray("old!"));
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"data"});
    }

    // A replacement of a file that does not exist yet creates it.
    void replacementCreatesMissingFile()
    {
        QFile::remove("data");
        RecordFile f(kSize);
        f.rewriteReplacing("data");
        f.write("abcd");
        f.close();
        QCOMPARE(readBytes("data"), QByteArray("abcd"));
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString oldCwd_;
};

QTEST_GUILESS_MAIN(RecordFileTest)
#include "test_recordfile.moc"
