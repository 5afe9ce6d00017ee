// Broken picture sets: a picture file that is missing, empty, truncated, of the wrong depth, claims a huge size
// or is a folder is reported with the game's message, start-up goes on, and the game still plays.
#include <QtTest>

#include <QDir>
#include <QFile>

#include <cstdint>
#include <random>

#include "app/Unit1.h"
#include "board/Board.h"
#include "game/Mucha.h"
#include "game/Zaba.h"
#include "platform/Application.h"
#include "platform/Bitmap24.h"
#include "support/TestSupport.h"

using testing_support::GameFixture;

namespace {

enum class Damage { Missing, Empty, Truncated, EightBit, ThirtyTwoBit, Huge, Folder };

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

// A well-formed uncompressed bitmap of `bits` per pixel (8 with a grey palette), `side` pixels square.
QByteArray bitmap(int bits, int side)
{
    const int palette = bits == 8 ? 256 * 4 : 0;
    const int stride = (side * bits / 8 + 3) & ~3;
    QByteArray bytes(14 + 40 + palette + stride * side, '\x55');
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(bytes, 2, std::uint32_t(bytes.size()));
    put32(bytes, 6, 0);
    put32(bytes, 10, std::uint32_t(14 + 40 + palette));
    put32(bytes, 14, 40);
    put32(bytes, 18, std::uint32_t(side));
    put32(bytes, 22, std::uint32_t(side));
    put16(bytes, 26, 1);
    put16(bytes, 28, std::uint16_t(bits));
    put32(bytes, 30, 0);
    put32(bytes, 34, std::uint32_t(stride * side));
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
    default: break;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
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
                       {Damage::Folder, "a folder"}};
        for (const auto& f : files)
            for (const auto& d : damages)
                QTest::addRow("%s %s", f.file, d.name) << QString(f.file) << d.how << QString::fromUtf8(f.message);
    }
    void brokenFileStillPlays()
    {
        QFETCH(QString, file);
        QFETCH(Damage, how);
        QFETCH(QString, message);
        GameFixture f(true, false);
        damage(file, how);
        f.createWindows();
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
    }

    // The sprite set stops at the broken file: earlier pictures are loaded, the broken one is empty, the rest absent.
    void spriteSetStopsAtBrokenFile_data()
    {
        QTest::addColumn<Damage>("how");
        QTest::newRow("truncated") << Damage::Truncated;
        QTest::newRow("32-bit") << Damage::ThirtyTwoBit;
        QTest::newRow("a folder") << Damage::Folder;
    }
    void spriteSetStopsAtBrokenFile()
    {
        QFETCH(Damage, how);
        GameFixture f(true, false);
        damage("pictures/mucha/MuchaM_2_1.bmp", how);
        f.createWindows();
        QVERIFY(MuchaImages[2][1] && !MuchaImages[2][1]->isNull());
        QVERIFY(MuchaMasks[2][1] && MuchaMasks[2][1]->isNull());
        QVERIFY(!MuchaImages[3][0]);
        QVERIFY(!ZlatoMask);
        QCOMPARE(ZabaImages[3][1]->size(), QSize(64, 64));
    }
};

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    BrokenPicturesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_brokenpictures.moc"
