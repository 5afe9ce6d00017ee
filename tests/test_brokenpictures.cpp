// Broken picture sets: a picture file that is missing, empty, truncated, of the wrong depth, claims a huge size,
// is bigger than the game could ever draw, is a folder, a named pipe or a device, or may not be read is reported
// with the game's message at once, start-up goes on, and the game still plays; the same when start-up has read the
// pictures ahead.
#include <QtTest>

#include <QDir>
#include <QFile>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "app/Unit1.h"
#include "board/Board.h"
#include "game/Mucha.h"
#include "game/Zaba.h"
#include "platform/Application.h"
#include "platform/Bitmap24.h"
#include "platform/Preload.h"
#include "support/TestSupport.h"

using testing_support::GameFixture;

namespace {

enum class Damage { Missing, Empty, Truncated, EightBit, ThirtyTwoBit, Huge, Oversized, Folder, Pipe, Device, Unreadable };

void put32(QByteArray& bytes, int at, std::uint32_t v)
{
    for (int b = 0; b < 4; ++b)
        bytes[at + b] = char((v >> (8 * b)) & 0xff);
}
void put16(QByteArray& bytes, int at, std::uint16_t v)
{
    bytes[at] = char(v & 0xff);
    bytes[at + 1] = char(v >> 8);
}

// A well-formed uncompressed bitmap of `bits` per pixel (8 with a grey palette), `side` pixels wide and
// `height` pixels tall (as tall as wide when not given).
QByteArray bitmap(int bits, int side, int height = 0)
{
    if (height == 0)
        height = side;
    const int palette = bits == 8 ? 256 * 4 : 0;
    const int stride = (side * bits / 8 + 3) & ~3;
    QByteArray bytes(14 + 40 + palette + stride * height, '\x55');
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(bytes, 2, std::uint32_t(bytes.size()));
    put32(bytes, 6, 0);
    put32(bytes, 10, std::uint32_t(14 + 40 + palette));
    put32(bytes, 14, 40);
    put32(bytes, 18, std::uint32_t(side));
    put32(bytes, 22, std::uint32_t(height));
    put16(bytes, 26, 1);
    put16(bytes, 28, std::uint16_t(bits));
    put32(bytes, 30, 0);
    put32(bytes, 34, std::uint32_t(stride * height));
    for (int i = 0; i < palette / 4; ++i)
        for (int c = 0; c < 3; ++c)
            bytes[54 + 4 * i + c] = char(i);
    return bytes;
}

void damage(const QString& path, Damage how)
{
    QVERIFY(QFile::remove(path));
    if (how == Damage::Missing)
        return;
    if (how == Damage::Folder) {
        QVERIFY(QDir().mkpath(path));
        return;
    }
    if (how == Damage::Pipe) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        return;
    }
    if (how == Damage::Device) {
        // A device of its own that reads as endless zeros, so that nothing could ever harm the system's; without
        // the right to make one, a link to the system's.
        const QByteArray native = QFile::encodeName(path);
        if (::geteuid() == 0)
            QCOMPARE(::mknod(native.constData(), S_IFCHR | 0644, ::makedev(1, 5)), 0);
        else
            QCOMPARE(::symlink("/dev/zero", native.constData()), 0);
        return;
    }
    QByteArray bytes;
    switch (how) {
    case Damage::Empty: break;
    case Damage::Truncated: bytes = bitmap(24, 64).left(14 + 40 + 64 * 3 * 30); break;
    case Damage::EightBit: bytes = bitmap(8, 64); break;
    case Damage::ThirtyTwoBit: bytes = bitmap(32, 64); break;
    case Damage::Huge:
        // A 24-bit header claiming 60000 x 60000 pixels over a few bytes of data.
        bytes = bitmap(24, 4);
        put32(bytes, 18, 60000);
        put32(bytes, 22, 60000);
        break;
    case Damage::Oversized: bytes = bitmap(24, 4097, 64); break; // a whole picture, 4097 pixels wide
    case Damage::Unreadable: bytes = bitmap(24, 64); break;       // a sound picture the player may not read
    default: break;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    if (how == Damage::Unreadable)
        QVERIFY(file.setPermissions({}));
}

// Keeps a game that waits for a writer of a named pipe from waiting for ever: if the test has not finished
// within 20 seconds, it opens every pipe of the list for writing and closes it again, so the waiting read ends,
// and tells that it had to.
class PipeRescue {
public:
    explicit PipeRescue(QStringList pipes) : pipes_(std::move(pipes)), thread_([this] { watch(); }) {}
    ~PipeRescue()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    bool rescued() const { return rescued_; }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        std::chrono::milliseconds wait(20000);
        while (!wake_.wait_for(lock, wait, [this] { return done_; })) {
            for (const QString& pipe : pipes_) {
                const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) { // somebody is waiting on it
                    rescued_ = true;
                    ::close(fd);
                }
            }
            wait = std::chrono::milliseconds(50);
        }
    }
    const QStringList pipes_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> rescued_{false};
    std::thread thread_;
};

// Creates the windows, as the program does: with the pictures and the board's surfaces read and made ahead on a
// second thread, or without.
void createWindows(GameFixture& f, bool readAhead)
{
    std::optional<platform::Preload> preload;
    if (readAhead)
        preload.emplace(StartupPictureFiles(), 2, 576, 576);
    f.createWindows();
}

} // namespace

Q_DECLARE_METATYPE(Damage)

class BrokenPicturesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each broken file gives its own message (the sprite set's once, the blank picture's at every drawing),
    // start-up goes on, and a game runs ticks and moves afterwards.
    void brokenFileStillPlays_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Damage>("how");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("readAhead");
        const struct {
            const char* file;
            const char* message;
        } files[] = {
            {"pictures/zaba/Zaba_0_0.bmp", "Chyba pri nacitani obrazkov!"},
            {"pictures/mucha/MuchaM_2_1.bmp", "Chyba pri nacitani obrazkov!"},
            {"pictures/zlato_m.bmp", "Chyba pri nacitani obrazkov!"},
            {"pictures/voda_velka.bmp", "Chyba pri nacitani obrazku vody!"},
            {"pictures/blank.bmp", "Chyba pri nacitani \"blank.bmp\"!"},
        };
        const struct {
            Damage how;
            const char* name;
        } damages[] = {{Damage::Missing, "missing"},       {Damage::Empty, "empty"},
                       {Damage::Truncated, "truncated"},   {Damage::EightBit, "8-bit"},
                       {Damage::ThirtyTwoBit, "32-bit"},   {Damage::Huge, "huge header"},
                       {Damage::Oversized, "4097 pixels"}, {Damage::Folder, "a folder"},
                       {Damage::Pipe, "a named pipe"},    {Damage::Device, "a device"},
                       {Damage::Unreadable, "unreadable"}};
        for (const bool readAhead : {false, true})
            for (const auto& f : files)
                for (const auto& d : damages)
                    QTest::addRow("%s %s%s", f.file, d.name, readAhead ? ", read ahead" : "")
                        << QString(f.file) << d.how << QString::fromUtf8(f.message) << readAhead;
    }
    void brokenFileStillPlays()
    {
        QFETCH(QString, file);
        QFETCH(Damage, how);
        QFETCH(QString, message);
        QFETCH(bool, readAhead);
        GameFixture f(true, false);
        damage(file, how);
        PipeRescue rescue(how == Damage::Pipe ? QStringList{f.path(file)} : QStringList{});
        // Unreadable to this thread and to the threads it starts, also when the tests run as root.
        std::optional<testing_support::FilePermissionsHold> hold;
        if (how == Damage::Unreadable) {
            hold.emplace();
            if (!hold->active())
                QSKIP("the superuser's right to read any file could not be set aside");
            QVERIFY(!QFile(file).open(QIODevice::ReadOnly));
        }
        createWindows(f, readAhead);
        const bool blank = file.endsWith(QLatin1String("blank.bmp"));
        // The blank picture is read only by drawings, and start-up draws no sprite.
        QCOMPARE(f.dialogs.messages, blank ? QStringList() : QStringList{message});

        std::mt19937 random(7);
        f.fallback = [&random](int n) { return std::uniform_int_distribution<int>(0, n)(random); };
        Form1->Timer1->onTimer = nullptr; // ticks come from the test alone
        Form1->NovahraClick();
        QVERIFY(GameRunning);
        Zaba->Lives = 1000; // no game over, so the score file stays out of it
        Form1->lblZivoty->setCaption(QString::number(Zaba->Lives));
        for (int i = 0; i < 30; ++i) {
            const int before = int(f.dialogs.messages.size());
            Form1->Timer1Timer();
            // Every tick draws at least the frog and the fly; without the blank picture each drawing says so.
            if (blank)
                QVERIFY(f.dialogs.messages.size() >= before + 2);
            Form1->FormKeyDown(37 + i % 4); // left, up, right, down
            QVERIFY(GameRunning);
        }
        QCOMPARE(Form1->lblBody->Caption(), QString::number(Zaba->Score));
        QVERIFY(Mucha->X >= 0 && Mucha->X <= 512 && Mucha->Y >= 0 && Mucha->Y <= 512);
        // Whatever the drawings said, it was only this one message.
        f.dialogs.messages.removeDuplicates();
        QCOMPARE(f.dialogs.messages, QStringList{message});
        QVERIFY2(!rescue.rescued(), "the game waited on the named pipe");
    }

    // The sprite set stops at the broken file: earlier pictures are loaded, the broken one is empty, the rest absent.
    void spriteSetStopsAtBrokenFile_data()
    {
        QTest::addColumn<Damage>("how");
        QTest::addColumn<bool>("readAhead");
        for (const bool readAhead : {false, true}) {
            const char* ahead = readAhead ? ", read ahead" : "";
            QTest::addRow("truncated%s", ahead) << Damage::Truncated << readAhead;
            QTest::addRow("32-bit%s", ahead) << Damage::ThirtyTwoBit << readAhead;
            QTest::addRow("a folder%s", ahead) << Damage::Folder << readAhead;
            QTest::addRow("a named pipe%s", ahead) << Damage::Pipe << readAhead;
        }
    }
    void spriteSetStopsAtBrokenFile()
    {
        QFETCH(Damage, how);
        QFETCH(bool, readAhead);
        GameFixture f(true, false);
        damage("pictures/mucha/MuchaM_2_1.bmp", how);
        PipeRescue rescue(how == Damage::Pipe ? QStringList{f.path("pictures/mucha/MuchaM_2_1.bmp")} : QStringList{});
        createWindows(f, readAhead);
        QVERIFY(MuchaImages[2][1] && !MuchaImages[2][1]->isNull());
        QVERIFY(MuchaMasks[2][1] && MuchaMasks[2][1]->isNull());
        QVERIFY(!MuchaImages[3][0]);
        QVERIFY(!ZlatoMask);
        QCOMPARE(ZabaImages[3][1]->size(), QSize(64, 64));
        QVERIFY2(!rescue.rescued(), "the game waited on the named pipe");
    }
};

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    BrokenPicturesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_brokenpictures.moc"
