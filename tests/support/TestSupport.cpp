// Test fixtures: a scratch working folder with a picture set, scripted seams and the real windows.
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QProcess>
#include <QtTest>

#include "app/Program.h"
#include "app/Unit1.h"
#include "board/Board.h"
#include "game/Zaba.h"
#include "platform/Bitmap24.h"
#include "platform/Fonts.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/Sleep.h"
#include "toplist/Toplist.h"

#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#endif

namespace testing_support {

// A process that is not root is already bound by file permissions, so the hold is active at once
// and changes nothing. For root, the thread's capability sets are read with the version 3 header
// (two data structs, six words in all) and saved, and the two file-access overrides are cleared
// from the effective set. The hold is active only when both calls succeed; otherwise it stays
// inactive and nothing is changed.
FilePermissionsHold::FilePermissionsHold()
{
    if (::geteuid() != 0) {
        active_ = true;
        return;
    }
#ifdef __linux__
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2] = {};
    if (::syscall(SYS_capget, &header, caps) != 0)
        return;
    static_assert(sizeof saved_ == sizeof caps, "two sets of three words");
    std::memcpy(saved_, caps, sizeof caps);
    // Both capability numbers are below 32, so they sit in the first word; the permitted set is
    // left alone, which lets the destructor raise them again.
    caps[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    if (::syscall(SYS_capset, &header, caps) != 0)
        return;
    restore_ = true;
    active_ = true;
#endif
}

// The saved sets are put back only when the constructor changed them; a failed restore is not
// reported.
FilePermissionsHold::~FilePermissionsHold()
{
#ifdef __linux__
    if (restore_) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct caps[2];
        std::memcpy(caps, saved_, sizeof caps);
        ::syscall(SYS_capset, &header, caps);
    }
#endif
}

namespace {

// The mask is black with a white centred square `covered` pixels wide, e.g. side 64 and covered 24
// give margin 20, so pixels 20 to 43 are white. Only the image's folder is created, so the mask
// must go in the same one. Both relative paths are appended to `written`.
void writeSprite(const QString& dir, const QString& image, const QString& mask, int side, QRgb colour, int covered,
                 QStringList& written)
{
    QImage picture = platform::makePicture24(side, side, colour);
    QImage cover = platform::makePicture24(side, side, qRgb(0, 0, 0));
    const int margin = (side - covered) / 2;
    for (int y = margin; y < margin + covered; ++y)
        for (int x = margin; x < margin + covered; ++x)
            cover.setPixel(x, y, qRgb(255, 255, 255));
    QDir().mkpath(QFileInfo(dir + "/" + image).path());
    platform::saveBitmap24(dir + "/" + image, picture);
    platform::saveBitmap24(dir + "/" + mask, cover);
    written << image << mask;
}

} // namespace

// The count is 56: 16 frog and fly sprites, 8 pads and 3 single sprites, two files each (54), plus
// the water and blank pictures.
QStringList writePictureSet(const QString& dir)
{
    QStringList written;
    for (int d = 0; d < 4; ++d)
        for (int f = 0; f < 2; ++f) {
            writeSprite(dir, QStringLiteral("pictures/zaba/Zaba_%1_%2.bmp").arg(d).arg(f),
                        QStringLiteral("pictures/zaba/ZabaM_%1_%2.bmp").arg(d).arg(f), 64, TestColours::frog(), 24, written);
            writeSprite(dir, QStringLiteral("pictures/mucha/Mucha_%1_%2.bmp").arg(d).arg(f),
                        QStringLiteral("pictures/mucha/MuchaM_%1_%2.bmp").arg(d).arg(f), 64, TestColours::fly(), 12, written);
        }
    // Pads cover their whole square, so a cell's corner pixels tell the stage apart from water.
    for (int s = 1; s <= 8; ++s) {
        // The side shrinks by 6 per stage: stage 1 is 64, stage 8 is 22.
        const int side = 64 - 6 * (s - 1);
        writeSprite(dir, QStringLiteral("pictures/list/List_%1.bmp").arg(s), QStringLiteral("pictures/list/ListM_%1.bmp").arg(s),
                    side, TestColours::pad(s), side, written);
    }
    writeSprite(dir, "pictures/kolac.bmp", "pictures/kolac_m.bmp", 64, TestColours::cake(), 8, written);
    writeSprite(dir, "pictures/zivot.bmp", "pictures/zivot_m.bmp", 64, TestColours::heart(), 8, written);
    writeSprite(dir, "pictures/zlato.bmp", "pictures/zlato_m.bmp", 64, TestColours::gold(), 40, written);
    platform::saveBitmap24(dir + "/pictures/voda_velka.bmp", platform::makePicture24(128, 128, TestColours::water()));
    platform::saveBitmap24(dir + "/pictures/blank.bmp", platform::makePicture24(4, 4, qRgb(1, 2, 3)));
    written << "pictures/voda_velka.bmp" << "pictures/blank.bmp";
    return written;
}

