/*
 * Forwards audio calls to inner_, first passing file names through withFile, which swaps in the
 * language's name when a language folder is set. Without an inner audio the calls do nothing.
 */
#include "engine/core/LanguageAudio.h"

#include "engine/core/Resources.h"

namespace engine {

// English (no language folder) hands the names on as they are, with no copy: an effect played
// in a steady frame allocates nothing.
template <typename Call>
auto LanguageAudio::withFile(const std::string& file, Call call) const
{
    // Both branches must return the same type, since the return type is deduced from them.
    if (resources_.languageFolder().empty()) {
        return call(file);
    }
    return call(resources_.languageName(file));
}

void LanguageAudio::preloadMusic(const std::string& file)
{
    if (inner_ != nullptr) withFile(file, [this](const std::string& name) { inner_->preloadMusic(name); });
}

void LanguageAudio::playMusic(const std::string& file, bool loop)
{
    if (inner_ != nullptr) withFile(file, [this, loop](const std::string& name) { inner_->playMusic(name, loop); });
}

void LanguageAudio::stopMusic()
{
    if (inner_ != nullptr) inner_->stopMusic();
}

void LanguageAudio::preloadEffect(const std::string& file)
{
    if (inner_ != nullptr) withFile(file, [this](const std::string& name) { inner_->preloadEffect(name); });
}

unsigned LanguageAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    if (inner_ == nullptr) {
        // With no audio behind it the effect id is 0, and no name is looked up.
        return 0;
    }
    // Capturing by reference is enough because withFile runs the call before it returns.
    return withFile(file, [&](const std::string& name) { return inner_->playEffect(name, loop, pitch, pan, gain); });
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
