// The player's settings in an INI file read once at start and written whole at every change.
#include "platform/Settings.h"

#include <QSettings>
#include <QStandardPaths>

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
} // namespace

QString settingsFile()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kvakovisko/kvakovisko.conf");
}

void setSettingsFile(const QString& path) { overridePath() = path; }

PlayerSettings loadSettings()
{
    PlayerSettings settings;
    const QSettings file(settingsFile(), QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return settings;
    const QVariant name = file.value(kName);
    if (name.typeId() == QMetaType::QString && name.toString().size() <= kLongestRememberedName)
        settings.name = name.toString();
    settings.sidePanel = readSwitch(file, kSidePanel, false);
    settings.nameShown = readSwitch(file, kNameShown, false);
    settings.sound = readSwitch(file, kSound, false);
    return settings;
}

bool saveSettings(const PlayerSettings& settings)
{
    QSettings file(settingsFile(), QSettings::IniFormat);
    // Everything is written anew, so what a damaged file held does not linger beside the new values.
    file.clear();
    file.setValue(kName, settings.name);
    file.setValue(kSidePanel, settings.sidePanel);
    file.setValue(kNameShown, settings.nameShown);
    file.setValue(kSound, settings.sound);
    file.sync();
    // A file that was damaged keeps reporting its format error after it has been written anew.
    return file.status() != QSettings::AccessError;
}

} // namespace platform
