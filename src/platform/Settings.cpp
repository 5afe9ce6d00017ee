// The player's settings in an INI file read once at start; each change writes what changed.
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/RegularFile.h"

namespace platform {

namespace {
QString& overridePath()
{
    static QString path;
    return path;
}

const QString kName = QStringLiteral("hrac/meno");
const QString kSidePanel = QStringLiteral("panel/bocny");
const QString kNameShown = QStringLiteral("panel/meno");
const QString kSound = QStringLiteral("zvuk/zapnuty");

// What this process last read from the file or wrote to it. A change writes only the values that differ from
// it, so what another copy of the game wrote meanwhile stays. Not known (after a damaged or unusable file):
// the next change writes every value anew.
struct Known {
    bool known = true;
    PlayerSettings values;
};
Known& lastSeen()
{
    static Known seen;
    return seen;
}

// Only a bool, or the two words QSettings writes for one, counts; anything else is the first run's setting.
bool readSwitch(const QSettings& file, const QString& key, bool fallback)
{
    const QVariant value = file.value(key);
    if (value.typeId() == QMetaType::Bool) // as written earlier in this run
        return value.toBool();
    if (value.typeId() != QMetaType::QString)
        return fallback;
    const QString text = value.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return fallback;
}

enum class FileKind { Missing, Usable, Unusable };

// Whether the settings file may be read: a regular file no larger than any settings file could be. A folder, a
// named pipe, a device, a socket, an unreadable or a huge file is not read at all (and nothing waits on it).
FileKind inspect(const QString& path)
{
    struct stat st;
    const int fd = openRegularFile(QFile::encodeName(path).constData(), O_RDONLY, 0, &st);
    if (fd < 0)
        return errno == ENOENT ? FileKind::Missing : FileKind::Unusable;
    ::close(fd);
    return st.st_size <= kLargestSettingsFile ? FileKind::Usable : FileKind::Unusable;
}
} // namespace

QString settingsFile()
{
    if (!overridePath().isEmpty())
        return overridePath();
    // A folder name that is not text would not come back as the same bytes from the toolkit's file names: the
    // settings would go to a folder of another name. Such a name is not used.
    const auto isText = [](const QByteArray& name) { return QFile::encodeName(QFile::decodeName(name)) == name; };
    // Only an absolute folder counts, as the XDG rules say; a relative one is ignored.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QString folder = QFile::decodeName(config);
    if (QDir::isAbsolutePath(folder) && isText(config))
        return folder + QStringLiteral("/kvakovisko/kvakovisko.conf");
    // Without a home whose name is text there is no settings file, and nothing is remembered.
    if (qEnvironmentVariableIsSet("HOME") && !isText(qgetenv("HOME")))
        return QString();
    return QDir::homePath() + QStringLiteral("/.config/kvakovisko/kvakovisko.conf");
}

void setSettingsFile(const QString& path)
{
    overridePath() = path;
    lastSeen() = Known();
}

PlayerSettings loadSettings()
{
    PlayerSettings settings;
    const QString path = settingsFile();
    if (path.isEmpty())
        return settings;
    const FileKind kind = inspect(path);
    lastSeen() = Known{kind != FileKind::Unusable, settings};
    if (kind != FileKind::Usable)
        return settings;
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        lastSeen().known = false;
        return settings;
    }
    const QVariant name = file.value(kName);
    if (name.typeId() == QMetaType::QString && name.toString().size() <= kLongestRememberedName)
        settings.name = name.toString();
    settings.sidePanel = readSwitch(file, kSidePanel, false);
    settings.nameShown = readSwitch(file, kNameShown, false);
    settings.sound = readSwitch(file, kSound, false);
    lastSeen().values = settings;
    return settings;
}

bool saveSettings(const PlayerSettings& settings)
{
    const QString path = settingsFile();
    if (path.isEmpty())
        return false;
    if (inspect(path) == FileKind::Unusable) {
        // Not a file the game reads: it is replaced by one holding every setting. A folder cannot be.
        const QByteArray native = QFile::encodeName(path);
        struct stat st;
        if (::lstat(native.constData(), &st) != 0 || S_ISDIR(st.st_mode) || ::unlink(native.constData()) != 0)
            return false;
        lastSeen().known = false;
    }
    QSettings file(path, QSettings::IniFormat);
    const Known seen = lastSeen();
    const bool whole = !seen.known || file.status() != QSettings::NoError;
    if (whole) // what a damaged file held does not linger beside the new values
        file.clear();
    if (whole || settings.name != seen.values.name)
        file.setValue(kName, settings.name);
    if (whole || settings.sidePanel != seen.values.sidePanel)
        file.setValue(kSidePanel, settings.sidePanel);
    if (whole || settings.nameShown != seen.values.nameShown)
        file.setValue(kNameShown, settings.nameShown);
    if (whole || settings.sound != seen.values.sound)
        file.setValue(kSound, settings.sound);
    file.sync();
    // A file that was damaged keeps reporting its format error after it has been written anew.
    if (file.status() == QSettings::AccessError)
        return false;
    lastSeen() = Known{true, settings};
    return true;
}

} // namespace platform