// Text and icon go into parallel lists, so `messages[i]` and `icons[i]` belong to the same box.
void ScriptedDialogs::message(const QString& text, platform::MessageIcon icon)
{
    messages << text;
    icons.push_back(icon);
    if (duringMessage)
        duringMessage();
}

// The request is recorded before `duringInput` runs, so the hook already sees its own box in
// `inputs`.
QString ScriptedDialogs::inputBox(const QString& caption, const QString& prompt, const QString& initial, int maxLength)
{
    inputs.push_back({caption, prompt, initial, maxLength});
    if (duringInput)
        duringInput();
    if (answers.empty())
        return initial;
    QString answer = answers.front();
    answers.pop_front();
    return answer;
}

GameFixture::GameFixture(bool pictures, bool createWindowsNow)
{
    platform::installFontSubstitutions();
    oldCwd_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    if (pictures)
        writePictureSet(dir_.path());
    platform::setDialogs(&dialogs);
    // Every draw records its limit first, then takes the next scripted value, then asks
    // `fallback`, and gives 0 when neither exists.
    platform::setRandomSource([this](int n) {
        drawLimits.push_back(n);
        if (!draws.empty()) {
            const int value = draws.front();
            draws.pop_front();
            return value;
        }
        return fallback ? fallback(n) : 0;
    });
    platform::setSleepHook([this](int ms) { sleeps.push_back(ms); });
    // No test plays through the speakers; each records what was asked for, and when.
    platform::setSoundHook([this](platform::Effect effect) {
        // Before a game starts `Zaba` is null and score and lives read 0; `sleepsBefore` is the
        // number of waits recorded so far, which orders sounds against waits.
        sounds.push_back({effect, Zaba ? Zaba->Score : 0, Zaba ? Zaba->Lives : 0, sleeps.size()});
    });
    // The player's real settings are never read nor written by a test.
    platform::setSettingsFile(dir_.filePath(QStringLiteral("config/kvakovisko.conf")));
    if (createWindowsNow)
        createWindows();
}

void GameFixture::createWindows()
{
    program::CreateWindows();
    windows_ = true;
    // Limits of draws made while the windows were being created are dropped, so a test sees only
    // its own draws.
    drawLimits.clear();
}

GameFixture::~GameFixture()
{
    // Windows are destroyed only when this fixture created them and the main form still exists.
    if (windows_ && Form1)
        program::DestroyWindows();
    platform::setDialogs(nullptr);
    platform::setRandomSource(nullptr);
    platform::setSleepHook(nullptr);
    platform::setSettingsFile(QString());
    platform::setSoundHook(nullptr);
    // The working folder is restored last; the temporary folder is removed afterwards, when `dir_`
    // is destroyed after this body.
    QDir::setCurrent(oldCwd_);
}

QByteArray scoreRecord(const QByteArray& name, qint32 score)
{
    // Layout: byte 0 the length, bytes 1 to 30 the name, byte 31 zero, bytes 32 to 35 the score.
    // E.g. score 300 ends in 0x2C 0x01 0x00 0x00. The length byte keeps the full size even when
    // the name is cut at 30 bytes.
    QByteArray bytes(36, '\0');
    bytes[0] = char(name.size());
    for (int i = 0; i < name.size() && i < 30; ++i) // the name area holds 30 bytes
        bytes[1 + i] = name[i];
    const quint32 u = quint32(score);
    for (int i = 0; i < 4; ++i)
        bytes[32 + i] = char((u >> (8 * i)) & 0xFF);
    return bytes;
}

void holdScoreList(const ScoreEntries& entries)
{
    // Appending through a pointer to the last link keeps the given order; `TopListHead` is
    // overwritten, so any nodes already held would be lost.
    TTopListNode** tail = &TopListHead;
    for (const auto& [name, score] : entries) {
        auto* node = new TTopListNode;
        node->Name = name;
        node->Score = score;
        *tail = node;
        tail = &node->Next;
    }
}

ScoreEntries heldScoreList()
{
    ScoreEntries entries;
    for (const TTopListNode* node = TopListHead; node; node = node->Next)
        entries.emplace_back(node->Name, node->Score);
    return entries;
}

