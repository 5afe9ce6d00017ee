// Sound effects: the seam for tests, and the module with Qt Multimedia loaded on first use.
#include "platform/Sound.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include "platform/RegularFile.h"

namespace platform {

namespace {
struct State {
    std::function<void(Effect)> hook;
    QString modulePath;
    bool tried = false;
    std::unique_ptr<SoundPlayer> player;
};

State& state()
{
    static State s;
    return s;
}
} // namespace

QString soundModule()
{
    if (!state().modulePath.isEmpty())
        return state().modulePath;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libkvakovisko_sound.so");
}

void setSoundModule(const QString& path) { state().modulePath = path; }

bool prepareSound()
{
    State& s = state();
    if (!s.tried) {
        s.tried = true;
        // The module stays loaded until the program ends: its effects may outlive any one window. Only a regular
        // file (also through a link) is loaded: loading a named pipe would wait for a writer for ever.
        const QString path = soundModule();
        const int fd = openRegularFile(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd >= 0) {
            ::close(fd);
            QLibrary module(path);
            if (auto make = reinterpret_cast<KvakoviskoMakeSoundPlayer>(module.resolve("kvakovisko_make_sound_player")))
                s.player.reset(make());
        }
    }
    return s.player && s.player->ready();
}

void playEffect(Effect effect)
{
    State& s = state();
    if (s.hook) {
        s.hook(effect);
        return;
    }
    if (prepareSound())
        s.player->play(int(effect));
}

bool soundLoaded() { return state().player != nullptr; }

void releaseSound()
{
    state().player.reset();
    state().tried = false;
}

void setSoundHook(std::function<void(Effect)> hook) { state().hook = std::move(hook); }

} // namespace platform
