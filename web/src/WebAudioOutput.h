#pragma once

#include <set>
#include <string>

#include "engine/services/Audio.h"

namespace engine {
class Resources;
}

/// The game's music and effects through the browser's own sound (web/page/sound.js): each
/// file is handed over once, the browser decodes it off the main thread and mixes every
/// voice on its audio thread, so no frame of the game's main thread goes to decoding,
/// resampling or mixing. Levels and panning are the mixer's: a level from 0 to 1 on the
/// music and on the effects, each effect's gain and pan over it; pitch is always 1.
///
/// What the browser keeps decoded stays within bounds, as with SDL's mixer: effects up to a
/// byte budget, the least recently used going first, and the last few music tracks; nothing
/// that plays is let go. A file that is missing or cannot be decoded is noted once and not
/// tried again.
class WebAudioOutput final : public engine::Audio {
public:
    explicit WebAudioOutput(const engine::Resources& resources);

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

private:
    /// Hands the file's bytes to the browser unless it has them; false for a file that is
    /// missing or refused (noted once, and not read again).
    bool handedOver(const std::string& file, bool music);
    void noteOnce(const std::string& file, const std::string& text);

    const engine::Resources& resources_;
    std::set<std::string> unreadable_;
    unsigned nextEffect_ = 0;
    bool pitchNoted_ = false;
};
