/*
 * Gives each of its two effects a source at construction and stops both before starting one.
 */
#include "platform/sound_player.h"

SoundPlayer::SoundPlayer(const QUrl& click, const QUrl& join)
{
    effects_[Slot(Sound::Click)].setSource(click);
    effects_[Slot(Sound::Join)].setSource(join);
}

void SoundPlayer::Play(Sound sound)
{
    StopAll();
    effects_[Slot(sound)].play();
}

void SoundPlayer::StopAll()
{
    for (QSoundEffect& effect : effects_) effect.stop();
}
