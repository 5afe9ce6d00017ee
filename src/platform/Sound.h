// Short sound effects, played without waiting for them. The player lives in a module loaded only when sound is
// first wanted, so a silent game never loads the sound libraries.
#pragma once

#include <QString>

#include <functional>

namespace platform {

enum class Effect { Jump, Splash, Cake, Heart, Gold, Caught, GameOver };
constexpr int kEffectCount = 7;

// The effect's file name in the module's resources, without ".wav".
inline QString effectName(Effect effect)
{
    switch (effect) {
    case Effect::Jump: return QStringLiteral("skok");
    case Effect::Splash: return QStringLiteral("voda");
    case Effect::Cake: return QStringLiteral("kolac");
    case Effect::Heart: return QStringLiteral("zivot");
    case Effect::Gold: return QStringLiteral("zlato");
    case Effect::Caught: return QStringLiteral("mucha");
    case Effect::GameOver: return QStringLiteral("koniec");
    }
    return QString();
}

// Makes the effects ready (loads the module and its effects, the first time only). Returns whether sound can play:
// false without the module or without an audio device, which is silence and no message.
bool prepareSound();
// Starts the effect and returns at once; an effect already playing starts again. Silence when sound cannot play.
void playEffect(Effect effect);
// Whether the module has been loaded in this run.
bool soundLoaded();
// Lets go of the effects (at the end of the program); a later prepareSound makes them again.
void releaseSound();

// Tests: every effect asked for goes to `hook` instead of the speakers; an empty function restores playing.
void setSoundHook(std::function<void(Effect)> hook);
// The module's file; by default "libkvakovisko_sound.so" beside the program.
QString soundModule();
void setSoundModule(const QString& path);

// What the module gives: one object that plays the effects by number.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Whether an audio device was there when the effects were made.
    virtual bool ready() const = 0;
    virtual void play(int effect) = 0;
};

} // namespace platform

// The module's one entry: makes the player of its effects (owned by the caller).
extern "C" {
using KvakoviskoMakeSoundPlayer = platform::SoundPlayer* (*)();
}
