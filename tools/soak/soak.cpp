// The soak: plays one long game (and the games after each game over) for 100 000 ticks in one process, with the
// frog jumping at random, and prints the resident memory along the way; it fails when the memory keeps growing.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

#include "app/Program.h"
#include "app/Unit1.h"
#include "game/Zaba.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Settings.h"
#include "platform/Sleep.h"
#include "platform/VirtualKeys.h"
#include "support/TestSupport.h"

namespace {

// Counts the message boxes instead of showing them: the soak runs unattended.
class CountingDialogs : public platform::Dialogs {
public:
    void message(const QString& text, platform::MessageIcon) override
    {
        ++messages;
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    QString inputBox(const QString&, const QString&, const QString& initial, int) override { return initial; }
    long messages = 0;
};

// Resident memory of this process, in KiB.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Scores out of reach, so game overs never rank and never open the high-score window.
void writeUnbeatableTable()
{
    QFile file(QStringLiteral("toplist.dat"));
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (int i = 0; i < 15; ++i) {
        QByteArray record(36, '\0');
        const std::uint32_t score = std::uint32_t(std::numeric_limits<std::int32_t>::max());
        for (int b = 0; b < 4; ++b)
            record[32 + b] = char((score >> (8 * b)) & 0xff);
        file.write(record);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long total = argc > 1 ? std::atol(argv[1]) : 100000;

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    testing_support::writePictureSet(dir.path());
    writeUnbeatableTable();
    CountingDialogs dialogs;
    platform::setDialogs(&dialogs);
    platform::setSleepHook([](int) {});
    platform::installFontSubstitutions();
    platform::setSettingsFile(dir.filePath(QStringLiteral("kvakovisko.conf")));
    program::CreateWindows();

    long ticks = 0, games = 0;
    Form1->Timer1->onTimer = [&ticks] {
        ++ticks;
        Form1->Timer1Timer();
    };
    std::mt19937 random(12345);
    const int arrows[4] = {platform::VK_UP_KEY, platform::VK_DOWN_KEY, platform::VK_LEFT_KEY, platform::VK_RIGHT_KEY};

    long startKiB = 0, peakKiB = 0, nextReport = 0;
    std::printf("%10s %8s %12s\n", "ticks", "games", "RSS KiB");
    while (ticks < total) {
        if (!GameRunning) {
            Form1->NovahraClick();
            ++games;
        }
        Form1->Timer1->fire();
        if (random() % 2)
            Form1->FormKeyDown(arrows[random() % 4]);
        // Once everything has been touched (the first game over included), memory should stay where it is.
        if (startKiB == 0 && ticks >= 2000)
            startKiB = residentKiB();
        if (ticks >= nextReport) {
            nextReport += 10000;
            const long now = residentKiB();
            peakKiB = std::max(peakKiB, now);
            std::printf("%10ld %8ld %12ld\n", ticks, games, now);
            std::fflush(stdout);
        }
    }
    const long endKiB = residentKiB();
    std::printf("start (after 2000 ticks) %ld KiB, end %ld KiB, peak %ld KiB, growth %ld KiB; %ld games, %ld messages\n",
                startKiB, endKiB, std::max(peakKiB, endKiB), endKiB - startKiB, games, dialogs.messages);
    program::DestroyWindows();
    platform::setDialogs(nullptr);
    // A steady game needs no more memory after its first games; a few MiB of slack for the allocator.
    return endKiB - startKiB > 8 * 1024 ? 1 : 0;
}
