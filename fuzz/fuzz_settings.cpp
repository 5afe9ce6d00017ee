// Fuzz target: the settings file holds any bytes. Reading it never crashes, never waits, keeps its memory
// bounded, and gives settings the game can start with: a name of at most 255 characters, and the first run's
// settings for a file larger than any settings file could be. A change written after it is read back (not with
// KVAKOVISKO_FUZZ_READ_ONLY set: the save forces the file to disk, which makes each run far slower).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "platform/Settings.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QString file;
bool readOnly = false;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir dir;
    file = dir.filePath(QStringLiteral("kvakovisko.conf"));
    readOnly = qEnvironmentVariableIsSet("KVAKOVISKO_FUZZ_READ_ONLY");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A fresh name each time: QSettings keeps what it read of a file, and knows it by its name and time.
    static unsigned run = 0;
    const QString path = file + QString::number(run++ % 2);
    QFile::remove(path);
    {
        QFile out(path);
        check(out.open(QIODevice::WriteOnly));
        check(out.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    platform::setSettingsFile(path);
    const platform::PlayerSettings read = platform::loadSettings();
    check(read.name.size() <= platform::kLongestRememberedName);
    if (qint64(size) > platform::kLargestSettingsFile)
        check(read == platform::PlayerSettings());

    if (readOnly)
        return 0;
    // The player's next change is kept, whatever the file held.
    platform::PlayerSettings changed = read;
    changed.sidePanel = !read.sidePanel;
    if (platform::saveSettings(changed))
        check(platform::loadSettings().sidePanel == changed.sidePanel);
    return 0;
}
