/*
 * Passes audio calls on to an inner audio object, first swapping each file name for the one
 * `resources_.languageName` gives for it. The name is looked up again on each call, as nothing is
 * kept here. Stops and volumes go through unchanged, and without an inner object the calls do
 * nothing.
 */
#include "engine/services/LanguageAudio.h"

#include "engine/core/Resources.h"

namespace engine {

void LanguageAudio::preloadMusic(const std::string& file)
{
    if (inner_ != nullptr) inner_->preloadMusic(resources_.languageName(file));
}

void LanguageAudio::playMusic(const std::string& file, bool loop)
{
    if (inner_ != nullptr) inner_->playMusic(resources_.languageName(file), loop);
}

void LanguageAudio::stopMusic()
{
    if (inner_ != nullptr) inner_->stopMusic();
}

void LanguageAudio::preloadEffect(const std::string& file)
{
    if (inner_ != nullptr) inner_->preloadEffect(resources_.languageName(file));
}

unsigned LanguageAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    // With no inner object there is no effect to number, so the caller gets 0.
    return inner_ != nullptr ? inner_->playEffect(resources_.languageName(file), loop, pitch, pan, gain) : 0;
}

void LanguageAudio::stopAllEffects()
{
    if (inner_ != nullptr) inner_->stopAllEffects();
}

void LanguageAudio::setMusicVolume(float volume)
{
    if (inner_ != nullptr) inner_->setMusicVolume(volume);
}

void LanguageAudio::setEffectsVolume(float volume)
{
    if (inner_ != nullptr) inner_->setEffectsVolume(volume);
}

} // namespace engine
