#pragma once

#include "engine/services/Audio.h"

namespace engine {

class Resources;

/// The audio as the game reaches it: each file name becomes the chosen language's own file
/// when the language has one ("audio/1_2_3.mp3" → "lang/es/audio/1_2_3.mp3", see
/// `Resources::languageName`), then the call goes on to the platform's audio (which records
/// it in the trace), so what is traced is what is played. With no language folder set the
/// names pass unchanged.
class LanguageAudio final : public Audio {
public:
    LanguageAudio(const Resources& resources, Audio* inner) : resources_(resources), inner_(inner) {}
    /// Changes the audio the calls go on to (null: none).
    void setInner(Audio* inner) { inner_ = inner; }
    Audio* inner() const { return inner_; }

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

private:
    template <typename Call>
    auto withFile(const std::string& file, Call call) const;

    const Resources& resources_;
    Audio* inner_;
};

} // namespace engine
