#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/services/Audio.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class Resources;

/// Music and effects through SDL_mixer. Files are asset names, found through the engine's
/// resource lookup when first used and kept loaded. Gain and pan are applied; pitch is
/// always 1 (another pitch is played at 1, noted once). Without a sound device the session
/// carries on muted, with one line on standard error.
class SdlAudio final : public Audio {
public:
    explicit SdlAudio(const Resources& resources);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// True when no sound device could be opened.
    bool muted() const { return !open_; }

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

private:
    _Mix_Music* music(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);
    std::string pathOf(const std::string& file);
    void noteOnce(const std::string& key, const std::string& text);

    const Resources& resources_;
    bool open_ = false;
    bool audioSubsystem_ = false;
    std::map<std::string, _Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> noted_;
    unsigned nextEffect_ = 0;
};

} // namespace engine
