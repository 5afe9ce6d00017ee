// The module that plays the game's sound effects with Qt Multimedia. The game loads it only when sound is first
// switched on, so a silent game never starts the audio libraries. The effects are carried in its resources.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <memory>
#include <vector>

#include "platform/Sound.h"

namespace {

QtMessageHandler previousHandler = nullptr;

// Asking for the devices connects to the sound server, and Qt warns on the console when there is none. No sound
// server is no error for the game: it is silence, and nothing is said.
void quietWithoutServer(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("PulseAudioService:")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

bool audioDeviceThere()
{
    previousHandler = qInstallMessageHandler(quietWithoutServer);
    const bool there = !QMediaDevices::audioOutputs().isEmpty();
    qInstallMessageHandler(previousHandler);
    return there;
}

class QtSoundPlayer : public platform::SoundPlayer {
public:
    QtSoundPlayer()
    {
        // No audio device (a server without one, a machine without sound): silence, and nothing made to fail later.
        if (!audioDeviceThere())
            return;
        for (int i = 0; i < platform::kEffectCount; ++i) {
            auto effect = std::make_unique<QSoundEffect>();
            // The samples are read on Qt's loader thread; play() never waits for them.
            effect->setSource(QUrl(QStringLiteral("qrc:/zvuky/%1.wav").arg(platform::effectName(platform::Effect(i)))));
            effect->setVolume(0.8f);
            effects_.push_back(std::move(effect));
        }
    }

    bool ready() const override { return !effects_.empty(); }

    void play(int effect) override
    {
        if (effect >= 0 && effect < int(effects_.size()))
            effects_[std::size_t(effect)]->play();
    }

private:
    std::vector<std::unique_ptr<QSoundEffect>> effects_;
};

} // namespace

extern "C" Q_DECL_EXPORT platform::SoundPlayer* kvakovisko_make_sound_player() { return new QtSoundPlayer(); }
