#pragma once

#include <cstddef>
#include <list>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/services/Audio.h"

struct _Mix_Music;
struct Mix_Chunk;
struct SDL_RWops;

namespace engine {

class Resources;

/// Music and effects through SDL_mixer. Files are asset names, found through the engine's
/// resource lookup when first used. Gain and pan are applied; pitch is always 1 (another
/// pitch is played at 1, noted once). The sound device is opened by the first sound, or
/// earlier by `openDevice()` (opening it takes about as long as a frame, so a window opens it
/// once its first picture is shown). Without a sound device the session carries on muted,
/// with one line on standard error.
///
/// What is loaded stays within bounds however long a child plays: effects are kept decoded
/// (every puzzle brings its own spoken names) up to a byte budget, the least recently used
/// going first; music tracks are streamed, the last few used kept open. Nothing that is
/// playing is ever let go. A file that cannot be read is remembered and not read again.
class SdlAudio final : public Audio {
public:
    explicit SdlAudio(const Resources& resources);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Opens the sound device unless that has been tried already; true when it is open.
    bool openDevice();
    /// True when no sound device could be opened (opening it first if not tried yet).
    bool muted() { return !openDevice(); }

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

    /// Decoded effects are kept up to this many bytes (a puzzle's six names, its cheer and
    /// the buttons take about 2 MB); music tracks up to this many.
    static constexpr std::size_t kEffectBudgetBytes = 3u << 20;
    static constexpr std::size_t kMusicTracksKept = 2;
    /// What is loaded now: effects and their decoded bytes, and music tracks.
    std::size_t effectsLoaded() const { return effects_.size(); }
    std::size_t effectBytes() const { return effects_.bytes; }
    std::size_t musicLoaded() const { return tracks_.size(); }

private:
    template <typename Sound>
    struct Loaded {
        std::string file;
        Sound* sound;
        std::size_t bytes;
    };
    /// Loaded sounds, the most recently used first, where each file is in that order, and
    /// their decoded bytes.
    template <typename Sound>
    struct RecentlyUsed {
        std::list<Loaded<Sound>> order;
        std::unordered_map<std::string, typename std::list<Loaded<Sound>>::iterator> where;
        std::size_t bytes = 0;
        /// The loaded sound of a file, moved to the front; null when it is not loaded.
        Sound* use(const std::string& file);
        void add(const std::string& file, Sound* sound, std::size_t bytes);
        /// While `tooMuch()` holds, lets go (`free`) of the least recently used sounds, but
        /// never of the most recent one, nor of one that `playing` says plays.
        template <typename TooMuch, typename Playing, typename Free>
        void dropOldest(TooMuch tooMuch, Playing playing, Free free);
        std::size_t size() const { return order.size(); }
    };

    /// A sound file read with `reader`; null (noted once) for a file that is missing or
    /// cannot be read, which is not read again.
    template <typename Sound>
    Sound* read(const std::string& file, const char* kind, Sound* (*reader)(SDL_RWops* stream));
    _Mix_Music* music(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);
    bool effectPlaying(const Mix_Chunk* chunk) const;
    std::string entryOf(const std::string& file);
    void noteOnce(const std::string& key, const std::string& text);

    const Resources& resources_;
    bool tried_ = false;
    bool open_ = false;
    bool audioSubsystem_ = false;
    RecentlyUsed<_Mix_Music> tracks_;
    RecentlyUsed<Mix_Chunk> effects_;
    /// The track last started, which is never let go while it plays.
    _Mix_Music* playing_ = nullptr;
    std::set<std::string> unreadable_;
    std::set<std::string> noted_;
    unsigned nextEffect_ = 0;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace engine
