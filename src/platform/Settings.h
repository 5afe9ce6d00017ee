// What the game remembers of its player between runs: the name, the score panel's layout and the sound switch,
// kept in one small file in the player's configuration folder.
#pragma once

#include <QString>

namespace platform {

struct PlayerSettings {
    QString name;
    bool sidePanel = false;
    bool nameShown = false;
    bool sound = false;
    bool operator==(const PlayerSettings& other) const
    {
        return name == other.name && sidePanel == other.sidePanel && nameShown == other.nameShown &&
               sound == other.sound;
    }
};

// The longest name kept: the most the name's input box takes.
constexpr int kLongestRememberedName = 255;

// The largest settings file read; the game's own are under 200 bytes.
constexpr long long kLargestSettingsFile = 64 * 1024;

// Reads the remembered settings. A missing, unreadable or damaged file gives the first run's settings, and so
// does anything but a regular file of at most kLargestSettingsFile bytes (a folder, a named pipe, a device, a
// socket, a huge file), which is not read at all; a single value that is not what it should be gives that
// value's first-run setting.
PlayerSettings loadSettings();
// Writes the settings that differ from those last read or written by this process, so that what another copy
// of the game wrote meanwhile stays; after a damaged or unusable file, all of them, replacing it (a folder in
// its place stays, and the save fails). Returns false when it could not; the game goes on.
bool saveSettings(const PlayerSettings& settings);

// The settings file: "kvakovisko/kvakovisko.conf" in the player's configuration folder ($XDG_CONFIG_HOME when it
// is an absolute path whose name is text, by default ~/.config), unless another file was set. Empty when the home
// folder's name is not text: then nothing is read or remembered.
QString settingsFile();
// Keeps the settings in `path` instead (tests use a folder of their own); an empty path restores the default.
void setSettingsFile(const QString& path);

} // namespace platform
