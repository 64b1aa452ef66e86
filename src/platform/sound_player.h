#pragma once

#include <QSoundEffect>
#include <QUrl>

#include <array>

// Plays the program's short sounds asynchronously. Starting one cuts off any still playing.
// Where no audio device exists the sounds simply stay silent.
class SoundPlayer {
public:
    enum class Sound { Click, Join };

    SoundPlayer(const QUrl& click, const QUrl& join);

    void Play(Sound sound);
    void StopAll();
    [[nodiscard]] const QSoundEffect& effect(Sound sound) const { return effects_[Slot(sound)]; }

private:
    static std::size_t Slot(Sound sound) { return sound == Sound::Click ? 0 : 1; }

    std::array<QSoundEffect, 2> effects_;
};