void writeScoreFile(const QByteArray& bytes)
{
    QFile file(QStringLiteral("toplist.dat"));
    // On failure QVERIFY and QCOMPARE return from this helper only; the test is marked failed but
    // the caller carries on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readScoreFile()
{
    QFile file(QStringLiteral("toplist.dat"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Example: n = 2 gives fifteen entries "hráč 2" with scores 47 down to 33.
ScoreEntries numberedTable(int n)
{
    ScoreEntries entries;
    for (int i = 0; i < 15; ++i)
        entries.emplace_back(QStringLiteral("hráč %1").arg(n), 16 * n + 15 - i);
    return entries;
}

QByteArray numberedTableBytes(int n)
{
    QByteArray bytes;
    const QByteArray name = QByteArray("hr\xE1\xE8 ") + QByteArray::number(n);
    for (int i = 0; i < 15; ++i)
        bytes += scoreRecord(name, 16 * n + 15 - i);
    return bytes;
}

QStringList othersBesideScoreFile()
{
    // Hidden and system entries are listed too; the default sort is by name.
    QStringList names = QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    names.removeAll(QStringLiteral("toplist.dat"));
    return names;
}

bool showAndFocus()
{
    // Raising and activating asks the window system for the front; the keyboard focus is set only
    // after the window reports active.
    Form1->show();
    Form1->raise();
    Form1->activateWindow();
    if (!QTest::qWaitForWindowActive(Form1))
        return false;
    Form1->setFocus();
    return true;
}

bool inFreshProcess()
{
    static const char* const kVariable = "KVAKOVISKO_FRESH_PROCESS_FOR";
    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    // In the child the variable names this function, so the test goes on there.
    if (qEnvironmentVariable(kVariable) == function)
        return true;
    QProcess fresh;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kVariable), function);
    fresh.setProcessEnvironment(env);
    fresh.setProcessChannelMode(QProcess::MergedChannels);
    // The function name as the only argument makes the child run just this test function.
    fresh.start(QCoreApplication::applicationFilePath(), {function});
    // The child gets up to five minutes; if it hangs it is killed and its output still reported.
    const bool ended = fresh.waitForStarted() && fresh.waitForFinished(300000);
    if (!ended) {
        fresh.kill();
        fresh.waitForFinished();
    }
    const QByteArray output = fresh.readAll();
    // A crash, a nonzero exit or a missing PASS line for this very function fails the test with
    // the child's whole output.
    if (!ended || fresh.exitStatus() != QProcess::NormalExit || fresh.exitCode() != 0)
        QTest::qFail(qPrintable(QStringLiteral("in a fresh process of its own:\n") + QString::fromLocal8Bit(output)), __FILE__,
                     __LINE__);
    else if (!QString::fromLocal8Bit(output).contains(QRegularExpression(QStringLiteral("PASS   : \\w+::") + function + QStringLiteral("\\(\\)"))))
        QTest::qFail(qPrintable(QStringLiteral("the fresh process did not pass:\n") + QString::fromLocal8Bit(output)), __FILE__,
                     __LINE__);
    // The parent always returns false, so the caller ends the test whatever the child did.
    return false;
}

QImage shownBoard()
{
    if (!Form1->isVisible()) {
        Form1->show();
        if (!QTest::qWaitForWindowExposed(Form1))
            return QImage();
    }
    // Painting is asked for by events; let them all run, the window system's own among them.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QTest::qWait(20);
    QCoreApplication::processEvents();
    const QPoint at = Form1->Plocha->mapTo(Form1, QPoint(0, 0));
    // The grab takes the board widget's rectangle in window coordinates, so the frame and other
    // widgets are left out.
    const QPixmap shot = Form1->screen()->grabWindow(Form1->winId(), at.x(), at.y(), Form1->Plocha->width(),
                                                     Form1->Plocha->height());
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// The alpha byte is forced to opaque so results compare equal to `qRgb` values whatever alpha the
// image stores.
QRgb screenPixel(int x, int y) { return Form1->Plocha->Picture().pixel(x, y) | 0xff000000u; }
QRgb boardPixel(int x, int y) { return BoardBuffer->pixel(x, y) | 0xff000000u; }

// SIGXFSZ is ignored before the limit is set, so a write past it fails with an error and does not
// end the process. Only the soft limit is changed.
FileSizeLimit::FileSizeLimit(long bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN))
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    oldCurrent_ = limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() { lift(); }

bool FileSizeLimit::lift()
{
    // Lifting is done once; a later call returns true even if the first restore failed.
    if (lifted_)
        return true;
    lifted_ = true;
    bool restored = true;
    if (active_) {
        rlimit limit{};
        // The limits are read again so the hard limit stays as it is now.
        restored = ::getrlimit(RLIMIT_FSIZE, &limit) == 0;
        limit.rlim_cur = rlim_t(oldCurrent_);
        restored = restored && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // The old handler comes back even when the limit was never set.
    std::signal(SIGXFSZ, oldHandler_);
    return restored;
}

} // namespace testing_support
